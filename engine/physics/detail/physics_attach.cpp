// Attaching colliders to Bullet (static objects, triggers that ride on bodies, children of a
// body's compound shape) and making, switching and removing bodies.

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform_watch.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine::physics_detail {

// ---- colliders ---------------------------------------------------------------------------------

std::unique_ptr<btCollisionShape> PhysicsWorld::MakeShape(const ShapeDims& d,
                                                          ColliderShape kind) const {
    switch (kind) {
        case ColliderShape::Box:
            return std::make_unique<btBoxShape>(ToBullet(d.half));
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(d.radius);
        case ColliderShape::Capsule:
            // Bullet's capsule height is the distance between the centres of its two end spheres,
            // so the caps come on top: radius 0.5 and halfLength 1 pass a height of 2 and give a
            // capsule 3 long.
            if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, 2 * d.halfLength);
            if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, 2 * d.halfLength);
            return std::make_unique<btCapsuleShape>(d.radius, 2 * d.halfLength);
    }
    return nullptr;
}

Pose PhysicsWorld::ColliderWorldPose(const Collider& c) const {
    const Transform& t = c.transform();
    return {c.center() == Vec3(0) ? t.position() : t.TransformPoint(c.center()), t.rotation()};
}

// A btRigidBody has its origin at its centre of mass, so the pose is shifted there from the
// object's position. An unrotated object of scale 2 with centerOfMass (0, -0.5, 0) gets a pose 1
// below its position. WriteBack takes the same offset off again, so the two must change together.
Pose PhysicsWorld::BodyPoseFromTransform(const BodyRecord& b) const {
    const Transform& t = b.rigidbody->transform();
    Pose p{t.position(), t.rotation()};
    const Vec3 com = b.rigidbody->centerOfMass();
    if (com != Vec3(0)) p.position += p.rotation * (t.lossyScale() * com);
    return p;
}

void PhysicsWorld::AddStaticToList(ColliderRecord& r) {
    r.denseIndex = static_cast<int>(m_statics.size());
    m_statics.push_back(&r);
}

// The last record takes the freed place, so m_statics keeps no order. When r is itself the last
// one it is written over itself, which is why its index is cleared only at the end. An index of -1
// means not listed, and the call returns at once.
void PhysicsWorld::RemoveStaticFromList(ColliderRecord& r) {
    if (r.denseIndex < 0) return;
    ColliderRecord* last = m_statics.back();
    m_statics[static_cast<std::size_t>(r.denseIndex)] = last;
    last->denseIndex = r.denseIndex;
    m_statics.pop_back();
    r.denseIndex = -1;
}

// What Bullet's addCollisionObject does, less the world's list of objects: the step's loops over
// that list (bounds, kinematic state, islands) then never see still scenery. Only the broadphase
// and the pairs know a static object.
void PhysicsWorld::AddStaticObject(btCollisionObject& object, int group) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    // The world's own list does not know this object, so it has to leave through
    // RemoveStaticObject, not removeCollisionObject.
    object.setBroadphaseHandle(
        m_broadphase->createProxy(lo, hi, object.getCollisionShape()->getShapeType(), &object,
                                  group, MaskOf(group), m_dispatcher.get()));
}

void PhysicsWorld::RemoveStaticObject(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    // Cached pairs point at the proxy and may hold contact manifolds, so they are cleared before
    // the proxy is destroyed.
    m_broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, m_dispatcher.get());
    m_broadphase->destroyProxy(proxy, m_dispatcher.get());
    object.setBroadphaseHandle(nullptr);
}

void PhysicsWorld::WakeBodiesAround(const btCollisionObject& object) {
    // Two sleeping sides are never looked at, and a static collider starts asleep: a body
    // resting where one is switched on (a parked car, traffic standing still) would meet it only
    // once something else woke it.
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* body =
                btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
            // The forced form is needed for kinematic bodies, which Bullet's plain activate()
            // leaves asleep. Triggers are not rigid bodies, so upcast gives null and they are
            // passed over.
            if (body && !body->isStaticObject()) body->activate(true);
            return true;
        }
    } waker;
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy) m_broadphase->moving().aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, waker);
}

