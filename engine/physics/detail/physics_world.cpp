#include "engine/physics/detail/physics_world.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine::physics_detail {
namespace {

// Pairs only groups that meet (see MaskOf) and never two parts of the same body.
class PairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const int owner0 = static_cast<btCollisionObject*>(p0->m_clientObject)->getUserIndex2();
        const int owner1 = static_cast<btCollisionObject*>(p1->m_clientObject)->getUserIndex2();
        return owner0 == 0 || owner0 != owner1;
    }
};

constexpr int kManifoldPool = 8192;
constexpr int kAlgorithmPool = 8192;

}  // namespace

PhysicsWorld::PhysicsWorld() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
    m_config = std::make_unique<btDefaultCollisionConfiguration>(info);
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    // Static scenery in a tree of its own, looked up only by dynamic bodies and the triggers on
    // bodies; the rest is Bullet's dynamic tree, collided tree against tree once per step.
    m_broadphase =
        std::make_unique<SplitBroadphase>(kGroupStatic, kGroupDynamic | kGroupBodyTrigger);
    m_filter = std::make_unique<PairFilter>();
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_filter.get());
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_config.get());
    m_world->setGravity(ToBullet(m_gravity));
    // Static scenery sleeps and keeps its bounds; only what moves is updated each step.
    m_world->setForceUpdateAllAabbs(false);
    m_colliderSlots.reserve(1024);
    m_queued.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
    // Everything leaves the Bullet world before the Bullet world goes.
    for (auto& j : m_joints)
        ReleaseJoint(*j);
    for (BodyRecord* b : m_bodies)
        DestroyBody(*b);
    for (auto& r : m_colliderSlots)
        if (r && r->serial && r->inWorld) Detach(*r);
    for (auto& r : m_colliderSlots)
        if (r && r->collider) r->collider->m_record = nullptr;
    for (auto& b : m_bodySlots)
        if (b && b->rigidbody) b->rigidbody->m_record = nullptr;
    for (WheelCollider* w : m_wheels)
        w->m_registered = false;
    for (auto& j : m_joints)
        j->joint->m_registered = false;
}

PhysicsWorld* PhysicsWorld::Find() {
    World* w = World::TryCurrent();
    return w ? w->FindService<PhysicsWorld>() : nullptr;
}

int PhysicsWorld::colliderCount() const {
    int n = 0;
    for (const auto& r : m_colliderSlots)
        n += r && r->serial != 0;
    return n;
}

// ---- records -----------------------------------------------------------------------------------

ColliderRecord& PhysicsWorld::NewColliderRecord(Collider& c) {
    uint32_t slot;
    if (!m_freeColliderSlots.empty()) {
        slot = m_freeColliderSlots.back();
        m_freeColliderSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_colliderSlots.size());
        m_colliderSlots.push_back(std::make_unique<ColliderRecord>());
    }
    ColliderRecord& r = *m_colliderSlots[slot];
    r = ColliderRecord{};
    r.collider = &c;
    r.serial = m_nextSerial++;
    r.slot = slot;
    return r;
}

void PhysicsWorld::FreeColliderRecord(ColliderRecord& r) {
    const uint32_t slot = r.slot;
    r = ColliderRecord{};
    r.slot = slot;
    m_freeColliderSlots.push_back(slot);
}

void PhysicsWorld::Queue(ColliderRecord& r) {
    if (r.queued) return;
    r.queued = true;
    m_queued.push_back(&r);
}

BodyRecord* PhysicsWorld::NearestBody(const SceneObject& o) const {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (const Rigidbody* rb = p->GetComponent<Rigidbody>(); rb && rb->m_record)
            return rb->m_record;
    return nullptr;
}

