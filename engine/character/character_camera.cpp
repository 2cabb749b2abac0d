#include "engine/character/character_camera.hpp"

#include <algorithm>

#include "engine/character/character_controller.hpp"
#include "engine/character/follow_rig.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {
constexpr float kPullOutRate = 3.0f;  // 1/s
}

void CharacterCamera::SnapToTarget() {
    Place(0.0f, true);
}

void CharacterCamera::OnEnable() {
    m_placed = false;
}

void CharacterCamera::LateUpdate() {
    Place(Time::deltaTime(), !m_placed);
}

void CharacterCamera::Place(float dt, bool snap) {
    const CharacterController* character = target.get();
    if (!character) {
        (void)*target;  // one error line naming this field; the camera stays where it is
        return;
    }
    const Transform& body = character->transform();
    const Vec3 feet = body.position();
    const Vec3 facing = body.forward();
    const float facingYaw = follow::YawOf(facing, m_heading);
    if (snap) {
        m_focus = feet;
        m_heading = facingYaw;
    } else {
        m_focus = math::Lerp(m_focus, feet, follow::Approach(positionSmoothing, dt));
        // Swing round behind a character walking away from the camera; one walking towards it
        // or across the view turns on the spot, so the controls keep their sense.
        const Vec3 v = character->velocity();
        const float moving = std::clamp(math::Magnitude(Vec3(v.x, 0, v.z)) / 1.0f, 0.0f, 1.0f);
        const float away = std::clamp(
            glm::dot(follow::YawDirection(m_heading), follow::YawDirection(facingYaw)), 0.0f, 1.0f);
        m_heading = follow::BlendAngle(m_heading, facingYaw,
                                       follow::Approach(swingSmoothing * moving * away, dt));
    }
    const Vec3 look = m_focus + Vec3(0, lookHeight, 0);
    const Vec3 wantedPosition =
        m_focus + Vec3(0, followHeight, 0) - follow::YawDirection(m_heading) * followDistance;
    const Vec3 offset = wantedPosition - look;
    const float wanted = math::Magnitude(offset);
    const Vec3 direction = wanted > 1e-4f ? offset / wanted : Vec3(0, 0, -1);
    const float clear = follow::ClearDistance(look, direction, wanted, wallMargin, obstacleMask,
                                              &body.gameObject());
    m_distance = snap ? clear : follow::PullIn(m_distance, clear, wanted, kPullOutRate, dt);
    const Vec3 position = look + direction * m_distance;
    const Vec3 aim = look - position;
    transform().SetPositionAndRotation(
        position, math::LookRotation(math::SqrMagnitude(aim) > 1e-6f ? aim : facing, math::kUp));
    m_placed = true;
}

void CharacterCamera::Describe(TypeBuilder<CharacterCamera>& t) {
    t.Field("target", &CharacterCamera::target)
        .Field("followDistance", &CharacterCamera::followDistance)
        .Field("followHeight", &CharacterCamera::followHeight)
        .Field("lookHeight", &CharacterCamera::lookHeight)
        .Field("positionSmoothing", &CharacterCamera::positionSmoothing)
        .Field("swingSmoothing", &CharacterCamera::swingSmoothing)
        .Field("wallMargin", &CharacterCamera::wallMargin)
        .Field("obstacleMask", &CharacterCamera::obstacleMask)
        .Op("SnapToTarget", &CharacterCamera::SnapToTarget);
}

namespace {
const Registration<CharacterCamera> kCharacterCamera("CharacterCamera");
}

}  // namespace engine
