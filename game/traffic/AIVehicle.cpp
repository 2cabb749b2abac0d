#include "game/traffic/AIVehicle.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/traffic/routine_flag.hpp"

namespace game {

void AIVehicle::Describe(engine::TypeBuilder<AIVehicle>& t) {
    t.Summary(
        "An AI vehicle: drives to its waypoints, brakes for obstacles and red lights, honks, and "
        "removes itself far from the player.");
    t.Field("LookAt", &AIVehicle::LookAt)
        .Field("distanceToDestroy", &AIVehicle::distanceToDestroy)
        .Field("maxVelocity", &AIVehicle::maxVelocity)
        .Field("sensorStartPosition", &AIVehicle::sensorStartPosition)
        .Field("ObjstacleLayer", &AIVehicle::ObjstacleLayer)
        .Field("wheels", &AIVehicle::wheels)
        .Field("mask", &AIVehicle::mask)
        .Op("CheckDistance", &AIVehicle::CheckDistance)
        .CalledBy("its own repeating delayed call, a few seconds apart");
}

namespace {
const engine::Registration<AIVehicle> kAIVehicle("AIVehicle");

constexpr float kKmhToUnitsPerSecond = 1 / 3.6f;
constexpr float kGroundRayLift = 0.5f;  // the ground ray starts this far above the vehicle
constexpr float kGroundRayLength = 50;
constexpr float kSensorSideDegrees = 22;
const float kSensorSideSine = std::sin(kSensorSideDegrees * 3.14159265f / 180);
// Room around the sensor rays in the box that stands in for them, against rounding.
constexpr float kSensorBoxMargin = 0.05f;
constexpr float kRecoverySeconds = 20;
constexpr float kCheckEverySeconds = 5;
const engine::Vec3 kDown{0, -1, 0};

// Reading an empty reference writes its once-only error line; the caller then skips the step.
template <class T>
void ReportEmpty(const engine::Ref<T>& ref) {
    (void)ref.operator->();
}
}  // namespace

void AIVehicle::Awake() {
    if (auto* body = GetComponent<engine::Rigidbody>()) m_body = *body;
    if (auto* sound = GetComponent<engine::AudioSource>()) m_engineSound = *sound;
}

// Switched on again while hit (its recovery stopped with the object): the recovery starts over.
void AIVehicle::OnEnable() {
    if (failed && !m_recovering) StartRoutine(Broken());
}

void AIVehicle::Start() {
    if (engine::SceneObject* p = engine::FindWithTag("Player"))
        player = p->transform();
    else
        engine::Log::Error(
            "AIVehicle on '" + name() +
            "': no active object tagged \"Player\"; it is never removed by distance");
    if (engine::Transform* sensor = sensorStartPosition.get()) {
        if (auto* horn = sensor->gameObject().GetComponent<engine::AudioSource>())
            hornSound = *horn;
        else
            engine::Log::Error("AIVehicle on '" + name() +
                               "': no AudioSource on the object of sensorStartPosition; it never "
                               "honks");
    }
    rotationDamping = static_cast<float>(maxVelocity) / 80.0f * 5.0f;
    length = static_cast<float>(std::clamp(maxVelocity / 10, 4, 5));
    nextVelocity = maxVelocity;
    if (maxVelocity <= 0)
        engine::Log::Error("AIVehicle on '" + name() + "': maxVelocity must be above 0 (it is " +
                           std::to_string(maxVelocity) + "); it does not move");
    InvokeRepeating("CheckDistance", static_cast<float>(engine::Random::Range(3, 8)),
                    kCheckEverySeconds);
}

void AIVehicle::Update() {
    if (failed) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform& self = transform();
    MoveVehicle(self, dt);
    Sensors(self);
    Rotation(self, dt);
}

// The speed is truncated to whole km/h every frame, so it settles where a step would be below
// 1 km/h (49 for 60 at 60 frames per second); braking reaches 0.
void AIVehicle::MoveVehicle(engine::Transform& self, float dt) {
    const float t = std::min(dt * 5.0f, 1.0f);
    velocity = static_cast<int>(static_cast<float>(velocity) +
                                static_cast<float>(nextVelocity - velocity) * t);
    const engine::Vec3 before = self.position();
    novaPosicao =
        before + self.forward() * (dt * static_cast<float>(velocity) * kKmhToUnitsPerSecond);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(novaPosicao + engine::Vec3(0, kGroundRayLift, 0), kDown,
                                 kGroundRayLength, engine::kDefaultRaycastMask, hit,
                                 m_groundMemory))
        novaPosicao.y = hit.point.y;
    if (novaPosicao != before) self.SetPosition(novaPosicao);
}

