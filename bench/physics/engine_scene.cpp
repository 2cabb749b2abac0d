/*
 * Builds the same city out of engine objects and runs the traffic frame on them. The constructor
 * creates the scenery, then the cars in the order of their City index, and steps the world once.
 * MoveCars sets transforms, Step advances the world, and CastRays works out the poses again from
 * the step number, so it needs the same step as the MoveCars before it.
 */
#include "bench/physics/engine_scene.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"

namespace physics_bench {

using namespace engine;

EngineCity::EngineCity(const City& city) : m_city(city), m_world(std::make_unique<World>()) {
    SceneObject& root = m_world->CreateObject("city");
    // Scenery gets a collider but no Rigidbody, and hangs under the one root object.
    auto addBox = [&](const CityBox& b, const char* name) {
        SceneObject& o = m_world->CreateObject(name, &root);
        o.transform().SetPosition(b.center);
        o.AddComponent<BoxCollider>().SetSize(b.size);
    };
    for (const CityBox& t : city.tiles())
        addBox(t, "tile");
    for (const CityBox& b : city.buildings())
        addBox(b, "building");
    for (int i = 0; i < city.carCount(); ++i) {
        SceneObject& car = m_world->CreateObject("car");
        Vec3 p;
        Quat q;
        city.CarPose(i, 0, p, q);
        car.transform().SetPositionAndRotation(p, q);
        auto& box = car.AddComponent<BoxCollider>();
        box.SetSize(City::kCarSize);
        // The transform stays at the car's origin on the ground, so the collider is raised by half
        // its height, 0.75, to rest on it.
        box.SetCenter(Vec3(0, City::kCarSize.y / 2, 0));
        car.AddComponent<Rigidbody>().SetKinematic(true);
        // MoveCars writes through these pointers by car index, so the objects must stay alive and
        // in this order.
        m_cars.push_back(&car.transform());
    }
    m_world->Step(0.02f);
}

void EngineCity::MoveCars(long step) {
    for (int i = 0; i < m_city.carCount(); ++i) {
        Vec3 p;
        Quat q;
        m_city.CarPose(i, step, p, q);
        m_cars[static_cast<std::size_t>(i)]->SetPositionAndRotation(p, q);
    }
}

void EngineCity::Step() {
    m_world->Step(0.02f);
}

int EngineCity::CastRays(long step) {
    int hits = 0;
    Ray rays[City::kRaysPerCar];
    RaycastHit hit;
    for (int i = 0; i < m_city.carCount(); ++i) {
        Vec3 p;
        Quat q;
        m_city.CarPose(i, step, p, q);
        m_city.CarRays(p, q, rays);
        // Each ray adds 0 or 1, however many boxes lie along it.
        for (const Ray& r : rays)
            hits += Physics::Raycast(r.origin, r.direction, r.length, kDefaultRaycastMask, hit);
    }
    return hits;
}

}  // namespace physics_bench
