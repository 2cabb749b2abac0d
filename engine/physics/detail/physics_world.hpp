#pragma once
// The physics service of an engine world: one Bullet world, the records of every collider,
// body, wheel and joint switched on, and the fixed step (sync from transforms, wheels, Bullet
// step, write-back, contact hooks). Components register in OnEnable and leave in OnDisable;
// Bullet objects are made and changed in Flush, at the next step or query. Private to
// engine/physics.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/layer_mask.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/detail/contact_tracker.hpp"
#include "engine/physics/detail/records.hpp"
#include "engine/physics/detail/shape_query.hpp"
#include "engine/physics/detail/shape_set.hpp"
#include "engine/physics/detail/split_broadphase.hpp"
#include "engine/physics/detail/trigger_dispatcher.hpp"
#include "engine/physics/physics.hpp"

namespace engine {
class Collider;
class Rigidbody;
class WheelCollider;
class Joint;
}  // namespace engine

namespace engine::physics_detail {

// Latest change of the transforms from the collider's object up to, not including, the body's.
uint64_t LocalChainEpoch(const Collider& c, const BodyRecord& b);

class PhysicsWorld : public System {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current world's physics, made on first use.
    static PhysicsWorld& Get();
    // The current world's physics if it exists (none during teardown of a world without one).
    static PhysicsWorld* Find();

    void FixedStep(float dt) override;

    // ---- registration (from the components' OnEnable / OnDisable and setters) ---------------
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void BodyChanged(Rigidbody& rb);
    void AddWheel(WheelCollider& w);
    void RemoveWheel(WheelCollider& w);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);

    // Makes and changes the Bullet objects of everything registered or changed since.
    void Flush();
    // Flush, then moves colliders whose transforms changed (what a step does first).
    void SyncTransforms();
    // The Bullet body of a registered Rigidbody, made now if it is pending; null otherwise.
    btRigidBody* BodyOf(const Rigidbody& rb);