// The nearest body and the trigger flag decide the form: no body gives a static object, a trigger
// on a body gets a collision object of its own, and a solid becomes a child of the body's
// compound. Both choices are stored in the record, and Detach goes by the stored values, so a
// change of either takes effect only through Detach and a new Attach.
void PhysicsWorld::Attach(ColliderRecord& r) {
    assert(!r.inWorld);
    Collider& c = *r.collider;
    const Transform& t = c.transform();
    r.trigger = c.isTrigger();
    r.body = NearestBody(c.gameObject());
    r.geom.kind = c.shape();
    // Kept so that later syncs can tell a change of scale, which needs a new shape, from a mere
    // move.
    r.scale = t.lossyScale();
    r.geom.dims = ComputeDims(c, r.scale);
    r.shape = MakeShape(r.geom.dims, r.geom.kind);
    const Pose world = ColliderWorldPose(c);

    if (!r.body) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(r.shape.get());
        object->setWorldTransform(ToBullet(world));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // Asleep: its pairs with sleeping bodies are skipped. SyncStatic places it when it moves.
        object->setActivationState(ISLAND_SLEEPING);
        object->setUserIndex(kObjectCollider);
        object->setUserPointer(&r);
        object->setUserIndex2(0);
        AddStaticObject(*object, r.trigger ? kGroupStaticTrigger : kGroupStatic);
        // This reads the box from the proxy, so it has to follow AddStaticObject.
        WakeBodiesAround(*object);
        r.object = std::move(object);
        r.epoch = t.WorldChangeEpoch();
        r.geom.Place(world.position, world.rotation);  // triggers too: their contacts test it
        // Static triggers stay out of the scenery shapes and out of the change notes, so switching
        // one on does not invalidate remembered rooms.
        if (!r.trigger) {
            m_staticShapes.Add(r);
            NoteSceneryChange(r);
        }
        AddStaticToList(r);
        Follow(c.transform(), {nullptr, &r});
        r.inWorld = true;
        return;
    }

    BodyRecord& b = *r.body;
    const Pose bodyPose = BodyPoseFromTransform(b);
    // The offset is taken between two transform poses, while the placing below uses Bullet's pose,
    // which may differ until the next sync. With the body's transform at (10, 0, 0), the collider
    // at (10, 1, 0) and Bullet's body still at (9, 0, 0), all unrotated, local is (0, 1, 0) and
    // the collider is placed at (9, 1, 0).
    r.local = bodyPose.Inverse() * world;
    r.epoch = LocalChainEpoch(c, b);
    const Pose placed = FromBullet(b.body->getWorldTransform()) * r.local;
    if (r.trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(r.shape.get());
        object->setWorldTransform(ToBullet(placed));
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // It must not fall asleep, or its pairs with sleeping bodies would be skipped.
        // PlaceBodyColliders moves it along with the body.
        object->setActivationState(DISABLE_DEACTIVATION);
        object->setUserIndex(kObjectCollider);
        object->setUserPointer(&r);
        object->setUserIndex2(static_cast<int>(b.serial));
        m_world->addCollisionObject(object.get(), kGroupBodyTrigger, MaskOf(kGroupBodyTrigger));
        r.object = std::move(object);
        r.geom.Place(placed.position, placed.rotation);
        b.triggers.push_back(&r);
    } else {
        // The index is read before the child is added, and the record joins b.solids in the same
        // step: a solid's place in that list must equal its child index in the compound.
        r.childIndex = b.compound->getNumChildShapes();
        b.compound->addChildShape(ToBullet(r.local), r.shape.get());
        b.solids.push_back(&r);
        r.geom.Place(placed.position, placed.rotation);
        m_bodyShapes.Add(r);
        b.massDirty = true;
        // ApplyMode adds a body without solids under a collision mask of 0, so the first solid
        // calls for adding it again with the real mask.
        if (b.solids.size() == 1) b.modeDirty = true;  // it now meets other things
        if (b.inWorld) {
            m_world->updateSingleAabb(b.body.get());
            b.body->activate(true);
        }
    }
    Follow(c.transform(), {nullptr, &r});
    r.inWorld = true;
}

