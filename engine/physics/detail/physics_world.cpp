/*
 * Keeps the engine's colliders, bodies, wheels and joints matched to Bullet and answers rays, box
 * checks and sphere overlaps. Registering or changing a component mostly just fills a record,
 * queues it or sets a dirty flag; Flush later attaches queued colliders, assigns wheels to bodies
 * and applies body modes. The spatial queries flush first when colliders are queued, then search
 * two shape sets, static scenery and the shapes on bodies. Components and records point at each
 * other, so both ends must be cleared together, and m_stack and m_found are scratch buffers shared
 * between the queries.
 */
#include "engine/physics/detail/physics_world.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform_watch.hpp"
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
        // Both sides have to accept: each proxy's group must be in the other's mask, so one
        // refusal is enough to drop the pair.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const int owner0 = static_cast<btCollisionObject*>(p0->m_clientObject)->getUserIndex2();
        const int owner1 = static_cast<btCollisionObject*>(p1->m_clientObject)->getUserIndex2();
        // Index 0 stands for no owner, so two objects with 0 still pair up, while two that share a
        // non-zero index are parts of one body and are refused.
        return owner0 == 0 || owner0 != owner1;
    }
};

// Bullet's world, less the per-step work it spends on bodies that sleep: their velocity is held
// at zero while they sleep, so damping and the predicted pose would leave them as they are.
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
};

constexpr int kManifoldPool = 8192;
constexpr int kAlgorithmPool = 8192;

}  // namespace

PhysicsWorld::PhysicsWorld() : m_owner(World::TryCurrent()) {
    assert(m_owner && "PhysicsWorld is made by PhysicsWorld::Get for the current world");
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
    m_config = std::make_unique<btDefaultCollisionConfiguration>(info);
    m_dispatcher = std::make_unique<TriggerDispatcher>(m_config.get());
    // Static scenery in a tree of its own, looked up only by dynamic bodies and the triggers on
    // bodies; the rest is Bullet's dynamic tree, collided tree against tree once per step.
    m_broadphase =
        std::make_unique<SplitBroadphase>(kGroupStatic, kGroupDynamic | kGroupBodyTrigger);
    m_filter = std::make_unique<PairFilter>();
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_filter.get());
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world works through raw pointers to the dispatcher, broadphase, solver and
    // configuration, so these are built first and have to outlive it.
    m_world = std::make_unique<DynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                              m_solver.get(), m_config.get());
    m_world->setGravity(ToBullet(m_gravity));
    // Static scenery sleeps and keeps its bounds; only what moves is updated each step.
    m_world->setForceUpdateAllAabbs(false);
    m_colliderSlots.reserve(1024);
    m_queued.reserve(256);
}

// Joints are released before the bodies they may hold, and colliders still in the world are
// detached after that. The later loops clear the components' links back to this object, so a
// component that unregisters afterwards finds a null record or a false flag and returns at once.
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

PhysicsWorld& PhysicsWorld::Get() {
    // Remembered per world (serials are never reused), so that a ray cast does not search the
    // world's services each time.
    static uint64_t serial = 0;
    static PhysicsWorld* physics = nullptr;
    World& world = World::Current();
    // The serial is compared rather than the world's address, since a new world could be allocated
    // where an old one stood and would then match a stale pointer.
    if (world.serial() != serial || !physics) {
        physics = &world.Service<PhysicsWorld>();
        serial = world.serial();
    }
    return *physics;
}

// Unlike Get, this tolerates having no current world and returns null, so callers must check the
// result.
PhysicsWorld* PhysicsWorld::Find() {
    World* w = World::TryCurrent();
    return w ? w->FindService<PhysicsWorld>() : nullptr;
}

// ---- records -----------------------------------------------------------------------------------

ColliderRecord& PhysicsWorld::NewColliderRecord(Collider& c) {
    uint32_t slot;
    if (!m_freeColliderSlots.empty()) {
        slot = m_freeColliderSlots.back();
        m_freeColliderSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_colliderSlots.size());
        // Each record is allocated on its own, so its address holds while the slot vector grows;
        // colliders and m_queued keep raw pointers to it.
        m_colliderSlots.push_back(std::make_unique<ColliderRecord>());
    }
    ColliderRecord& r = *m_colliderSlots[slot];
    r = ColliderRecord{};
    r.collider = &c;
    r.owner = &c.gameObject();
    // Colliders and bodies draw from the same counter, so a reused slot still gets a new serial
    // and can be told from its previous holder.
    r.serial = m_nextSerial++;
    r.slot = slot;
    return r;
}

