/*
 * Stateless helpers for follow cameras: smoothing, yaw conversions and ray casts along a line of
 * sight. ClearDistance and ViewBlocked step a ray past the hits they ignore, for at most four
 * casts. PullIn takes last frame's distance and the clear one from its caller, which must store
 * the result for the next call.
 */
#include "engine/character/follow_rig.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"

namespace engine::follow {

float Approach(float rate, float dt) {
    return rate <= 0 ? 1.0f : math::Approach(rate, std::max(dt, 0.0f));
}

float BlendAngle(float from, float to, float t) {
    // The remainder lies within 360 either side of zero, so one correction is enough: 350 to 10
    // gives -340, then 20. The result is not wrapped, so halfway returns 360.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}

float YawOf(Vec3 d, float fallback) {
    if (d.x * d.x + d.z * d.z < 1e-8f) return fallback;
    return glm::degrees(std::atan2(d.x, d.z));
}

Vec3 YawDirection(float degrees) {
    const float r = glm::radians(degrees);
    return Vec3(std::sin(r), 0.0f, std::cos(r));
}

float ClearDistance(Vec3 from, Vec3 direction, float wanted, float margin, LayerMask mask,
                    const SceneObject* ignore) {
    Vec3 origin = from;
    float travelled = 0;
    // A few casts, each starting past whatever the last one hit and did not count.
    for (int i = 0; i < 4 && travelled < wanted; ++i) {
        RaycastHit hit;
        // The ray reaches margin past the wanted distance, so a wall just beyond still pushes the
        // camera in: wanted 5, margin 0.3 and a wall at 5.1 give 4.8.
        if (!Physics::Raycast(origin, direction, wanted - travelled + margin, mask, hit)) break;
        const Collider* c = hit.collider;
        const bool own =
            c && ignore && (&c->gameObject() == ignore || c->gameObject().IsDescendantOf(*ignore));
        const bool skip = c && (own || c->attachedRigidbody() != nullptr);
        if (!skip) return std::max(0.0f, travelled + hit.distance - margin);
        travelled += hit.distance + 0.05f;
        origin = from + direction * travelled;
    }
    return wanted;
}

bool ViewBlocked(Vec3 from, Vec3 direction, float length, LayerMask mask,
                 const SceneObject* ignore) {
    Vec3 origin = from;
    float travelled = 0;
    for (int i = 0; i < 4 && travelled < length; ++i) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, direction, length - travelled, mask, hit)) return false;
        const Collider* c = hit.collider;
        const bool own =
            c && ignore && (&c->gameObject() == ignore || c->gameObject().IsDescendantOf(*ignore));
        if (!own) return true;
        travelled += hit.distance + 0.05f;
        origin = from + direction * travelled;
    }
    return false;
}

float PullIn(float current, float clear, float wanted, float rate, float dt) {
    const float eased = current + (wanted - current) * Approach(rate, dt);
    // Taking the minimum with clear last makes a wall act at once: at distance 5 with clear 2 the
    // result is 2, whatever the rate.
    return std::min(clear, std::min(eased, wanted));
}

}  // namespace engine::follow
