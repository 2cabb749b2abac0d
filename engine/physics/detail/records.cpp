/*
 * Decides which broadphase groups pair with each other, and converts poses between the engine's
 * types and Bullet's.
 */
#include "engine/physics/detail/records.hpp"

namespace engine::physics_detail {

// The masks are symmetric: if one group names another, that one names it back, so change both
// entries together.
int MaskOf(int group) {
    switch (group) {
        case kGroupStatic:
            return kGroupDynamic | kGroupBodyTrigger;
        case kGroupKinematic:
            return kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;
        case kGroupStaticTrigger:
            return kGroupKinematic | kGroupDynamic | kGroupBodyTrigger;
        default:  // dynamic bodies and the triggers that ride on bodies meet everything
            return kGroupStatic | kGroupKinematic | kGroupDynamic | kGroupStaticTrigger |
                   kGroupBodyTrigger;
    }
}

btTransform ToBullet(const Pose& p) {
    return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w),
                       btVector3(p.position.x, p.position.y, p.position.z));
}

Pose FromBullet(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    // btTransform stores a matrix, so the quaternion is derived from it and normalised against
    // rounding. Quat takes w first.
    return {FromBullet(t.getOrigin()), glm::normalize(Quat(q.w(), q.x(), q.y(), q.z()))};
}

}  // namespace engine::physics_detail
