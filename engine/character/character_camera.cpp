#include "engine/character/character_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/character/character_controller.hpp"
#include "engine/character/follow_rig.hpp"
#include "engine/core/input.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {
constexpr float kPullOutRate = 3.0f;  // 1/s
// The camera swings behind only a character walking within this angle of straight away from it
// (cosine): one walking at a slant keeps its line instead of curling round in a circle.
constexpr float kStraightAway = 0.9f;
}  // namespace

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
        target.ReportIfEmpty();  // the camera stays where it is
        return;
    }
    const Transform& body = character->transform();
    const Vec3 feet = body.position();
    const Vec3 facing = body.forward();
    const float facingYaw = follow::YawOf(facing, m_heading);
    const float restPitch = glm::degrees(std::atan2(followHeight - lookHeight, followDistance));
    if (snap) {
        m_focus = feet;
        m_heading = OpenHeading(feet, facingYaw, restPitch);
        m_pitch = restPitch;
        m_sinceLook = 1e9f;
    } else {
        m_focus = math::Lerp(m_focus, feet, follow::Approach(positionSmoothing, dt));
        m_sinceLook = Look(dt) ? 0.0f : m_sinceLook + dt;
        // Swing round behind a character walking straight away from the camera, unless the
        // player just looked round; one walking towards it, across the view or at a slant keeps
        // the camera still, so the controls keep their sense and a slanting walk stays straight.
        const Vec3 v = character->velocity();
        const float moving = std::clamp(math::Magnitude(Vec3(v.x, 0, v.z)) / 1.0f, 0.0f, 1.0f);
        const float along =
            glm::dot(follow::YawDirection(m_heading), follow::YawDirection(facingYaw));
        const float away = std::clamp((along - kStraightAway) / (1 - kStraightAway), 0.0f, 1.0f);
        const float settled = m_sinceLook >= swingDelay ? 1.0f : 0.0f;
        // (No swing at all is a rate of 0, which Approach reads as "at once".)
        const float swing = swingSmoothing * moving * away * settled;
        if (swing > 0)
            m_heading = follow::BlendAngle(m_heading, facingYaw, follow::Approach(swing, dt));
    }
    const Vec3 look = m_focus + Vec3(0, lookHeight, 0);
    const float wanted = std::hypot(followDistance, followHeight - lookHeight);
    const float pitchRad = glm::radians(m_pitch);
    const Vec3 direction =
        -follow::YawDirection(m_heading) * std::cos(pitchRad) + Vec3(0, std::sin(pitchRad), 0);
    const float clear = follow::ClearDistance(look, direction, wanted, wallMargin, obstacleMask,
                                              &body.gameObject());
    m_distance = snap ? clear : follow::PullIn(m_distance, clear, wanted, kPullOutRate, dt);
    const Vec3 position = look + direction * m_distance;
    const Vec3 aim = look - position;
    transform().SetPositionAndRotation(
        position, math::LookRotation(math::SqrMagnitude(aim) > 1e-6f ? aim : facing, math::kUp));
    m_placed = true;
}

// Behind the character if the view from there is clear; otherwise the nearest heading round it
// from which nothing (a wall, the car just left) stands between the camera and the character.
float CharacterCamera::OpenHeading(Vec3 feet, float facingYaw, float pitchDegrees) const {
    const Vec3 look = feet + Vec3(0, lookHeight, 0);
    const float distance = std::hypot(followDistance, followHeight - lookHeight);
    const float pitchRad = glm::radians(pitchDegrees);
    const SceneObject* own = target.get() ? &target->gameObject() : nullptr;
    for (float turn : {0.0f, 45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f, 180.0f}) {
        const float yaw = facingYaw + turn;
        const Vec3 direction =
            -follow::YawDirection(yaw) * std::cos(pitchRad) + Vec3(0, std::sin(pitchRad), 0);
        if (!follow::ViewBlocked(look, direction, distance, kDefaultRaycastMask, own)) return yaw;
    }
    return facingYaw;
}

bool CharacterCamera::Look(float dt) {
    if (!lookInput) return false;
    const Vec2 drag = Input::GetLookDrag();
    const float stickX = Input::GetAxis("Look Horizontal");
    const float stickY = Input::GetAxis("Look Vertical");
    if (drag == Vec2(0) && stickX == 0 && stickY == 0) return false;
    // Dragging or pushing right turns the view right; dragging down or pushing the stick down
    // looks down on the character.
    m_heading += drag.x * dragDegrees + stickX * stickDegrees * dt;
    m_heading = std::remainder(m_heading, 360.0f);
    m_pitch += drag.y * dragDegrees - stickY * stickDegrees * dt;
    m_pitch = std::clamp(m_pitch, minPitch, std::max(minPitch, maxPitch));
    return true;
}

void CharacterCamera::Describe(TypeBuilder<CharacterCamera>& t) {
    t.Summary("The walking character's camera: follows and orbits it, pulled in front of walls.");
    t.Field("target", &CharacterCamera::target)
        .Field("followDistance", &CharacterCamera::followDistance)
        .Field("followHeight", &CharacterCamera::followHeight)
        .Field("lookHeight", &CharacterCamera::lookHeight)
        .Field("positionSmoothing", &CharacterCamera::positionSmoothing)
        .Field("swingSmoothing", &CharacterCamera::swingSmoothing)
        .Field("wallMargin", &CharacterCamera::wallMargin)
        .Field("obstacleMask", &CharacterCamera::obstacleMask)
        .Field("lookInput", &CharacterCamera::lookInput)
        .Field("dragDegrees", &CharacterCamera::dragDegrees)
        .Field("stickDegrees", &CharacterCamera::stickDegrees)
        .Field("minPitch", &CharacterCamera::minPitch)
        .Field("maxPitch", &CharacterCamera::maxPitch)
        .Field("swingDelay", &CharacterCamera::swingDelay)
        .Op("SnapToTarget", &CharacterCamera::SnapToTarget)
        .CalledBy("game code or scripts that move the walker by hand (no shipped button needs it)");
}

namespace {
const engine::Registration<CharacterCamera> kCharacterCamera("CharacterCamera");
}

}  // namespace engine