// ---- registration ------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    assert(!c.m_record && "collider registered twice");
    ColliderRecord& r = NewColliderRecord(c);
    c.m_record = &r;
    Queue(r);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderRecord* r = c.m_record;
    if (!r) return;
    Detach(*r);
    if (r->queued) m_queued.erase(std::find(m_queued.begin(), m_queued.end(), r));
    c.m_record = nullptr;
    FreeColliderRecord(*r);
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (c.m_record) Queue(*c.m_record);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    assert(!rb.m_record && "rigid body registered twice");
    uint32_t slot;
    if (!m_freeBodySlots.empty()) {
        slot = m_freeBodySlots.back();
        m_freeBodySlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_bodySlots.size());
        m_bodySlots.push_back(std::make_unique<BodyRecord>());
    }
    BodyRecord& b = *m_bodySlots[slot];
    b = BodyRecord{};
    b.rigidbody = &rb;
    b.serial = m_nextSerial++;
    b.slot = slot;
    b.denseIndex = static_cast<int>(m_bodies.size());
    m_bodies.push_back(&b);
    rb.m_record = &b;
    CreateBody(b);
    // Colliders already in the world below this body now move with it.
    std::vector<SceneObject*> stack{&rb.gameObject()};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& comp : o->components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->m_record)
                Queue(*c->m_record);
        for (const auto& child : o->children())
            stack.push_back(child.get());
    }
    m_wheelsDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyRecord* b = rb.m_record;
    if (!b) return;
    // Keep what the game set on the body for the next time it is switched on.
    if (b->body && !b->body->isKinematicObject()) {
        rb.m_velocity = FromBullet(b->body->getLinearVelocity());
        rb.m_angularVelocity = FromBullet(b->body->getAngularVelocity());
    }
    DestroyBody(*b);
    BodyRecord* last = m_bodies.back();
    m_bodies[static_cast<std::size_t>(b->denseIndex)] = last;
    last->denseIndex = b->denseIndex;
    m_bodies.pop_back();
    rb.m_record = nullptr;
    const uint32_t slot = b->slot;
    *b = BodyRecord{};
    b->slot = slot;
    m_freeBodySlots.push_back(slot);
    m_wheelsDirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (BodyRecord* b = rb.m_record) b->modeDirty = true;
}

void PhysicsWorld::AddWheel(WheelCollider& w) {
    if (w.m_registered) return;
    w.m_registered = true;
    m_wheels.push_back(&w);
    m_wheelsDirty = true;
}

void PhysicsWorld::RemoveWheel(WheelCollider& w) {
    if (!w.m_registered) return;
    w.m_registered = false;
    m_wheels.erase(std::find(m_wheels.begin(), m_wheels.end(), &w));
    for (BodyRecord* b : m_bodies)
        std::erase(b->wheels, &w);
    m_wheelsDirty = true;
}

void PhysicsWorld::AddJoint(Joint& j) {
    if (j.m_registered) return;
    j.m_registered = true;
    auto rec = std::make_unique<JointRecord>();
    rec->joint = &j;
    m_joints.push_back(std::move(rec));
}

void PhysicsWorld::RemoveJoint(Joint& j) {
    if (!j.m_registered) return;
    j.m_registered = false;
    auto it = std::find_if(m_joints.begin(), m_joints.end(),
                           [&](const auto& r) { return r->joint == &j; });
    if (it == m_joints.end()) return;
    ReleaseJoint(**it);
    m_joints.erase(it);
}

// ---- flush -------------------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    // Records queued while this runs (none are expected) wait for the next flush.
    for (std::size_t i = 0; i < m_queued.size(); ++i) {
        ColliderRecord& r = *m_queued[i];
        r.queued = false;
        Detach(r);
        Attach(r);
    }
    m_queued.clear();
    if (m_wheelsDirty) ResolveWheels();
    for (BodyRecord* b : m_bodies) {
        if (b->modeDirty)
            ApplyMode(*b);
        else if (b->massDirty)
            UpdateMass(*b);
    }
    m_staticShapes.Prepare();
    m_bodyShapes.Prepare();
}

btRigidBody* PhysicsWorld::BodyOf(const Rigidbody& rb) {
    if (!rb.m_record) return nullptr;
    if (rb.m_record->modeDirty || !m_queued.empty()) Flush();
    return rb.m_record->body.get();
}

// ---- colliders ---------------------------------------------------------------------------------

