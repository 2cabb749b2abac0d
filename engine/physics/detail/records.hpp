#pragma once
// The records that tie the physics components to Bullet objects. A collider record is a static
// collision object (scenery or trigger), a trigger object that follows a body, or a child of its
// body's compound shape. Private to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/detail/shape_query.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace engine {
class SceneObject;
class Collider;
class Rigidbody;
class WheelCollider;
class Joint;
}  // namespace engine

namespace engine::physics_detail {

struct BodyRecord;

// Broadphase groups; each group's mask says which groups it pairs with. Static scenery never
// pairs with kinematic bodies or static triggers, so moving traffic costs no pairs with it.
enum Group : int {
    kGroupStatic = 1 << 0,
    kGroupKinematic = 1 << 1,
    kGroupDynamic = 1 << 2,
    kGroupStaticTrigger = 1 << 3,
    kGroupBodyTrigger = 1 << 4,
};
int MaskOf(int group);

// What a Bullet collision object's user pointer points at (its user index says which).
enum ObjectKind : int { kObjectCollider = 1, kObjectBody = 2 };

// A rigid pose: position and rotation.
struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Pose operator*(const Pose& local) const {
        return {position + rotation * local.position, rotation * local.rotation};
    }
    Pose Inverse() const {
        const Quat inv = glm::inverse(rotation);
        return {inv * -position, inv};
    }
};

btTransform ToBullet(const Pose& p);
Pose FromBullet(const btTransform& t);
inline btVector3 ToBullet(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 FromBullet(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}

struct ColliderRecord {
    Collider* collider = nullptr;
    const SceneObject* owner = nullptr;  // the collider's object, read by queries for its layer
    uint32_t serial = 0;                 // never reused; 0 while the slot is free
    uint32_t slot = 0;
    BodyRecord* body = nullptr;  // null: static scenery or a static trigger
    bool trigger = false;
    bool inWorld = false;
    bool queued = false;  // waiting in the list of records to (re)attach
    int denseIndex = -1;  // position in the list of static records
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // statics and triggers
    int childIndex = -1;                        // body solids: child of the body's compound
    int setIndex = -1;                // solids: place among the members of their query set
    int bakedIndex = -1;              // solids: place in the set's flat tree, or -1 while fresh
    btDbvtNode* freshLeaf = nullptr;  // solids: leaf of the set's tree of recent additions
    ShapeGeom geom;                   // world space, for queries
    Pose local;                       // body colliders: pose in the body's centre-of-mass frame
    Vec3 scale{1};                    // the object's scale the shape was made for
    uint64_t epoch = 0;      // statics: transform epoch last seen; body children: local chain
    uint32_t syncStamp = 0;  // PhysicsWorld::SyncChanged listed it already
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    uint32_t serial = 0;
    uint32_t slot = 0;
    int denseIndex = -1;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> solids;  // by compound child index
    std::vector<ColliderRecord*> triggers;
    std::vector<WheelCollider*> wheels;
    bool inWorld = false;
    bool modeDirty = true;  // to be (re)added with its current mode, mass and masks
    bool massDirty = true;
    uint64_t epoch = 0;            // object transform epoch after our last read or write
    btVector3 preLinear{0, 0, 0};  // velocities before this step (dynamic bodies)
    btVector3 preAngular{0, 0, 0};
    btVector3 preCom{0, 0, 0};
    bool wasActive = false;  // awake as the step began
    uint32_t syncStamp = 0;  // PhysicsWorld::SyncChanged listed it already
};

// One grounded wheel during a step of the wheel model.
struct WheelContact {
    WheelCollider* wheel = nullptr;
    BodyRecord* ground = nullptr;  // the body under the wheel, if it has one
    btVector3 point, normal, forward, side;
    btVector3 up;                       // the wheel's suspension axis, up
    float compression = 0;              // metres of travel used
    float load = 0;                     // suspension force, N
    float drive = 0;                    // impulse of the motor this step, N*s
    bool spinning = false;              // the motor asks for more than the tyre can pass on
    bool brakeOverGrip = false;         // the brake asks for more than the tyre can pass on
    float longBound = 0, latBound = 0;  // largest friction impulses, N*s
    float longSum = 0, latSum = 0;      // friction impulses applied so far
    float longMass = 0, latMass = 0;    // effective masses along the tyre and across it
};

struct JointRecord {
    Joint* joint = nullptr;
    std::unique_ptr<btPoint2PointConstraint> constraint;
    BodyRecord* a = nullptr;
    uint32_t aSerial = 0;
    BodyRecord* b = nullptr;
    uint32_t bSerial = 0;
    Vec3 anchor{0};
    Vec3 connectedAnchor{0};
    bool enableCollision = false;
    bool reportedNoBody = false;
};

}  // namespace engine::physics_detail
