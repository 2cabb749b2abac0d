#include "engine/vehicles/motorcycle_controller.hpp"
#include "engine/vehicles/vehicle_input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine {
namespace {

constexpr float kMsToKmh = 3.6f;
constexpr float kSpeedValuePerMs = 2.7f;  // the game's speed readout per m/s
constexpr float kPedalDeadZone = 0.05f;
constexpr float kDirectionChangeSpeed = 0.5f;  // m/s
constexpr float kStandstillHold = 150.0f;      // N*m per wheel holding a stopped bike
constexpr float kGovernorBand = 4.0f;          // km/h
constexpr int kSoundGears = 5;                 // gear changes heard across the speed range
constexpr float kMaxWheelieRate = 60.0f;       // degrees per second the nose rises at most
constexpr float kMaxNoseDrop = 1.6f;           // rad/s the nose falls at most

}  // namespace

float MotorcycleController::speedValue() const {
    const Rigidbody* body = m_body.get();
    return body ? math::Magnitude(body->velocity()) * kSpeedValuePerMs : 0.0f;
}

float MotorcycleController::speed() const {
    const Rigidbody* body = m_body.get();
    return body ? math::Magnitude(body->velocity()) * kMsToKmh : 0.0f;
}

bool MotorcycleController::isWheelie() const {
    const WheelCollider* f = frontWheel.get();
    const WheelCollider* r = rearWheel.get();
    return f && r && r->isGrounded() && !f->isGrounded();
}

bool MotorcycleController::isDriven() const {
    const SceneObject* driver = driverObject.get();
    return !driver || driver->activeInHierarchy();
}

void MotorcycleController::Awake() {
    m_steerAngle = 0;
}

void MotorcycleController::OnDisable() {
    for (const Ref<WheelCollider>* ref : {&frontWheel, &rearWheel})
        if (WheelCollider* w = ref->get()) {
            w->SetMotorTorque(0);
            w->SetBrakeTorque(maxBrakeTorque);
        }
    m_sound.Stop();
    if (AudioSource* horn = hornSound.get()) horn->Stop();
    m_horn = false;
}

Rigidbody* MotorcycleController::Body() {
    if (Rigidbody* b = m_body.get()) return b;
    Rigidbody* found = FindVehicleBody(*this, rearWheel.get(), "rides", m_reportedNoBody);
    if (!found) return nullptr;
    m_body.Reset(found);
    m_comPlaced = false;
    return found;
}

void MotorcycleController::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    const bool driven = isDriven();
    if (keyboardInput && driven)
        shiftInput = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    Rigidbody* body = Body();
    if (!body || body->isKinematic()) return;

    const Pedals pedals = controlEnabled && driven
                              ? CombinePedals(throttleInput, brakeInput, steerInput, keyboardInput)
                              : Pedals{};
    const float throttle = pedals.throttle, brake = pedals.brake, steer = pedals.steer;
    m_horn = driven && (hornInput || (keyboardInput && Input::GetKey(Key::H)));

    const Vec3 forward = body->transform().forward();
    const float forwardMs = glm::dot(body->velocity(), forward);
    const float kmh = speed();
    if (!m_reversing && brake > kPedalDeadZone && throttle <= kPedalDeadZone &&
        forwardMs < kDirectionChangeSpeed)
        m_reversing = true;
    else if (m_reversing && throttle > kPedalDeadZone && brake <= kPedalDeadZone &&
             forwardMs > -kDirectionChangeSpeed)
        m_reversing = false;
    const float drivePedal = m_reversing ? brake : throttle;
    const float brakePedal = m_reversing ? throttle : brake;
    const bool boosting = shiftInput && !m_reversing && drivePedal > kPedalDeadZone;

    // Steering: at speed the bars turn only as far as the tyres can hold the turn, so a full
    // input carves a turn at cornerGrip instead of washing the front out.
    const float g = std::max(0.1f, -Physics::gravity().y);
    const float v = kmh / kMsToKmh;
    const float wheelbase = Wheelbase();
    const float gripLimit =
        v > 0.1f ? glm::degrees(std::atan(wheelbase * cornerGrip * g / (v * v))) : maxSteerAngle;
    const float limit = std::min(maxSteerAngle, gripLimit);
    const float target = steer * limit;
    const bool centring = std::fabs(target) < std::fabs(m_steerAngle);
    m_steerAngle =
        math::MoveTowards(m_steerAngle, target, steerSpeed * (centring ? 1.6f : 1.0f) * dt);
    m_steerAngle = std::clamp(m_steerAngle, -limit, limit);
    if (WheelCollider* f = frontWheel.get()) f->SetSteerAngle(m_steerAngle);

    // Drive and brakes.
    float torque = 0;
    if (drivePedal > 0) {
        const float top = m_reversing ? reverseTopSpeed : (boosting ? boostTopSpeed : topSpeed);
        const float governor = std::clamp((top - kmh) / kGovernorBand, 0.0f, 1.0f);
        const float full =
            m_reversing ? maxMotorTorque * 0.25f : maxMotorTorque + (boosting ? boostTorque : 0.0f);
        torque = drivePedal * governor * full * (m_reversing ? -1.0f : 1.0f);
    }
    const bool stopped = kmh < 1.0f && drivePedal <= kPedalDeadZone;
    const float brakeTorque = std::max(brakePedal * maxBrakeTorque, stopped ? kStandstillHold : 0);
    if (WheelCollider* r = rearWheel.get()) {
        r->SetMotorTorque(torque);
        r->SetBrakeTorque(brakeTorque);
    }
    if (WheelCollider* f = frontWheel.get()) {
        f->SetMotorTorque(0);
        f->SetBrakeTorque(brakeTorque);
    }

    if (!m_comPlaced || m_placedComFor != centerOfMassHeight) PlaceCenterOfMass(*body);
    Balance(*body, kmh, boosting);

    const Vec3 velocity = body->velocity();
    body->AddForce(-velocity * math::Magnitude(velocity) * airDrag);

    // The engine note climbs through the gears as the speed builds.
    const float share = topSpeed > 0 ? std::clamp(kmh / topSpeed, 0.0f, 1.0f) : 0.0f;
    const float inGear = share * kSoundGears - std::floor(share * kSoundGears);
    const float revs = kmh < 1.0f ? 0.15f * drivePedal : 0.25f + 0.75f * inGear;
    m_revs += (revs - m_revs) * math::Approach(8.0f, dt);
    m_load = drivePedal;
}