std::unique_ptr<btCollisionShape> PhysicsWorld::MakeShape(const ShapeDims& d,
                                                          ColliderShape kind) const {
    switch (kind) {
        case ColliderShape::Box:
            return std::make_unique<btBoxShape>(ToBullet(d.half));
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(d.radius);
        case ColliderShape::Capsule:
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

void PhysicsWorld::RemoveStaticFromList(ColliderRecord& r) {
    if (r.denseIndex < 0) return;
    ColliderRecord* last = m_statics.back();
    m_statics[static_cast<std::size_t>(r.denseIndex)] = last;
    last->denseIndex = r.denseIndex;
    m_statics.pop_back();
    r.denseIndex = -1;
}

void PhysicsWorld::Attach(ColliderRecord& r) {
    assert(!r.inWorld);
    Collider& c = *r.collider;
    const Transform& t = c.transform();
    r.trigger = c.isTrigger();
    r.body = NearestBody(c.gameObject());
    r.geom.kind = c.shape();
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
        // Asleep: the step leaves its bounds alone; SyncStatics moves it when its transform does.
        object->setActivationState(ISLAND_SLEEPING);
        object->setUserIndex(kObjectCollider);
        object->setUserPointer(&r);
        object->setUserIndex2(0);
        const int group = r.trigger ? kGroupStaticTrigger : kGroupStatic;
        m_world->addCollisionObject(object.get(), group, MaskOf(group));
        r.object = std::move(object);
        r.epoch = t.WorldChangeEpoch();
        if (!r.trigger) {
            r.geom.Place(world.position, world.rotation);
            m_staticShapes.Add(r);
        }
        AddStaticToList(r);
        r.inWorld = true;
        return;
    }

    BodyRecord& b = *r.body;
    const Pose bodyPose = BodyPoseFromTransform(b);
    r.local = bodyPose.Inverse() * world;
    r.epoch = LocalChainEpoch(c, b);
    const Pose placed = FromBullet(b.body->getWorldTransform()) * r.local;
    if (r.trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(r.shape.get());
        object->setWorldTransform(ToBullet(placed));
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setActivationState(DISABLE_DEACTIVATION);
        object->setUserIndex(kObjectCollider);
        object->setUserPointer(&r);
        object->setUserIndex2(static_cast<int>(b.serial));
        m_world->addCollisionObject(object.get(), kGroupBodyTrigger, MaskOf(kGroupBodyTrigger));
        r.object = std::move(object);
        b.triggers.push_back(&r);
    } else {
        r.childIndex = b.compound->getNumChildShapes();
        b.compound->addChildShape(ToBullet(r.local), r.shape.get());
        b.solids.push_back(&r);
        r.geom.Place(placed.position, placed.rotation);
        m_bodyShapes.Add(r);
        b.massDirty = true;
        if (b.solids.size() == 1) b.modeDirty = true;  // it now meets other things
        if (b.inWorld) {
            m_world->updateSingleAabb(b.body.get());
            b.body->activate(true);
        }
    }
    r.inWorld = true;
}

void PhysicsWorld::Detach(ColliderRecord& r) {
    if (!r.inWorld) return;
    if (r.object) {
        m_world->removeCollisionObject(r.object.get());
        r.object.reset();
    }
    if (!r.body) {
        if (!r.trigger) m_staticShapes.Remove(r);
        RemoveStaticFromList(r);
    } else if (r.trigger) {
        std::erase(r.body->triggers, &r);
    } else {
        BodyRecord& b = *r.body;
        m_bodyShapes.Remove(r);
        const int index = r.childIndex;
        // Bullet moves the last child into the freed place; the list follows.
        b.compound->removeChildShapeByIndex(index);
        ColliderRecord* last = b.solids.back();
        b.solids[static_cast<std::size_t>(index)] = last;
        last->childIndex = index;
        b.solids.pop_back();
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
    if (!r.trigger) {
        r.geom.Place(world.position, world.rotation);
        m_staticShapes.Moved(r, 0);
    }
}

// ---- bodies ------------------------------------------------------------------------------------

void PhysicsWorld::CreateBody(BodyRecord& b) {
    b.compound = std::make_unique<btCompoundShape>(false, 1);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    const btTransform pose = ToBullet(BodyPoseFromTransform(b));
    b.body->setWorldTransform(pose);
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
    if (!(mass > 0)) {
        Log::Error("Rigidbody on '" + rb.gameObject().name() + "': mass must be above 0; using 1");
        mass = 1;
    }
    btVector3 inertia(0, 0, 0);
    if (b.compound->getNumChildShapes() > 0) {
        b.compound->calculateLocalInertia(mass, inertia);
    } else {
        const float i = 0.4f * mass * 0.25f;  // a ball of radius 0.5
        inertia.setValue(i, i, i);
    }
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    const float angular = rb.freezeRotation() ? 0.0f : 1.0f;
    body.setAngularFactor(btVector3(angular, angular, angular));
}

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
        body.forceActivationState(DISABLE_DEACTIVATION);
        b.massDirty = false;
    } else {
        body.setCollisionFlags(flags);
        UpdateMass(b);
        body.setFlags(rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
        body.forceActivationState(b.wheels.empty() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        body.activate(true);
    }
    const int group = kinematic ? kGroupKinematic : kGroupDynamic;
    m_world->addRigidBody(&body, group, b.solids.empty() ? 0 : MaskOf(group));
    body.setGravity(!kinematic && rb.useGravity() ? ToBullet(m_gravity) : btVector3(0, 0, 0));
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

void PhysicsWorld::SetGravity(Vec3 g) {
    m_gravity = g;
    m_world->setGravity(ToBullet(g));
    for (BodyRecord* b : m_bodies) {
        if (!b->body || b->body->isKinematicObject() || !b->rigidbody->useGravity()) continue;
        b->body->setGravity(ToBullet(g));
        b->body->activate(true);
    }
}

// ---- queries -----------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                           const BodyRecord* ignore, RaycastHit& hit) {
    if (!m_queued.empty()) Flush();
    const float len = math::Magnitude(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    const Vec3 dir = direction / len;
    ColliderRecord* best = nullptr;
    Vec3 bestNormal(0);
    auto leaf = [&](ColliderRecord& r, float tBest) {
        if (ignore && r.body == ignore) return tBest;
        float t;
        Vec3 n;
        if (!RayShape(r.geom, origin, dir, tBest, t, n) || (best && t >= tBest)) return tBest;
        // Only a closer hit pays for a look at the object.
        const SceneObject& o = r.collider->gameObject();
        if (!mask.Contains(o.layer()) || o.isDestroyed()) return tBest;
        best = &r;
        bestNormal = n;
        return t;
    };
    // Static scenery first; its closest hit then bounds the walk of the bodies' trees.
    m_staticShapes.Prepare();
    m_bodyShapes.Prepare();
    float tBest = maxDistance;
    auto visit = [&](ColliderRecord& r, float tb) {
        tBest = leaf(r, tb);
        return tBest;
    };
    m_staticShapes.Ray(origin, dir, tBest, visit, m_stack);
    m_bodyShapes.Ray(origin, dir, tBest, visit, m_stack);
    if (!best) return false;
    hit.point = origin + dir * tBest;
    hit.normal = bestNormal;
    hit.distance = tBest;
    hit.collider = best->collider;
    return true;
}

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                 std::vector<Collider*>& out) {
    out.clear();
    if (!m_queued.empty()) Flush();
    if (!(radius >= 0)) return;
    std::vector<ColliderRecord*> found;
    auto leaf = [&](ColliderRecord& r) {
        const SceneObject& o = r.collider->gameObject();
        if (!mask.Contains(o.layer()) || o.isDestroyed()) return;
        if (SphereTouchesShape(r.geom, center, radius)) found.push_back(&r);
    };
    m_staticShapes.Prepare();
    m_bodyShapes.Prepare();
    const Vec3 ext(radius);
    m_staticShapes.Box(center - ext, center + ext, leaf, m_stack);
    m_bodyShapes.Box(center - ext, center + ext, leaf, m_stack);
    std::sort(found.begin(), found.end(), [](const ColliderRecord* a, const ColliderRecord* b) {
        return a->serial < b->serial;
    });
    for (ColliderRecord* r : found)
        out.push_back(r->collider);
}

}  // namespace engine::physics_detail