// Straight ahead, then 22 degrees to the right, then 22 to the left; the first hit stops the
// search. The sensors set only the target speed.
void AIVehicle::Sensors(const engine::Transform& self) {
    const engine::Transform* sensor = sensorStartPosition.get();
    if (!sensor) {
        ReportEmpty(sensorStartPosition);
        return;
    }
    static const engine::Vec3 kRightRay =
        engine::math::AngleAxis(kSensorSideDegrees, engine::math::kUp) * engine::math::kForward;
    static const engine::Vec3 kLeftRay =
        engine::math::AngleAxis(-kSensorSideDegrees, engine::math::kUp) * engine::math::kForward;
    const engine::Vec3 origin = sensor->position();
    const engine::Quat rotation = self.rotation();
    // The three rays lie in the vehicle's own plane, in a wedge `length` deep ahead of the
    // origin. When nothing the sensors see touches the box around that wedge, none of them can
    // hit, and one box check stands in for all three.
    const engine::Vec3 wedge(length * kSensorSideSine + kSensorBoxMargin, kSensorBoxMargin,
                             length * 0.5f + kSensorBoxMargin);
    if (!engine::Physics::CheckBox(origin + rotation * engine::Vec3(0, 0, length * 0.5f), wedge,
                                   rotation, ObjstacleLayer, m_sensorMemory)) {
        nextVelocity = maxVelocity;
        return;
    }
    engine::RaycastHit hit;
    const bool blocked =
        engine::Physics::Raycast(origin, rotation * engine::math::kForward, length, ObjstacleLayer,
                                 hit) ||
        engine::Physics::Raycast(origin, rotation * kRightRay, length, ObjstacleLayer, hit) ||
        engine::Physics::Raycast(origin, rotation * kLeftRay, length, ObjstacleLayer, hit);
    nextVelocity = blocked ? 0 : maxVelocity;
}

// Turns towards the waypoint at a rate scaled by the share of top speed: a stopped vehicle does
// not turn. The wheels spin with the speed.
void AIVehicle::Rotation(engine::Transform& self, float dt) {
    if (const engine::Transform* target = LookAt.get()) {
        const float speedShare =
            maxVelocity > 0 ? static_cast<float>(velocity) / static_cast<float>(maxVelocity) : 0;
        const float factor = dt * rotationDamping * speedShare;
        if (factor != 0) {
            const engine::Quat look =
                engine::math::LookRotation(target->position() - self.position(), engine::math::kUp);
            self.SetRotation(engine::math::Slerp(self.rotation(), look, factor));
        }
    } else {
        ReportEmpty(LookAt);
    }
    const float spin = dt * static_cast<float>(velocity * 10);
    if (spin == 0) return;
    // Each wheel's own X axis: the same turn on the right of every wheel's local rotation.
    const engine::Quat turn = engine::math::AngleAxis(spin, engine::math::kRight);
    for (engine::Ref<engine::Transform>& wheel : wheels)
        wheel->SetLocalRotation(wheel->localRotation() * turn);
}

// Physics takes over until the recovery; hits during those 20 seconds change nothing.
void AIVehicle::OnCollisionEnter(engine::Collision&) {
    if (failed) return;
    if (engine::Rigidbody* body = m_body.get()) body->SetKinematic(false);
    if (engine::AudioSource* sound = m_engineSound.get()) sound->Stop();
    failed = true;
    StartRoutine(Broken());
}

void AIVehicle::CheckDistance() {
    if (engine::AudioSource* horn = hornSound.get())
        if (!horn->isPlaying() && velocity == 0 && !failed && engine::Random::Range(0, 10) <= 2)
            horn->Play();
    if (const engine::Transform* p = player.get())
        if (engine::math::Distance(p->position(), transform().position()) >
            static_cast<float>(distanceToDestroy))
            engine::Destroy(gameObject());
}

// The vehicle drives on from wherever physics left it, at the speed it had when hit.
engine::Routine AIVehicle::Broken() {
    RoutineFlag alive(m_recovering);
    co_await engine::Wait(kRecoverySeconds);
    failed = false;
    if (engine::Rigidbody* body = m_body.get()) body->SetKinematic(true);
    if (engine::AudioSource* sound = m_engineSound.get()) sound->Play();
}

}  // namespace game