void MotorcycleController::PlaceCenterOfMass(Rigidbody& body) {
    const WheelCollider* f = frontWheel.get();
    const WheelCollider* r = rearWheel.get();
    if (!f || !r) return;
    // The tyres' contact line, in the body's space: each wheel's mount, down its travel at rest
    // and its radius.
    const Transform& t = body.transform();
    float contactY = 0;
    for (const WheelCollider* w : {f, r}) {
        const Vec3 mount = t.InverseTransformPoint(w->transform().TransformPoint(w->center()));
        contactY += (mount.y - w->suspensionDistance() * 0.6f - w->radius()) / 2;
    }
    Vec3 com = body.centerOfMass();
    com.y = contactY + centerOfMassHeight;
    if (com != body.centerOfMass()) body.SetCenterOfMass(com);
    m_placedComFor = centerOfMassHeight;
    m_comPlaced = true;
}

void MotorcycleController::Balance(Rigidbody& body, float kmh, bool boosting) {
    const float dt = Time::fixedDeltaTime();
    const Transform& t = body.transform();
    const Vec3 forward = t.forward();
    const Vec3 up = t.up();
    Vec3 flatRight = glm::cross(math::kUp, forward);
    if (math::SqrMagnitude(flatRight) < 1e-6f) return;  // standing on its tail
    flatRight = math::Normalized(flatRight);
    Vec3 omega = body.angularVelocity();

    // The rider's lean (positive to the right), where gravity balances the turn:
    // tan(lean) = sideways acceleration / g, from the speed and how fast the bike is turning.
    const float g = std::max(0.1f, -Physics::gravity().y);
    const float sideways = omega.y * (kmh / kMsToKmh);
    const float wantedLean =
        std::clamp(glm::degrees(std::atan(sideways / g)), -maxLeanAngle, maxLeanAngle);
    m_lean += (wantedLean - m_lean) * math::Approach(leanSpeed, dt);

    // The body itself is held upright about its length: whatever tipped it (a kerb, a knock)
    // is undone over two steps, so the bike never falls over.
    const float roll = std::asin(std::clamp(glm::dot(up, flatRight), -1.0f, 1.0f));
    const float rollRate = -glm::dot(omega, forward);  // rad/s, positive tipping right
    omega -= forward * (-roll / (2.0f * dt) - rollRate);
    body.SetAngularVelocity(omega);

    // Pitch (positive nose up). Boost turns the bike nose-up about its rear tyre, easing off
    // as the nose reaches wheelieAngle and holding it there, so it never goes over backwards.
    // Without boost the nose comes down under its own weight, never faster than
    // kMaxNoseDrop, so the front wheel lands without a slam.
    const WheelCollider* rear = rearWheel.get();
    WheelHit contact;
    if (!rear || !rear->GetGroundHit(contact)) return;
    const float pitch = std::asin(std::clamp(glm::dot(forward, math::kUp), -1.0f, 1.0f));
    const float pitchRate = -glm::dot(omega, flatRight);  // rad/s, nose up
    float wantedRate = pitchRate;
    if (boosting)
        wantedRate = std::clamp(wheelieLift * (glm::radians(wheelieAngle) - pitch), -kMaxNoseDrop,
                                glm::radians(kMaxWheelieRate));
    else if (pitch > glm::radians(1.0f))
        wantedRate = std::max(pitchRate, -kMaxNoseDrop);
    if (wantedRate == pitchRate) return;
    omega = omega + flatRight * (pitchRate - wantedRate);
    body.SetAngularVelocity(omega);
    if (boosting) {
        // Turning about the tyre's contact, the centre of mass rises with the nose.
        const Vec3 flatForward = glm::cross(flatRight, math::kUp);
        const float lever = glm::dot(body.worldCenterOfMass() - contact.point, flatForward);
        body.AddForce(Vec3(0, (wantedRate - pitchRate) * lever, 0), ForceMode::VelocityChange);
    }
}

