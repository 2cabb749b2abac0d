#include "engine/vehicles/chase_follow.hpp"

#include "engine/character/follow_rig.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {
constexpr float kPullOutRate = 2.5f;  // 1/s: easing back out once a wall is passed
}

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
    const Vec3 direction = wanted > 1e-4f ? offset / wanted : Vec3(0, 0, -1);
    const float clear = follow::ClearDistance(look, direction, wanted, s.wallMargin, s.obstacleMask,
                                              &target.gameObject());
    m_distance = snap ? clear : follow::PullIn(m_distance, clear, wanted, kPullOutRate, dt);

    const Vec3 position = look + direction * m_distance;
    const Vec3 aim = look - position;
    camera.SetPositionAndRotation(
        position,
        math::LookRotation(math::SqrMagnitude(aim) > 1e-6f ? aim : target.forward(), math::kUp));
}

}  // namespace engine