    // ---- queries -----------------------------------------------------------------------------
    // `memory`, when given, skips the scenery's search while its room holds (physics_memory.cpp).
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                 const BodyRecord* ignore, RaycastHit& hit, SceneryMemory* memory = nullptr);
    void OverlapSphere(Vec3 center, float radius, LayerMask mask, std::vector<Collider*>& out);
    bool CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation, LayerMask mask,
                  SceneryMemory* memory = nullptr);
    void TriggerContacts(const Collider& collider, std::vector<Collider*>& out);

    Vec3 gravity() const { return m_gravity; }
    void SetGravity(Vec3 g);

  private:
    // ---- records ------------------------------------------------------------------------------
    ColliderRecord& NewColliderRecord(Collider& c);
    void FreeColliderRecord(ColliderRecord& r);
    void Queue(ColliderRecord& r);
    BodyRecord* NearestBody(const SceneObject& o) const;

    // ---- attaching colliders and bodies (physics_attach.cpp)
    // ----------------------------------------------
    void Attach(ColliderRecord& r);
    void Detach(ColliderRecord& r);
    std::unique_ptr<btCollisionShape> MakeShape(const ShapeDims& d, ColliderShape kind) const;
    void PlaceStatic(ColliderRecord& r, bool rebuildShape);
    void AddStaticToList(ColliderRecord& r);
    // A static collision object into the broadphase only (not the Bullet world's object list),
    // and out again.
    void AddStaticObject(btCollisionObject& object, int group);
    void RemoveStaticObject(btCollisionObject& object);
    // Wakes the dynamic bodies whose bounds meet a newly attached static collider's.
    void WakeBodiesAround(const btCollisionObject& object);
    void RemoveStaticFromList(ColliderRecord& r);

    // ---- bodies -------------------------------------------------------------------------------
    void CreateBody(BodyRecord& b);
    void ApplyMode(BodyRecord& b);
    void UpdateMass(BodyRecord& b);
    void DestroyBody(BodyRecord& b);
    Pose BodyPoseFromTransform(const BodyRecord& b) const;
    Pose ColliderWorldPose(const Collider& c) const;

    // ---- remembered scenery (physics_memory.cpp) ----------------------------------------------
    // A static solid came, went or moved: [mins, maxs] is where it was, or is now.
    void NoteSceneryChange(Vec3 mins, Vec3 maxs);
    void NoteSceneryChange(const ColliderRecord& r) {
        NoteSceneryChange(r.geom.aabbMin, r.geom.aabbMax);
    }
    // Whether the memory's room still holds and contains [mins, maxs]; it is forgotten when
    // scenery changed within it.
    bool RoomHolds(SceneryMemory& memory, Vec3 mins, Vec3 maxs);
    // The scenery's answer to the ray, from the memory alone when its room holds: false when
    // the scenery must be searched.
    bool RememberedRayHit(SceneryMemory& memory, Vec3 origin, Vec3 dir, Vec3 invDir,
                          float maxDistance, LayerMask mask, ColliderRecord*& best, float& t,
                          Vec3& normal);
    // After a search of the scenery: looks for a room around [mins, maxs] that holds no static
    // solid but `hit`, and keeps it in the memory (or forgets the memory's room).
    void RememberRoom(SceneryMemory& memory, Vec3 mins, Vec3 maxs, const ColliderRecord* hit);

    // ---- the step (physics_sync.cpp) ----------------------------------------------------------
    // The bodies and static colliders whose transforms (or their ancestors') changed.
    void SyncChanged();
    void SyncBody(BodyRecord& b);
    void SyncStatic(ColliderRecord& r);
    // `moved`: the body's new pose when its transform moved, else null.
    void SyncBodyChildren(BodyRecord& b, const Pose* moved);
    void PlaceBodyColliders(BodyRecord& b, const Pose& pose);
    void StoreVelocities();
    void WriteBack();

    // ---- wheels (physics_wheels.cpp) and joints (physics_joints.cpp) --------------------------
    void ResolveWheels();
    void StepWheels(BodyRecord& b, float dt);
    void FindWheelContacts(BodyRecord& b, bool driven, float dt);
    static void SpinInTheAir(WheelCollider& w, float dt);
    static void UpdateWheelSpin(const btRigidBody& body, const WheelContact& c, float dt);
    void UpdateJoints();
    void ReleaseJoint(JointRecord& j);
    void ReleaseJointsOf(const BodyRecord& b);

    // ---- Bullet -------------------------------------------------------------------------------
    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<TriggerDispatcher> m_dispatcher;
    std::unique_ptr<SplitBroadphase> m_broadphase;
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    Vec3 m_gravity{0, -9.81f, 0};

    // ---- records ------------------------------------------------------------------------------
    std::vector<std::unique_ptr<ColliderRecord>> m_colliderSlots;  // index = slot
    std::vector<uint32_t> m_freeColliderSlots;
    std::vector<ColliderRecord*> m_statics;  // attached static records
    std::vector<ColliderRecord*> m_queued;   // to be (re)attached at the next flush
    std::vector<std::unique_ptr<BodyRecord>> m_bodySlots;
    std::vector<uint32_t> m_freeBodySlots;
    std::vector<BodyRecord*> m_bodies;  // registered bodies, in registration order
    std::vector<WheelCollider*> m_wheels;
    std::vector<std::unique_ptr<JointRecord>> m_joints;
    uint32_t m_nextSerial = 1;
    bool m_wheelsDirty = false;

    ShapeSet m_staticShapes{ShapeSet::Kind::Static};  // static solid colliders
    ShapeSet m_bodyShapes{ShapeSet::Kind::Moving};    // solid colliders of bodies
    ContactTracker m_contacts{m_colliderSlots};
    std::vector<const btDbvtNode*> m_stack;     // reused by queries
    std::vector<WheelContact> m_wheelContacts;  // reused by the wheel model
    std::vector<ColliderRecord*> m_found;       // reused by overlaps

    // The record that follows a watched transform: a body, or a collider.
    struct Follower {
        BodyRecord* body = nullptr;
        ColliderRecord* collider = nullptr;
    };
    // Watches the transform for the record (TransformWatch), and stops.
    void Follow(Transform& t, Follower f);
    void Unfollow(Transform& t, Follower f);

    World* m_owner = nullptr;  // the world this service belongs to
    // By watched transform; each transform keeps a pointer to its list (WatcherData).
    std::unordered_map<const Transform*, std::vector<Follower>> m_followers;
    std::vector<Transform*> m_changedTransforms;  // reused by SyncChanged
    std::vector<BodyRecord*> m_changedBodies;
    std::vector<ColliderRecord*> m_changedStatics;
    uint32_t m_syncStamp = 0;  // marks records already listed by this SyncChanged

    // The latest changes of the scenery, in a ring: a memory looks through those since it last
    // did; one that fell further behind forgets its room.
    struct SceneryChange {
        Vec3 min{0}, max{0};
    };
    static constexpr uint64_t kSceneryChangesKept = 64;
    std::array<SceneryChange, kSceneryChangesKept> m_sceneryChanges{};
    uint64_t m_sceneryChangeCount = 0;
};

}  // namespace engine::physics_detail
