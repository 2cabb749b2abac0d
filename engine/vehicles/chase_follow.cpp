#include "engine/vehicles/chase_follow.hpp"

#include <algorithm>

#include "engine/character/follow_rig.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {
constexpr float kPullOutRate = 2.5f;  // 1/s: easing back out once a wall is passed
constexpr int kLiftSteps = 4;         // directions tried between behind and over the vehicle
constexpr float kHighestLift = 0.8f;  // of the way to straight up: the view keeps a heading

Vec3 Lifted(Vec3 behind, float lift) {
    return math::Normalized(math::Lerp(behind, math::kUp, lift * kHighestLift));
}
}  // namespace

void ChaseFollow::Place(Transform& camera, const Transform& target, const ChaseSettings& s,
                        float dt, bool snap) {
    const Vec3 at = target.position();
    const float yaw = follow::YawOf(target.forward(), m_heading);
    if (snap) {
        m_heading = yaw;
        m_height = at.y;
    } else {
        m_heading = follow::BlendAngle(m_heading, yaw, follow::Approach(s.rotationSmoothing, dt));
        m_height += (at.y - m_height) * follow::Approach(s.positionSmoothing, dt);
    }
    // Level with the horizon whatever the target's lean or pitch: only its heading is followed.
    const Vec3 look(at.x, m_height + s.lookHeight, at.z);
    const Vec3 wantedPosition =
        Vec3(at.x, m_height + s.height, at.z) - follow::YawDirection(m_heading) * s.distance;
    const Vec3 offset = wantedPosition - look;
    const float wanted = math::Magnitude(offset);
    const Vec3 behind = wanted > 1e-4f ? offset / wanted : Vec3(0, 0, -1);
    const SceneObject* own = &target.gameObject();
    const float clearBehind =
        follow::ClearDistance(look, behind, wanted, s.wallMargin, s.obstacleMask, own);
    // A wall closer than the vehicle's own length: the lowest lift that clears it.
    float lift = 0;
    if (clearBehind < std::min(s.minDistance, wanted)) {
        for (int i = 1; i <= kLiftSteps; ++i) {
            lift = static_cast<float>(i) / kLiftSteps;
            const float c = follow::ClearDistance(look, Lifted(behind, lift), wanted, s.wallMargin,
                                                  s.obstacleMask, own);
            if (c >= s.minDistance) break;
        }
    }
    // Up at once when a wall comes close, back down gently when it has gone.
    if (snap || lift > m_lift)
        m_lift = lift;
    else
        m_lift += (lift - m_lift) * follow::Approach(kPullOutRate, dt);
    if (m_lift < 1e-3f) m_lift = 0;
    const Vec3 direction = m_lift > 0 ? Lifted(behind, m_lift) : behind;
    const float clear = m_lift > 0 ? follow::ClearDistance(look, direction, wanted, s.wallMargin,
                                                           s.obstacleMask, own)
                                   : clearBehind;
    m_distance = snap ? clear : follow::PullIn(m_distance, clear, wanted, kPullOutRate, dt);

    const Vec3 position = look + direction * m_distance;
    const Vec3 aim = look - position;
    camera.SetPositionAndRotation(
        position,
        math::LookRotation(math::SqrMagnitude(aim) > 1e-6f ? aim : target.forward(), math::kUp));
}

}  // namespace engine
