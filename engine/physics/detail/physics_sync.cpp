// The fixed step: transforms into Bullet, wheels, the Bullet step, poses back into transforms,
// then the contact hooks.

#include <algorithm>

#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine::physics_detail {
namespace {
// A body collider added since the last rebuild of the bodies' grid waits in a tree whose leaves
// are padded by this much, so that a few decimetres of motion a step rarely re-insert it.
constexpr float kBodyLeafMargin = 0.2f;
}  // namespace

uint64_t LocalChainEpoch(const Collider& c, const BodyRecord& b) {
    const SceneObject* stop = &b.rigidbody->gameObject();
    uint64_t e = 0;
    for (const SceneObject* o = &c.gameObject(); o && o != stop; o = o->parent())
        e = std::max(e, o->transform().LocalChangeEpoch());
    return e;
}

void PhysicsWorld::FixedStep(float dt) {
    Flush();
    SyncBodies();
    SyncStatics();
    if (!m_queued.empty()) Flush();  // a collider changed size with its object's scale
    UpdateJoints();
    for (BodyRecord* b : m_bodies)
        if (!b->wheels.empty() && b->inWorld) StepWheels(*b, dt);
    StoreVelocities();
    m_world->stepSimulation(dt, 0, dt);
    WriteBack();
    m_bodyShapes.Prepare();  // ready for this frame's ray casts
    m_contacts.Collect(*m_dispatcher);
    m_contacts.Deliver();
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    SyncBodies();
    SyncStatics();
    if (!m_queued.empty()) Flush();
}

void PhysicsWorld::SyncBodies() {
    for (BodyRecord* b : m_bodies) {
        if (!b->inWorld) continue;
        const uint64_t epoch = b->rigidbody->transform().WorldChangeEpoch();
        const bool moved = epoch != b->epoch;
        Pose placed;
        if (moved) {
            b->epoch = epoch;
            placed = BodyPoseFromTransform(*b);
            const btTransform pose = ToBullet(placed);
            btRigidBody& body = *b->body;
            if (body.isKinematicObject()) {
                // Bullet derives the kinematic velocity from the pose of the last step to this.
                body.setWorldTransform(pose);
            } else {
                // A teleport: the velocity stays.
                body.setCenterOfMassTransform(pose);
                body.activate(true);
            }
        }
        SyncBodyChildren(*b, moved ? &placed : nullptr);
    }
}

void PhysicsWorld::SyncBodyChildren(BodyRecord& b, const Pose* moved) {
    const bool bodyMoved = moved != nullptr;
    const SceneObject& own = b.rigidbody->gameObject();
    bool changed = bodyMoved;
    auto check = [&](ColliderRecord& r) {
        const Collider& c = *r.collider;
        if (bodyMoved || &c.gameObject() != &own) {
            if (c.transform().lossyScale() != r.scale) {
                Queue(r);
                return;
            }
        }
        if (&c.gameObject() == &own) return;
        const uint64_t e = LocalChainEpoch(c, b);
        if (e == r.epoch) return;
        r.epoch = e;
        if (NearestBody(c.gameObject()) != &b) {  // re-parented to another body, or to none
            Queue(r);
            return;
        }
        r.local = BodyPoseFromTransform(b).Inverse() * ColliderWorldPose(c);
        if (!r.trigger) {
            b.compound->updateChildTransform(r.childIndex, ToBullet(r.local));
            b.body->activate(true);
        }
        changed = true;
    };
    for (ColliderRecord* r : b.solids)
        check(*r);
    for (ColliderRecord* r : b.triggers)
        check(*r);
    if (changed) PlaceBodyColliders(b, moved ? *moved : FromBullet(b.body->getWorldTransform()));
}

void PhysicsWorld::PlaceBodyColliders(BodyRecord& b, const Pose& pose) {
    for (ColliderRecord* r : b.solids) {
        const Pose p = pose * r->local;
        r->geom.Place(p.position, p.rotation);
        m_bodyShapes.Moved(*r, kBodyLeafMargin);
    }
    for (ColliderRecord* r : b.triggers) {
        r->object->setWorldTransform(ToBullet(pose * r->local));
        m_world->updateSingleAabb(r->object.get());
    }
}

void PhysicsWorld::SyncStatics() {
    for (ColliderRecord* r : m_statics) {
        const uint64_t epoch = r->collider->transform().WorldChangeEpoch();
        if (epoch == r->epoch) continue;
        r->epoch = epoch;
        if (NearestBody(r->collider->gameObject())) {  // re-parented under a body
            Queue(*r);
            continue;
        }
        PlaceStatic(*r, true);
    }
}

void PhysicsWorld::StoreVelocities() {
    for (BodyRecord* b : m_bodies) {
        if (!b->inWorld) continue;
        const btRigidBody& body = *b->body;
        b->wasActive = body.isActive();
        if (body.isKinematicObject()) continue;
        b->preLinear = body.getLinearVelocity();
        b->preAngular = body.getAngularVelocity();
        b->preCom = body.getCenterOfMassPosition();
    }
}

void PhysicsWorld::WriteBack() {
    for (BodyRecord* b : m_bodies) {
        if (!b->inWorld) continue;
        const btRigidBody& body = *b->body;
        if (body.isKinematicObject() || (!b->wasActive && !body.isActive())) continue;
        const Pose p = FromBullet(body.getWorldTransform());
        Transform& t = b->rigidbody->transform();
        Vec3 position = p.position;
        const Vec3 com = b->rigidbody->centerOfMass();
        if (com != Vec3(0)) position -= p.rotation * (t.lossyScale() * com);
        t.SetPositionAndRotation(position, p.rotation);
        b->epoch = t.WorldChangeEpoch();
        PlaceBodyColliders(*b, p);
    }
}

}  // namespace engine::physics_detail