void PhysicsWorld::FreeColliderRecord(ColliderRecord& r) {
    const uint32_t slot = r.slot;
    // The reset wipes the slot number too, so it is saved first and put back; the record stays
    // allocated for the next collider.
    r = ColliderRecord{};
    r.slot = slot;
    m_freeColliderSlots.push_back(slot);
}

void PhysicsWorld::Queue(ColliderRecord& r) {
    // The flag keeps a record in m_queued at most once, however many changes arrive before the
    // next Flush. RemoveCollider relies on this when it erases a single entry.
    if (r.queued) return;
    r.queued = true;
    m_queued.push_back(&r);
}

// The search starts at the object itself and climbs through its parents. A Rigidbody without a
// record is passed over, so an unregistered one does not hide a registered one higher up.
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
    // A freed record must not stay queued, or Flush would attach a slot that has no collider or
    // already belongs to another one.
    if (r->queued) m_queued.erase(std::find(m_queued.begin(), m_queued.end(), r));
    c.m_record = nullptr;
    FreeColliderRecord(*r);
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (c.m_record) Queue(*c.m_record);
}

void PhysicsWorld::Follow(Transform& t, Follower f) {
    TransformWatch::Watch(t);
    std::vector<Follower>& list = m_followers[&t];
    // The watcher data is the address of the list itself, so it is set once, when the first
    // follower arrives, and later followers just join the list.
    if (list.empty()) TransformWatch::SetWatcherData(t, &list);
    list.push_back(f);
}

void PhysicsWorld::Unfollow(Transform& t, Follower f) {
    TransformWatch::Unwatch(t);
    auto it = m_followers.find(&t);
    assert(it != m_followers.end() && "PhysicsWorld::Unfollow: nothing follows this transform");
    std::vector<Follower>& list = it->second;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].body == f.body && list[i].collider == f.collider) {
            list.erase(list.begin() + static_cast<long>(i));
            break;
        }
    if (!list.empty()) return;
    // The pointer to the list is withdrawn before the list is erased, so the watch is never left
    // with a dangling address.
    TransformWatch::SetWatcherData(t, nullptr);
    m_followers.erase(it);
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
    // The body's place in m_bodies is stored so that RemoveBody can take it out without a search.
    b.denseIndex = static_cast<int>(m_bodies.size());
    m_bodies.push_back(&b);
    rb.m_record = &b;
    Follow(rb.transform(), {&b, nullptr});
    CreateBody(b);
    // Colliders already in the world below this body now move with it.
    std::vector<SceneObject*> stack{&rb.gameObject()};
    // The walk covers the whole subtree, including what lies under other bodies. Queuing a
    // collider there merely has Flush detach and attach it again.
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
    // Switched on again, a body starts at rest.
    rb.m_velocity = Vec3(0);
    rb.m_angularVelocity = Vec3(0);
    DestroyBody(*b);
    Unfollow(rb.transform(), {b, nullptr});
    // The last body fills the gap, which keeps m_bodies dense at the cost of its order. With A, B,
    // C and A removed, C moves to index 0 and the list becomes C, B. If the removed body is itself
    // the last, it is written over itself and then popped.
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
    // No body is chosen here; the flag makes the next Flush run ResolveWheels, which matches
    // wheels to bodies.
    m_wheelsDirty = true;
}

void PhysicsWorld::RemoveWheel(WheelCollider& w) {
    if (!w.m_registered) return;
    w.m_registered = false;
    m_wheels.erase(std::find(m_wheels.begin(), m_wheels.end(), &w));
    // The wheel leaves every body's list at once instead of waiting for ResolveWheels, because the
    // component may be gone before the next Flush.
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
    // The record is released while it still exists; the erase below destroys it.
    ReleaseJoint(**it);
    m_joints.erase(it);
}