float MotorcycleController::Wheelbase() const {
    const WheelCollider* f = frontWheel.get();
    const WheelCollider* r = rearWheel.get();
    if (!f || !r) return 1.45f;
    return std::max(0.3f, math::Distance(f->transform().position(), r->transform().position()));
}

void MotorcycleController::Update() {
    const std::pair<const Ref<WheelCollider>*, const Ref<Transform>*> pairs[] = {
        {&frontWheel, &frontWheelModel}, {&rearWheel, &rearWheelModel}};
    for (const auto& [wheel, model] : pairs) {
        WheelCollider* w = wheel->get();
        Transform* m = model->get();
        if (!w || !m) continue;
        Vec3 p;
        Quat q;
        w->GetWorldPose(p, q);
        m->SetPositionAndRotation(p, q);
    }
    if (Transform* lean = leanRoot.get()) {
        if (m_leanRootFor.get() != lean) {
            m_leanRootFor.Reset(lean);
            m_leanRootRest = lean->localRotation();
        }
        // Leaning right turns the model about its forward axis, top towards +X.
        lean->SetLocalRotation(m_leanRootRest * math::AngleAxis(-m_lean, math::kForward));
    }
    m_sound.Update(engineSound.get(), controlEnabled && m_body.get(), m_revs, m_load);
    if (AudioSource* horn = hornSound.get()) {
        if (m_horn && !horn->isPlaying())
            horn->Play();
        else if (!m_horn && horn->isPlaying() && horn->loop)
            horn->Stop();
    }
}

void MotorcycleController::Describe(TypeBuilder<MotorcycleController>& t) {
    t.Summary("The drivable motorcycle: two wheel colliders, lean, boost and its sounds.");
    t.Field("frontWheel", &MotorcycleController::frontWheel)
        .Field("rearWheel", &MotorcycleController::rearWheel)
        .Field("frontWheelModel", &MotorcycleController::frontWheelModel)
        .Field("rearWheelModel", &MotorcycleController::rearWheelModel)
        .Field("leanRoot", &MotorcycleController::leanRoot)
        .Field("engineSound", &MotorcycleController::engineSound)
        .Field("hornSound", &MotorcycleController::hornSound)
        .Field("maxMotorTorque", &MotorcycleController::maxMotorTorque)
        .Field("boostTorque", &MotorcycleController::boostTorque)
        .Field("topSpeed", &MotorcycleController::topSpeed)
        .Field("boostTopSpeed", &MotorcycleController::boostTopSpeed)
        .Field("reverseTopSpeed", &MotorcycleController::reverseTopSpeed)
        .Field("maxBrakeTorque", &MotorcycleController::maxBrakeTorque)
        .Field("maxSteerAngle", &MotorcycleController::maxSteerAngle)
        .Field("cornerGrip", &MotorcycleController::cornerGrip)
        .Field("steerSpeed", &MotorcycleController::steerSpeed)
        .Field("maxLeanAngle", &MotorcycleController::maxLeanAngle)
        .Field("leanSpeed", &MotorcycleController::leanSpeed)
        .Field("centerOfMassHeight", &MotorcycleController::centerOfMassHeight)
        .Field("wheelieAngle", &MotorcycleController::wheelieAngle)
        .Field("wheelieLift", &MotorcycleController::wheelieLift)
        .Field("airDrag", &MotorcycleController::airDrag)
        .Field("throttleInput", &MotorcycleController::throttleInput)
        .Field("brakeInput", &MotorcycleController::brakeInput)
        .Field("steerInput", &MotorcycleController::steerInput)
        .Field("hornInput", &MotorcycleController::hornInput)
        .Field("controlEnabled", &MotorcycleController::controlEnabled)
        .Field("shiftInput", &MotorcycleController::shiftInput)
        .Field("keyboardInput", &MotorcycleController::keyboardInput)
        .Field("driverObject", &MotorcycleController::driverObject);
}

namespace {
const engine::Registration<MotorcycleController> kMotorcycleController("MotorcycleController");
}

}  // namespace engine
