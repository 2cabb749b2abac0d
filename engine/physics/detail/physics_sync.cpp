// The fixed step: transforms into Bullet, wheels, the Bullet step, poses back into transforms,
// then the contact hooks.

#include <algorithm>

#include "engine/core/scene_object.hpp"
#include "engine/core/transform_watch.hpp"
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
    SyncChanged();
    if (!m_queued.empty()) Flush();  // a collider changed size with its object's scale
    UpdateJoints();
    for (BodyRecord* b : m_bodies)
        if (!b->wheels.empty() && b->inWorld) StepWheels(*b, dt);
    StoreVelocities();
    m_dispatcher->BeginStep();
    m_world->stepSimulation(dt, 0, dt);
    WriteBack();
    m_bodyShapes.Prepare();  // ready for this frame's ray casts
    m_contacts.Collect(*m_dispatcher);
    m_contacts.Deliver();
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    SyncChanged();
    if (!m_queued.empty()) Flush();
}

// Only what the transforms report as changed is looked at: still scenery and bodies nobody
// moved cost nothing here.
void PhysicsWorld::SyncChanged() {
    TransformWatch::TakeChanged(*m_owner, m_changedTransforms);
    if (m_changedTransforms.empty()) return;
    if (++m_syncStamp == 0) m_syncStamp = 1;
    m_changedBodies.clear();
    m_changedStatics.clear();
    auto listBody = [&](BodyRecord& b) {
        if (b.syncStamp == m_syncStamp) return;
        b.syncStamp = m_syncStamp;
        m_changedBodies.push_back(&b);
    };
    for (Transform* t : m_changedTransforms) {
        const auto* followers =
            static_cast<const std::vector<Follower>*>(TransformWatch::WatcherData(*t));
        if (!followers) continue;
        for (const Follower& f : *followers) {
            if (f.body) {
                listBody(*f.body);
                continue;
            }
            ColliderRecord& r = *f.collider;
            if (!r.inWorld) continue;
            if (r.body) {
                listBody(*r.body);
            } else if (r.syncStamp != m_syncStamp) {
                r.syncStamp = m_syncStamp;
                m_changedStatics.push_back(&r);
            }
        }
    }
    // Bodies first: a body's move changes what its colliders' checks see.
    for (BodyRecord* b : m_changedBodies)
        if (b->inWorld) SyncBody(*b);
    for (ColliderRecord* r : m_changedStatics)
        if (r->inWorld && !r->body) SyncStatic(*r);
}

void PhysicsWorld::SyncBody(BodyRecord& b) {
    const uint64_t epoch = b.rigidbody->transform().WorldChangeEpoch();
    const bool moved = epoch != b.epoch;
    Pose placed;
    if (moved) {
        b.epoch = epoch;
        placed = BodyPoseFromTransform(b);
        const btTransform pose = ToBullet(placed);
        btRigidBody& body = *b.body;
        if (body.isKinematicObject()) {
            // Bullet derives the kinematic velocity from the pose of the last step to this. A
            // kinematic body left alone falls asleep; moved, it wakes.
            body.setWorldTransform(pose);
            body.activate(true);
        } else {
            // A teleport: the velocity stays.
            body.setCenterOfMassTransform(pose);
            body.activate(true);
        }
    }
    SyncBodyChildren(b, moved ? &placed : nullptr);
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
        const Pose p = pose * r->local;
        r->object->setWorldTransform(ToBullet(p));
        r->geom.Place(p.position, p.rotation);
        m_world->updateSingleAabb(r->object.get());
    }
}

void PhysicsWorld::SyncStatic(ColliderRecord& r) {
    const uint64_t epoch = r.collider->transform().WorldChangeEpoch();
    if (epoch == r.epoch) return;
    r.epoch = epoch;
    if (NearestBody(r.collider->gameObject())) {  // re-parented under a body
        Queue(r);
        return;
    }
    PlaceStatic(r, true);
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