// Undoes Attach by the same three forms; a record not in the world is left alone. The shape is
// freed last, because the collision object or the compound holds a plain pointer to it until then.
void PhysicsWorld::Detach(ColliderRecord& r) {
    if (!r.inWorld) return;
    Unfollow(r.collider->transform(), {nullptr, &r});
    if (r.object) {
        if (r.body)
            m_world->removeCollisionObject(r.object.get());
        else
            RemoveStaticObject(*r.object);
        r.object.reset();
    }
    if (!r.body) {
        if (!r.trigger) {
            m_staticShapes.Remove(r);
            NoteSceneryChange(r);
        }
        RemoveStaticFromList(r);
    } else if (r.trigger) {
        std::erase(r.body->triggers, &r);
    } else {
        BodyRecord& b = *r.body;
        m_bodyShapes.Remove(r);
        const int index = r.childIndex;
        // Bullet moves the last child into the freed place; the list follows.
        b.compound->removeChildShapeByIndex(index);
        // With solids A, B, C and A removed, Bullet's children become C, B; the list must match,
        // and C takes index 0. If r is the last one, this writes it over itself.
        ColliderRecord* last = b.solids.back();
        b.solids[static_cast<std::size_t>(index)] = last;
        last->childIndex = index;
        b.solids.pop_back();
        // Removing a child by index does not shrink the compound's box, so it is worked out again
        // before the broadphase reads it.
        b.compound->recalculateLocalAabb();
        b.massDirty = true;
        if (b.solids.empty()) b.modeDirty = true;
        if (b.inWorld) {
            m_world->updateSingleAabb(b.body.get());
            b.body->activate(true);
        }
    }
    r.shape.reset();
    r.body = nullptr;
    r.childIndex = -1;
    r.inWorld = false;
}

void PhysicsWorld::PlaceStatic(ColliderRecord& r, bool checkShape) {
    const Collider& c = *r.collider;
    if (checkShape && c.transform().lossyScale() != r.scale) {
        Queue(r);  // a new size needs a new shape and a new broadphase proxy
        return;
    }
    const Pose world = ColliderWorldPose(c);
    r.object->setWorldTransform(ToBullet(world));
    // Awake from now on, so that pairs with sleeping bodies are looked at again.
    r.object->forceActivationState(ACTIVE_TAG);
    m_world->updateSingleAabb(r.object.get());
    // Noted twice, before and after geom is placed, so that a remembered room is dropped whether
    // the collider leaves it or enters it.
    if (!r.trigger) NoteSceneryChange(r);  // where it was
    r.geom.Place(world.position, world.rotation);
    if (!r.trigger) {
        m_staticShapes.Moved(r, 0);
        NoteSceneryChange(r);  // where it is now
    }
}

// ---- bodies ------------------------------------------------------------------------------------

void PhysicsWorld::CreateBody(BodyRecord& b) {
    // The compound is built without Bullet's tree over its children. The body starts with mass 0
    // and outside the world; the two dirty flags set below leave mass, flags and the adding itself
    // to ApplyMode.
    b.compound = std::make_unique<btCompoundShape>(false, 1);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    const btTransform pose = ToBullet(BodyPoseFromTransform(b));
    b.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the difference between this pose and the
    // world pose, so both start equal.
    b.body->setInterpolationWorldTransform(pose);
    b.body->setUserIndex(kObjectBody);
    b.body->setUserPointer(&b);
    b.body->setUserIndex2(static_cast<int>(b.serial));
    b.modeDirty = true;
    b.massDirty = true;
}