// ---- flush -------------------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    // The loop goes by index and reads the size each time, so a record queued during the loop is
    // still handled and growth of the vector does no harm. The queued flag is cleared before the
    // work for the same reason: the record can be queued again.
    for (std::size_t i = 0; i < m_queued.size(); ++i) {
        ColliderRecord& r = *m_queued[i];
        r.queued = false;
        Detach(r);
        Attach(r);
    }
    m_queued.clear();
    // Wheels come before the loop over the bodies, because ResolveWheels sets modeDirty on a body
    // that gains its first wheel or loses its last one, and that is then applied in this same
    // flush.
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
    // Pending changes are applied first, so the caller gets the Bullet body as it stands after
    // them and not one about to be altered.
    if (rb.m_record->modeDirty || !m_queued.empty()) Flush();
    return rb.m_record->body.get();
}

void PhysicsWorld::SetGravity(Vec3 g) {
    m_gravity = g;
    m_world->setGravity(ToBullet(g));
    for (BodyRecord* b : m_bodies) {
        // Bullet's own setGravity passes the new value only to active bodies, so this loop also
        // reaches sleeping ones and wakes them, or they would rest on under the old gravity.
        if (!b->body || b->body->isKinematicObject() || !b->rigidbody->useGravity()) continue;
        b->body->setGravity(ToBullet(g));
        b->body->activate(true);
    }
}

// ---- queries -----------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                           const BodyRecord* ignore, RaycastHit& hit, SceneryMemory* memory) {
    if (!m_queued.empty()) Flush();
    const float len = math::Magnitude(direction);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    // The direction is then normalised, so maxDistance counts in world units whatever the length
    // passed in.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    const Vec3 dir = direction / len;
    ColliderRecord* best = nullptr;
    Vec3 bestNormal(0);
    auto leaf = [&](ColliderRecord& r, const ShapeForm& shape, float tBest) {
        float t;
        Vec3 n;
        // Once something is hit, another shape must be strictly closer to replace it. With a best
        // hit at 3.0, a second one at 3.0 is refused, so on a tie scenery wins over a body, being
        // searched first.
        if (!RayShape(shape, origin, dir, tBest, t, n) || (best && t >= tBest)) return tBest;
        // Only a closer hit pays for a look at the record and the object.
        if (ignore && r.body == ignore) return tBest;
        const SceneObject& o = *r.owner;
        if (!mask.Contains(o.layer()) || o.isDestroyed()) return tBest;
        best = &r;
        bestNormal = n;
        return t;
    };
    // Static scenery first; its closest hit then bounds the walk of the bodies' trees.
    m_staticShapes.Prepare();
    m_bodyShapes.Prepare();
    float tBest = maxDistance;
    auto visit = [&](ColliderRecord& r, const ShapeForm& shape, float tb) {
        // The bound is kept outside the walk as well as returned to it. With maxDistance 10 and a
        // wall hit at 4, the bodies are then searched only up to 4.
        tBest = leaf(r, shape, tb);
        return tBest;
    };
    const Vec3 invDir = grid::InverseDirection(dir);
    if (memory && (dir.x != 0 || dir.z != 0)) memory = nullptr;  // only rays straight up or down
    const ColliderRecord* remembered = nullptr;  // the scenery's answer came from the memory
    if (!memory) {
        m_staticShapes.Ray(origin, dir, invDir, tBest, visit, m_stack);
    } else if (RememberedRayHit(*memory, origin, dir, invDir, maxDistance, mask, best, tBest,
                                bestNormal)) {
        remembered = best;
    } else {
        m_staticShapes.Ray(origin, dir, invDir, tBest, visit, m_stack);
        if (best) {  // a room around the ray, up to the scenery it hit
            // Only scenery has been searched at this point, so a moving body's hit never enters
            // the memory. A ray going down from y = 5 that hits at distance 3 gives a room
            // spanning y = 2 to 5.
            const Vec3 end = origin + dir * tBest;
            RememberRoom(*memory, glm::min(origin, end), glm::max(origin, end), best);
            // Marks the memory as a ray's, which makes CheckBox ignore its room and search the
            // scenery afresh.
            memory->m_forRay = true;
            memory->m_direction = dir;
            memory->m_maxDistance = maxDistance;
            memory->m_mask = mask;
        } else {
            memory->Clear();
        }
    }
    m_bodyShapes.Ray(origin, dir, invDir, tBest, visit, m_stack);
    if (!best) return false;
    hit.point = origin + dir * tBest;
    hit.normal = bestNormal;
    hit.distance = tBest;
    // For an answer from the memory the collider is read from there too. If a body turned out
    // closer, best has changed and its own record supplies the collider.
    hit.collider = best == remembered ? memory->m_hitCollider : best->collider;
    return true;
}

