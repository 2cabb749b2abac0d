#include "bench/game/city_drive.hpp"

#include <cmath>

#include "app/game_setup.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "engine/vehicles/car_controller.hpp"

namespace game_bench {
namespace {

using engine::Vec3;

// The ring: the lanes of the streets one block in from the town's edge (streets 1 and 5 of
// 0 to 6, 70 m apart, centred on the origin), driven clockwise with right-hand traffic, so
// every corner is a right turn. Corner k is where the lane of side k meets the next side's.
constexpr float kRing = 140 - 2.5f;
const Vec3 kCorners[4] = {
    {-kRing, 0, kRing}, {kRing, 0, kRing}, {kRing, 0, -kRing}, {-kRing, 0, -kRing}};
constexpr float kCruiseKmh = 45, kTurnKmh = 20;
constexpr float kSlowDownAt = 30;  // metres before a corner
constexpr float kCornerReached = 8;
constexpr float kStuckKmh = 3, kStuckSeconds = 4;
constexpr float kSteerDeadBand = 0.04f;  // radians

engine::SceneObject* Named(engine::World& world, const std::string& name) {
    engine::SceneObject* found = nullptr;
    world.ForEachObject([&](engine::SceneObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

void Place(engine::SceneObject& o, Vec3 at, Vec3 facing) {
    o.transform().SetPositionAndRotation(at, engine::math::LookRotation(facing, engine::math::kUp));
    engine::Physics::SyncTransforms();
}

}  // namespace

bool StartCity(engine::World& world, const std::string& dataDir) {
    app::PlayOptions options;
    options.scene = "city";
    options.dataDir = dataDir;
    return app::SetupGame(world, options);
}

bool CityDriver::GetIn(engine::World& world, float frameSeconds) {
    m_car = Named(world, "car0");
    engine::SceneObject* character = Named(world, "character");
    engine::SceneObject* door = Named(world, "car0-exit-point");
    engine::SceneObject* enter = Named(world, "car0-enter");
    m_throttle = Named(world, "car0-throttle");
    m_brake = Named(world, "car0-brake");
    m_left = Named(world, "car0-left");
    m_right = Named(world, "car0-right");
    if (!m_car || !character || !door || !enter || !m_throttle || !m_brake || !m_left || !m_right)
        return false;
    m_controller = m_car->GetComponent<engine::CarController>();
    auto* button = enter->GetComponent<engine::Button>();
    if (!m_controller || !button) return false;
    // The player walks up to the driver's door and presses the enter button.
    Place(*character, door->transform().position(), Vec3(0, 0, 1));
    world.Advance(0.3f, frameSeconds);
    if (!button->Click()) return false;
    world.Advance(0.1f, frameSeconds);
    // Then the car is on the ring's west side, heading north.
    Place(*m_car, Vec3(-kRing, 0.05f, -100), Vec3(0, 0, 1));
    m_next = 0;
    return m_controller->engineOn;
}

float CityDriver::speed() const {
    return m_controller ? m_controller->forwardSpeed() : 0;
}

void CityDriver::Press(engine::SceneObject* pedal, bool& held, bool down) {
    if (held == down) return;
    held = down;
    if (down)
        engine::SendPointerDown(*pedal, {});
    else
        engine::SendPointerUp(*pedal, {});
}

void CityDriver::PutBackOnTheRing() {
    // Ten metres into the side that leads to the corner driven to.
    const Vec3 from = kCorners[(m_next + 3) % 4], to = kCorners[m_next];
    const Vec3 along = engine::math::Normalized(to - from);
    Place(*m_car, from + along * 10.0f + Vec3(0, 0.05f, 0), along);
    ++m_putBack;
    m_stuckSeconds = 0;
}

void CityDriver::Drive(float frameSeconds) {
    const engine::Transform& t = m_car->transform();
    Vec3 to = kCorners[m_next] - t.position();
    to.y = 0;
    const float distance = engine::math::Magnitude(to);
    if (distance < kCornerReached) {
        m_next = (m_next + 1) % 4;
        ++m_corners;
    }
    const float kmh = speed();
    m_stuckSeconds = kmh < kStuckKmh ? m_stuckSeconds + frameSeconds : 0;
    if (m_stuckSeconds > kStuckSeconds) PutBackOnTheRing();

    // Steer for the corner: its angle from the heading, positive to the right.
    const Vec3 f = t.forward();
    const Vec3 right(f.z, 0, -f.x);
    const float angle = std::atan2(glm::dot(to, right), glm::dot(to, f));
    Press(m_right, m_rightHeld, angle > kSteerDeadBand);
    Press(m_left, m_leftHeld, angle < -kSteerDeadBand);
    const float wanted = distance < kSlowDownAt ? kTurnKmh : kCruiseKmh;
    Press(m_throttle, m_throttleHeld, kmh < wanted - 2);
    Press(m_brake, m_brakeHeld, kmh > wanted + 6);
}

}  // namespace game_bench