void PhysicsWorld::UpdateMass(BodyRecord& b) {
    b.massDirty = false;
    btRigidBody& body = *b.body;
    if (body.isKinematicObject()) return;
    Rigidbody& rb = *b.rigidbody;
    float mass = rb.mass();
    // Written as a negation so that NaN is caught along with zero and negative values. A mass of 0
    // would make Bullet treat the body as static.
    if (!(mass > 0)) {
        Log::Error("Rigidbody on '" + rb.gameObject().name() + "': mass must be above 0; using 1");
        mass = 1;
    }
    btVector3 inertia(0, 0, 0);
    if (b.compound->getNumChildShapes() > 0) {
        b.compound->calculateLocalInertia(mass, inertia);
    } else {
        // A solid ball has inertia 0.4 * mass * radius squared, so a mass of 10 gives 1. Zero
        // inertia would keep a body without colliders from turning at all.
        const float i = 0.4f * mass * 0.25f;  // a ball of radius 0.5
        inertia.setValue(i, i, i);
    }
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    const float angular = rb.freezeRotation() ? 0.0f : 1.0f;
    body.setAngularFactor(btVector3(angular, angular, angular));
}

// Bullet fixes the collision group and mask when a body is added, so a body already in the world
// is taken out, set up and added again. Mass and flags must be settled before the adding, which
// treats static bodies differently.
void PhysicsWorld::ApplyMode(BodyRecord& b) {
    btRigidBody& body = *b.body;
    Rigidbody& rb = *b.rigidbody;
    if (b.inWorld) m_world->removeRigidBody(&body);
    const bool kinematic = rb.isKinematic();
    const int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                   btCollisionObject::CF_STATIC_OBJECT);
    // Bullet's damping is the fraction of velocity lost per second.
    body.setDamping(1 - std::exp(-std::max(0.0f, rb.drag())),
                    1 - std::exp(-std::max(0.0f, rb.angularDrag())));
    if (kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));  // marks it static too: undone just below
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        // Left alone for a while (Bullet's sleep timer), it costs the step nothing; SyncBody
        // wakes it when its transform moves, WakeBodiesAround when a collider appears on it.
        body.forceActivationState(ACTIVE_TAG);
        b.massDirty = false;
    } else {
        body.setCollisionFlags(flags);
        // Comes after the flags are set, since UpdateMass returns early for a body still marked
        // kinematic.
        UpdateMass(b);
        body.setFlags(rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
        // A body with wheels is kept from ever falling asleep. The activate call below does not
        // undo that: Bullet does not let it replace DISABLE_DEACTIVATION.
        body.forceActivationState(b.wheels.empty() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        body.activate(true);
    }
    const int group = kinematic ? kGroupKinematic : kGroupDynamic;
    m_world->addRigidBody(&body, group, b.solids.empty() ? 0 : MaskOf(group));
    // Set after the adding, because addRigidBody may give the body the world's gravity.
    body.setGravity(!kinematic && rb.useGravity() ? ToBullet(m_gravity) : btVector3(0, 0, 0));
    // A velocity waiting on the Rigidbody is handed over once and then cleared, so that a later
    // mode change does not apply it again. While the body is kinematic it stays waiting.
    if (!kinematic && rb.m_velocity != Vec3(0)) {
        body.setLinearVelocity(ToBullet(rb.m_velocity));
        rb.m_velocity = Vec3(0);
    }
    if (!kinematic && rb.m_angularVelocity != Vec3(0)) {
        body.setAngularVelocity(ToBullet(rb.m_angularVelocity));
        rb.m_angularVelocity = Vec3(0);
    }
    b.inWorld = true;
    b.modeDirty = false;
}

// Joints go first, as their constraints refer to the btRigidBody. Detach takes each record off the
// list being emptied, which is what ends the loops, and it must precede Queue because Attach
// expects a record outside the world. The body is freed before the compound it points to.
void PhysicsWorld::DestroyBody(BodyRecord& b) {
    ReleaseJointsOf(b);
    // Its colliders become static scenery, or join another body, at the next flush.
    while (!b.solids.empty()) {
        ColliderRecord* r = b.solids.back();
        Detach(*r);
        Queue(*r);
    }
    while (!b.triggers.empty()) {
        ColliderRecord* r = b.triggers.back();
        Detach(*r);
        Queue(*r);
    }
    b.wheels.clear();
    if (b.inWorld) m_world->removeRigidBody(b.body.get());
    b.inWorld = false;
    b.body.reset();
    b.compound.reset();
}

}  // namespace engine::physics_detail
