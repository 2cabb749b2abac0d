/*
 * Builds the city as a bare Bullet world and runs the traffic frame on it. The constructor turns
 * each tile, building and car into a zero-mass box body through Impl::Add, then steps once. After
 * that a frame is MoveCars, Step and CastRays in that order: MoveCars only writes motion states,
 * which Bullet reads during the step, and the rays test the world as that step left it.
 */
#include "bench/physics/bullet_baseline.hpp"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace physics_bench {
namespace {
btVector3 Bt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
btTransform Bt(Vec3 p, Quat q) {
    // btQuaternion takes its parts as x, y, z, w, with the scalar last.
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(p));
}
}  // namespace

struct BulletCity::Impl {
    // Held by reference, so the City must outlive this object; MoveCars and CastRays read poses
    // from it.
    const City& city;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Keeps the addresses of the four members above, so it must be declared after them, to be
    // built later and destroyed earlier.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> cars;

    explicit Impl(const City& c) : city(c) {}

    btRigidBody& Add(const CityBox& box, bool kinematic) {
        // btBoxShape takes half extents: a car of 2 x 1.5 x 4.5 becomes 1 x 0.75 x 2.25.
        shapes.push_back(std::make_unique<btBoxShape>(Bt(box.size * 0.5f)));
        states.push_back(std::make_unique<btDefaultMotionState>(Bt(box.center, Quat(1, 0, 0, 0))));
        // Mass 0 keeps forces from moving the body; the shape and motion state are passed as plain
        // pointers and stay owned by the vectors.
        btRigidBody::btRigidBodyConstructionInfo info(0, states.back().get(), shapes.back().get());
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& body = *bodies.back();
        if (kinematic) {
            body.setCollisionFlags(body.getCollisionFlags() |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
            // A sleeping kinematic body would no longer have its motion state read. Set before
            // addRigidBody, which puts static bodies to sleep but cannot override this state.
            body.setActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(&body);
        return body;
    }
};

BulletCity::BulletCity(const City& city, BulletSettings settings)
    : m_impl(std::make_unique<Impl>(city)) {
    Impl& m = *m_impl;
    // Set before the first box is added, because the flag also decides whether inserting a proxy
    // collides it at once.
    m.broadphase.m_deferedcollide = settings.deferredCollide;
    m.world.setForceUpdateAllAabbs(settings.forceUpdateAllAabbs);
    for (const CityBox& t : city.tiles())
        m.Add(t, false);
    for (const CityBox& b : city.buildings())
        m.Add(b, false);
    for (int i = 0; i < city.carCount(); ++i) {
        Vec3 p;
        Quat q;
        city.CarPose(i, 0, p, q);
        m.cars.push_back(&m.Add({p + Vec3(0, City::kCarSize.y / 2, 0), City::kCarSize}, true));
    }
    // Elapsed time equals the fixed step, so exactly one substep runs and no time is left over for
    // the next call.
    m.world.stepSimulation(0.02f, 1, 0.02f);
    if (settings.optimizeStaticTree) m.broadphase.optimize();
}

BulletCity::~BulletCity() {
    // The vectors are declared after the world and so are destroyed first; bodies still registered
    // would leave the world's destructor with dangling pointers.
    for (auto& b : m_impl->bodies)
        m_impl->world.removeRigidBody(b.get());
}

void BulletCity::MoveCars(long step) {
    for (int i = 0; i < m_impl->city.carCount(); ++i) {
        Vec3 p;
        Quat q;
        m_impl->city.CarPose(i, step, p, q);
        // The pose is the car's origin on the ground, while the body's origin is the box centre,
        // 0.75 higher.
        m_impl->cars[static_cast<std::size_t>(i)]->getMotionState()->setWorldTransform(
            Bt(p + q * Vec3(0, City::kCarSize.y / 2, 0), q));
    }
}

void BulletCity::Step() {
    m_impl->world.stepSimulation(0.02f, 1, 0.02f);
}

int BulletCity::CastRays(long step) {
    int hits = 0;
    Ray rays[City::kRaysPerCar];
    for (int i = 0; i < m_impl->city.carCount(); ++i) {
        Vec3 p;
        Quat q;
        m_impl->city.CarPose(i, step, p, q);
        m_impl->city.CarRays(p, q, rays);
        for (const Ray& r : rays) {
            // rayTest wants two end points, so the end is origin plus direction times length; this
            // relies on the direction being unit length.
            const btVector3 from = Bt(r.origin), to = Bt(r.origin + r.direction * r.length);
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            m_impl->world.rayTest(from, to, result);
            hits += result.hasHit();
        }
    }
    return hits;
}

}  // namespace physics_bench