void PhysicsWorld::TriggerContacts(const Collider& collider, std::vector<Collider*>& out) {
    // The list is emptied before the early return, so a collider without a live record yields an
    // empty result and not the previous one.
    out.clear();
    const ColliderRecord* r = collider.m_record;
    if (!r || !r->serial) return;
    m_found.clear();
    m_contacts.TriggerPartners(r->serial, m_found);
    for (ColliderRecord* other : m_found)
        out.push_back(other->collider);
}

bool PhysicsWorld::CheckBox(Vec3 center, Vec3 half, Quat orientation, LayerMask mask,
                            SceneryMemory* memory) {
    if (!m_queued.empty()) Flush();
    if (!(half.x >= 0 && half.y >= 0 && half.z >= 0)) return false;
    const glm::mat3 axes = glm::mat3_cast(orientation);
    // Half extents of the world-aligned box around the turned one, used to gather candidates
    // before the exact test. Half sizes (2, 1, 1) turned 45 degrees about y give about (2.12, 1,
    // 2.12).
    const Vec3 extent =
        glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    bool found = false;
    auto leaf = [&](ColliderRecord& r, const ShapeForm& shape) {
        if (found || !BoxTouchesShape(shape, center, axes, half)) return;
        // Only a shape that touches pays for a look at the record and the object.
        const SceneObject& o = *r.owner;
        found = mask.Contains(o.layer()) && !o.isDestroyed();
    };
    m_staticShapes.Prepare();
    m_bodyShapes.Prepare();
    const Vec3 mins = center - extent, maxs = center + extent;
    if (!memory) {
        // When a box memory's room still holds these bounds, neither branch runs: no scenery
        // touches that room, so only the bodies are left to search.
        m_staticShapes.Box(mins, maxs, leaf, m_stack);
    } else if (memory->m_forRay || !RoomHolds(*memory, mins, maxs)) {
        m_staticShapes.Box(mins, maxs, leaf, m_stack);
        if (!found) {  // a room around the box, which no scenery touches
            RememberRoom(*memory, mins, maxs, nullptr);
            memory->m_forRay = false;
        } else {
            memory->Clear();
        }
    }
    if (!found) m_bodyShapes.Box(mins, maxs, leaf, m_stack);
    return found;
}

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                 std::vector<Collider*>& out) {
    out.clear();
    if (!m_queued.empty()) Flush();
    // A radius of zero is a valid point query; negative values and NaN return with the list empty.
    if (!(radius >= 0)) return;
    std::vector<ColliderRecord*>& found = m_found;
    found.clear();
    auto leaf = [&](ColliderRecord& r, const ShapeForm& shape) {
        if (!SphereTouchesShape(shape, center, radius)) return;
        const SceneObject& o = *r.owner;
        if (mask.Contains(o.layer()) && !o.isDestroyed()) found.push_back(&r);
    };
    m_staticShapes.Prepare();
    m_bodyShapes.Prepare();
    const Vec3 ext(radius);
    m_staticShapes.Box(center - ext, center + ext, leaf, m_stack);
    m_bodyShapes.Box(center - ext, center + ext, leaf, m_stack);
    // Sorting by serial brings repeated records together, which std::unique needs, and gives an
    // order that follows registration and not the layout of the trees.
    std::sort(found.begin(), found.end(), [](const ColliderRecord* a, const ColliderRecord* b) {
        return a->serial < b->serial;
    });
    // A collider listed in several cells is met more than once.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (ColliderRecord* r : found)
        out.push_back(r->collider);
}

}  // namespace engine::physics_detail
