#include "engine/vehicles/car_controller.hpp"
#include "engine/vehicles/vehicle_input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine {
namespace {

constexpr float kMsToKmh = 3.6f;
constexpr float kRadPerSecToRpm = 60.0f / 6.2831853f;
constexpr float kPedalDeadZone = 0.05f;
// Below this forward speed (m/s) the brake pedal engages reverse and the throttle forward.
constexpr float kDirectionChangeSpeed = 0.6f;
constexpr float kDrivelineEfficiency = 0.88f;
constexpr float kLaunchRpm = 2600.0f;      // the clutch holds the engine here pulling away
constexpr float kRevResponse = 9.0f;       // 1/s: how fast the revs follow their target
constexpr float kStandstillHold = 400.0f;  // N*m per wheel holding a stopped car with no pedal
// Below this speed (km/h) with no pedal the brakes ease on, so a car left alone comes to rest
// instead of creeping along.
constexpr float kRestSpeed = 6.0f;
constexpr float kTractionShare = 0.92f;  // of a tyre's grip that traction control allows
constexpr float kGravity = 9.81f;
constexpr float kGovernorBand = 4.0f;  // km/h below a top speed where the pull fades out

constexpr EnumEntry kDriveNames[] = {
    {"front", static_cast<int>(DriveWheels::Front)},
    {"rear", static_cast<int>(DriveWheels::Rear)},
    {"all", static_cast<int>(DriveWheels::All)},
};

}  // namespace

std::span<const EnumEntry> EnumEntriesOf(DriveWheels) {
    return kDriveNames;
}

// ---- state --------------------------------------------------------------------------------------

float CarController::speed() const {
    const Rigidbody* body = m_body.get();
    return body ? math::Magnitude(body->velocity()) * kMsToKmh : 0.0f;
}

float CarController::forwardSpeed() const {
    const Rigidbody* body = m_body.get();
    if (!body) return 0.0f;
    return glm::dot(body->velocity(), body->transform().forward()) * kMsToKmh;
}

// ---- hooks --------------------------------------------------------------------------------------

void CarController::Awake() {
    m_gear = 1;
    m_rpm = engineOn ? idleRpm : 0.0f;
}

void CarController::OnEnable() {
    m_body.Reset();  // found again: the car may have been rebuilt while switched off
}

void CarController::OnDisable() {
    if (m_handBrakeOn) SetRearGrip(false);
    ParkWheels();
    m_sound.Stop();
    if (AudioSource* horn = hornSound.get()) horn->Stop();
    m_horn = false;
}

Rigidbody* CarController::Body() {
    if (Rigidbody* b = m_body.get()) return b;
    Rigidbody* found = FindVehicleBody(*this, wheelFrontLeft.get(), "drives", m_reportedNoBody);
    m_body.Reset(found);
    return found;
}

void CarController::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    KeepFuelInRange();
    Rigidbody* body = Body();
    if (!body) return;
    if (body->isKinematic()) {  // held by the game (a workshop): nothing to drive
        ParkWheels();
        KeepFuelInRange();
        return;
    }

    const Inputs in = GatherInputs();
    m_horn = in.horn;
    const float forwardMs = glm::dot(body->velocity(), body->transform().forward());
    const float kmh = speed();

    // One pedal drives, the other brakes; which is which flips at a standstill, so holding the
    // brake of a stopped car backs it up and the throttle of a reversing one stops it.
    if (!m_reversing && in.brake > kPedalDeadZone && in.throttle <= kPedalDeadZone &&
        forwardMs < kDirectionChangeSpeed)
        m_reversing = true;
    else if (m_reversing && in.throttle > kPedalDeadZone && in.brake <= kPedalDeadZone &&
             forwardMs > -kDirectionChangeSpeed)
        m_reversing = false;
    const float drivePedal = m_reversing ? in.brake : in.throttle;
    const float brakePedal = m_reversing ? in.throttle : in.brake;

    StepGearbox(forwardMs, drivePedal, dt);
    Steer(in.steer, kmh, dt);
    Drive(drivePedal, brakePedal, in.handBrake, kmh);
    ApplyAntiRoll(*body, wheelFrontLeft.get(), wheelFrontRight.get());
    ApplyAntiRoll(*body, wheelRearLeft.get(), wheelRearRight.get());
    ApplyAir(*body);
    BurnFuel(dt);
    KeepFuelInRange();
}

void CarController::OnTriggerEnter(Collider&) {
    KeepFuelInRange();
}

void CarController::OnTriggerStay(Collider&) {
    KeepFuelInRange();
}

void CarController::Update() {
    KeepFuelInRange();  // after the step's contact hooks, which may have filled the tank
    const Ref<WheelCollider>* wheels[] = {&wheelFrontLeft, &wheelFrontRight, &wheelRearLeft,
                                          &wheelRearRight};
    const Ref<Transform>* models[] = {&modelFrontLeft, &modelFrontRight, &modelRearLeft,
                                      &modelRearRight};
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheels[i]->get();
        Transform* model = models[i]->get();
        if (!w || !model) continue;
        Vec3 p;
        Quat q;
        w->GetWorldPose(p, q);
        model->SetPositionAndRotation(p, q);
    }
    const bool running = engineOn && !outOfFuel() && m_body.get();
    const float revs = maxRpm > idleRpm ? (m_rpm - idleRpm) / (maxRpm - idleRpm) : 0.0f;
    m_sound.Update(engineSound.get(), running, revs, m_load);
    UpdateHorn();
}

// ---- operations ---------------------------------------------------------------------------------

void CarController::StartEngine() {
    if (engineOn) return;
    engineOn = true;
    m_rpm = idleRpm;
    if (AudioSource* s = startSound.get()) s->Play();
}

void CarController::StopEngine() {
    engineOn = false;
    m_sound.Stop();
}

void CarController::ToggleEngine() {
    if (engineOn)
        StopEngine();
    else
        StartEngine();
}

// ---- routines -----------------------------------------------------------------------------------

bool CarController::isDriven() const {
    const SceneObject* driver = driverObject.get();
    return !driver || driver->activeInHierarchy();
}

CarController::Inputs CarController::GatherInputs() const {
    Inputs in;
    if (!isDriven()) {
        in.handBrake = true;  // parked
        return in;
    }
    const Pedals pedals = CombinePedals(throttleInput, brakeInput, steerInput, keyboardInput);
    in.throttle = pedals.throttle;
    in.brake = pedals.brake;
    in.steer = pedals.steer;
    in.handBrake = handBrake || (keyboardInput && Input::GetKey(Key::Space));
    in.horn = hornInput || (keyboardInput && Input::GetKey(Key::H));
    return in;
}

void CarController::KeepFuelInRange() {
    if (!consumeFuel) return;
    if (!std::isfinite(fuel)) fuel = 0.0f;
    fuel = std::clamp(fuel, 0.0f, std::max(fuelCapacity, 0.0f));
}

float CarController::EngineTorqueAt(float rpm) const {
    if (rpm >= maxRpm) return 0.0f;  // the limiter
    const float peak = std::clamp(peakTorqueRpm, 1.0f, maxRpm - 1.0f);
    if (rpm <= peak) {
        const float x = std::max(rpm, 0.0f) / peak;
        return maxEngineTorque * (0.62f + 0.38f * (1.0f - (1.0f - x) * (1.0f - x)));
    }
    const float x = (rpm - peak) / (maxRpm - peak);
    return maxEngineTorque * (1.0f - 0.3f * x * x);
}

void CarController::StepGearbox(float forwardMs, float drivePedal, float dt) {
    const bool running = engineOn && !outOfFuel();
    m_shiftTimer = std::max(0.0f, m_shiftTimer - dt);
    WheelCollider* sample = wheelRearLeft.get() ? wheelRearLeft.get() : wheelFrontLeft.get();
    const float radius = sample ? std::max(sample->radius(), 0.05f) : 0.33f;
    const float wheelRpm = std::fabs(forwardMs) / radius * kRadPerSecToRpm;
    const int gears = gearRatios.size();

    if (m_reversing) {
        m_gear = -1;
    } else {
        if (m_gear < 1 || gears == 0) m_gear = 1;
        if (gears > 0) {
            m_gear = std::min(m_gear, gears);
            const float rpmHere = wheelRpm * gearRatios[m_gear - 1] * finalDrive;
            if (rpmHere > shiftUpRpm && m_gear < gears && drivePedal > kPedalDeadZone &&
                m_shiftTimer <= 0) {
                ++m_gear;
                m_shiftTimer = shiftTime;
            } else if (m_gear > 1 && rpmHere < shiftDownRpm &&
                       wheelRpm * gearRatios[m_gear - 2] * finalDrive < shiftUpRpm * 0.9f) {
                --m_gear;
            }
        }
    }
    const float ratio = m_gear < 0 ? reverseRatio : (gears > 0 ? gearRatios[m_gear - 1] : 1.0f);
    float target = 0.0f;
    if (running) {
        target = std::max(idleRpm, wheelRpm * ratio * finalDrive);
        // Pulling away, the clutch slips and holds the engine at launch revs.
        if (m_gear == 1 || m_gear == -1)
            target = std::max(target, idleRpm + drivePedal * (kLaunchRpm - idleRpm));
        // In a gear change, the revs fall towards the next gear's.
        if (m_shiftTimer > 0) target = std::max(idleRpm, target);
        target = std::min(target, maxRpm);
    }
    m_rpm += (target - m_rpm) * math::Approach(kRevResponse, dt);
}

float CarController::SteerLimit(float kmh, float wheelbase) const {
    const float t = highSpeedSteerAt > 0 ? std::clamp(kmh / highSpeedSteerAt, 0.0f, 1.0f) : 1.0f;
    // Most of the lock goes early, as the grip a turn needs grows with the square of speed.
    const float fade = std::sqrt(t);
    const float lock = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * fade;
    // No further than the turn the tyres hold at cornerGrip: v^2 / R = a with R = L / tan(angle).
    const float v = kmh / kMsToKmh;
    if (cornerGrip <= 0 || v < 0.5f) return lock;
    const float grip = glm::degrees(std::atan(wheelbase * cornerGrip * kGravity / (v * v)));
    return std::min(lock, grip);
}

void CarController::Steer(float steer, float kmh, float dt) {
    WheelCollider* left = wheelFrontLeft.get();
    WheelCollider* right = wheelFrontRight.get();
    float wheelbase = 2.6f, track = 1.5f;
    if (left && right) {
        if (WheelCollider* rear = wheelRearLeft.get()) {
            const Vec3 fl = left->transform().position(), fr = right->transform().position();
            const Vec3 rl = rear->transform().position();
            wheelbase = std::max(0.5f, math::Distance(fl, rl));
            track = std::max(0.2f, math::Distance(fl, fr));
        }
    }
    const float limit = SteerLimit(kmh, wheelbase);
    const float target = steer * limit;
    // The wheels sweep their whole lock in the same time at any speed, so at speed they turn
    // gently; they come back to the centre faster than they turn away from it.
    const float rate = steerSpeed * std::max(limit / std::max(maxSteerAngle, 1.0f), 0.15f);
    const bool centring = std::fabs(target) < std::fabs(m_steerAngle);
    m_steerAngle = math::MoveTowards(m_steerAngle, target, rate * (centring ? 1.6f : 1.0f) * dt);

    if (!left || !right) {
        if (left) left->SetSteerAngle(m_steerAngle);
        if (right) right->SetSteerAngle(m_steerAngle);
        return;
    }
    // Ackermann: the inner wheel turns more, both aiming round one centre on the rear axle.
    if (std::fabs(m_steerAngle) < 0.01f) {
        left->SetSteerAngle(m_steerAngle);
        right->SetSteerAngle(m_steerAngle);
        return;
    }
    const float radius = wheelbase / std::tan(glm::radians(std::fabs(m_steerAngle)));
    const float inner = glm::degrees(std::atan(wheelbase / std::max(radius - track / 2, 0.1f)));
    const float outer = glm::degrees(std::atan(wheelbase / (radius + track / 2)));
    const float sign = m_steerAngle > 0 ? 1.0f : -1.0f;  // right turn: the right wheel is inner
    left->SetSteerAngle(sign * (sign > 0 ? outer : inner));
    right->SetSteerAngle(sign * (sign > 0 ? inner : outer));
}

void CarController::Drive(float drivePedal, float brakePedal, bool handBrakeOn, float kmh) {
    WheelCollider* wheels[] = {wheelFrontLeft.get(), wheelFrontRight.get(), wheelRearLeft.get(),
                               wheelRearRight.get()};
    const bool running = engineOn && !outOfFuel();
    const int gears = gearRatios.size();
    const float ratio = m_gear < 0 ? reverseRatio : (gears > 0 ? gearRatios[m_gear - 1] : 1.0f);

    float wheelTorque = 0.0f;  // N*m at the axle, shared by the driven wheels
    if (running && m_shiftTimer <= 0 && drivePedal > 0) {
        const float limit = m_reversing ? reverseTopSpeed : topSpeed;
        const float governor = std::clamp((limit - kmh) / kGovernorBand, 0.0f, 1.0f);
        wheelTorque = drivePedal * governor * EngineTorqueAt(m_rpm) * ratio * finalDrive *
                      kDrivelineEfficiency;
    }
    m_load = running ? drivePedal : 0.0f;

    const bool frontDriven = drive != DriveWheels::Rear;
    const bool rearDriven = drive != DriveWheels::Front;
    const int drivenCount = (frontDriven ? 2 : 0) + (rearDriven ? 2 : 0);
    const float perWheel = wheelTorque / static_cast<float>(drivenCount);
    const float sign = m_reversing ? -1.0f : 1.0f;
    // Left alone, a slow car eases to a stop on its brakes and a stopped one stays put.
    const bool noPedal = drivePedal <= kPedalDeadZone;
    const float restHold =
        noPedal ? kStandstillHold * std::clamp(1.0f - kmh / kRestSpeed, 0.0f, 1.0f) : 0.0f;
    // Off the throttle the engine holds back, through the gear, on the driven wheels.
    float coast = 0.0f;
    if (running && noPedal && m_shiftTimer <= 0 && drivenCount > 0) {
        const float revs = maxRpm > 0 ? std::clamp(m_rpm / maxRpm, 0.0f, 1.0f) : 0.0f;
        coast = engineBrakeTorque * (0.3f + 0.7f * revs) * ratio * finalDrive /
                static_cast<float>(drivenCount);
    }
    const float cornering = tractionControl ? CorneringShare(*Body()) : 0.0f;

    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheels[i];
        if (!w) continue;
        const bool front = i < 2;
        const bool driven = front ? frontDriven : rearDriven;
        float torque = driven ? perWheel : 0.0f;
        if (tractionControl && torque > 0) {
            // Within the tyre's grip, less what the turn already takes of it (the friction
            // circle), so full throttle in a hard turn does not spin the car round.
            WheelHit hit;
            if (w->GetGroundHit(hit))
                torque = std::min(torque, kTractionShare * w->forwardFriction() * hit.force *
                                              std::max(w->radius(), 0.05f) *
                                              std::sqrt(1.0f - cornering * cornering));
        }
        w->SetMotorTorque(sign * torque);

        const float share = front ? frontBrakeShare : 1.0f - frontBrakeShare;
        float brake = brakePedal * maxBrakeTorque * 2.0f * share;
        if (driven) brake += coast;
        brake = std::max(brake, restHold);
        if (!front && handBrakeOn) brake = std::max(brake, handBrakeTorque);
        w->SetBrakeTorque(brake);
    }

    // The hand brake takes most of the rear tyres' sideways grip, so the tail can slide.
    if (handBrakeOn != m_handBrakeOn) SetRearGrip(handBrakeOn);
}

// How much of the tyres' sideways grip the turn uses now, 0..0.95: the body's sideways
// acceleration (speed times yaw rate) over what the tyres hold.
float CarController::CorneringShare(const Rigidbody& body) const {
    const WheelCollider* rear = wheelRearLeft.get();
    const float grip = (rear ? std::max(rear->sidewaysFriction(), 0.1f) : 1.0f) * kGravity;
    const Vec3 up = body.transform().up();
    const float sideways =
        math::Magnitude(body.velocity()) * std::fabs(glm::dot(body.angularVelocity(), up));
    return std::clamp(sideways / grip, 0.0f, 0.95f);
}

void CarController::SetRearGrip(bool handBrakeOn) {
    WheelCollider* rear[] = {wheelRearLeft.get(), wheelRearRight.get()};
    if (handBrakeOn && rear[0]) m_rearGrip = rear[0]->sidewaysFriction();
    for (WheelCollider* w : rear)
        if (w) w->SetSidewaysFriction(handBrakeOn ? m_rearGrip * handBrakeGrip : m_rearGrip);
    m_handBrakeOn = handBrakeOn;
}

void CarController::ApplyAntiRoll(Rigidbody& body, WheelCollider* left, WheelCollider* right) {
    if (!left || !right || antiRoll <= 0) return;
    const bool leftDown = left->isGrounded(), rightDown = right->isGrounded();
    if (!leftDown && !rightDown) return;
    // Extension beyond the other side's, metres: the bar pushes the extended side down and the
    // compressed side up.
    const float diff = left->suspensionLength() - right->suspensionLength();
    const float force = diff * antiRoll;
    const Vec3 up = body.transform().up();
    if (leftDown) body.AddForceAtPosition(-up * force, left->transform().position());
    if (rightDown) body.AddForceAtPosition(up * force, right->transform().position());
}

void CarController::ApplyAir(Rigidbody& body) {
    const Vec3 v = body.velocity();
    const float v2 = math::SqrMagnitude(v);
    if (v2 < 1e-4f) return;
    body.AddForce(-v * std::sqrt(v2) * airDrag);
    bool grounded = false;
    for (const Ref<WheelCollider>* w :
         {&wheelFrontLeft, &wheelFrontRight, &wheelRearLeft, &wheelRearRight})
        if (WheelCollider* wc = w->get()) grounded = grounded || wc->isGrounded();
    if (grounded) body.AddForce(-body.transform().up() * (downforce * v2));
}

void CarController::BurnFuel(float dt) {
    if (!consumeFuel || !engineOn || fuel <= 0) return;
    const float revs = maxRpm > 0 ? std::clamp(m_rpm / maxRpm, 0.0f, 1.0f) : 0.0f;
    const float litresPerHour = idleFuelRate + (fullLoadFuelRate - idleFuelRate) * m_load * revs;
    fuel -= std::max(0.0f, litresPerHour) / 3600.0f * dt;
}

void CarController::UpdateHorn() {
    AudioSource* horn = hornSound.get();
    if (!horn) return;
    if (m_horn && !horn->isPlaying())
        horn->Play();
    else if (!m_horn && horn->isPlaying() && horn->loop)
        horn->Stop();
}

void CarController::ParkWheels() {
    for (const Ref<WheelCollider>* ref :
         {&wheelFrontLeft, &wheelFrontRight, &wheelRearLeft, &wheelRearRight}) {
        if (WheelCollider* w = ref->get()) {
            w->SetMotorTorque(0);
            w->SetBrakeTorque(handBrakeTorque);
        }
    }
    m_load = 0;
}

void CarController::Describe(TypeBuilder<CarController>& t) {
    t.Summary(
        "A drivable car on four wheel colliders: engine, gears, steering, brakes, fuel and its "
        "sounds.");
    t.Field("wheelFrontLeft", &CarController::wheelFrontLeft)
        .Field("wheelFrontRight", &CarController::wheelFrontRight)
        .Field("wheelRearLeft", &CarController::wheelRearLeft)
        .Field("wheelRearRight", &CarController::wheelRearRight)
        .Field("modelFrontLeft", &CarController::modelFrontLeft)
        .Field("modelFrontRight", &CarController::modelFrontRight)
        .Field("modelRearLeft", &CarController::modelRearLeft)
        .Field("modelRearRight", &CarController::modelRearRight)
        .Field("engineSound", &CarController::engineSound)
        .Field("hornSound", &CarController::hornSound)
        .Field("startSound", &CarController::startSound)
        .Field("drive", &CarController::drive)
        .Field("maxEngineTorque", &CarController::maxEngineTorque)
        .Field("peakTorqueRpm", &CarController::peakTorqueRpm)
        .Field("idleRpm", &CarController::idleRpm)
        .Field("maxRpm", &CarController::maxRpm)
        .Field("shiftUpRpm", &CarController::shiftUpRpm)
        .Field("shiftDownRpm", &CarController::shiftDownRpm)
        .Field("shiftTime", &CarController::shiftTime)
        .Field("gearRatios", &CarController::gearRatios)
        .Field("reverseRatio", &CarController::reverseRatio)
        .Field("finalDrive", &CarController::finalDrive)
        .Field("topSpeed", &CarController::topSpeed)
        .Field("reverseTopSpeed", &CarController::reverseTopSpeed)
        .Field("engineBrakeTorque", &CarController::engineBrakeTorque)
        .Field("airDrag", &CarController::airDrag)
        .Field("downforce", &CarController::downforce)
        .Field("maxBrakeTorque", &CarController::maxBrakeTorque)
        .Field("frontBrakeShare", &CarController::frontBrakeShare)
        .Field("handBrakeTorque", &CarController::handBrakeTorque)
        .Field("handBrakeGrip", &CarController::handBrakeGrip)
        .Field("maxSteerAngle", &CarController::maxSteerAngle)
        .Field("highSpeedSteerAngle", &CarController::highSpeedSteerAngle)
        .Field("highSpeedSteerAt", &CarController::highSpeedSteerAt)
        .Field("cornerGrip", &CarController::cornerGrip)
        .Field("steerSpeed", &CarController::steerSpeed)
        .Field("antiRoll", &CarController::antiRoll)
        .Field("tractionControl", &CarController::tractionControl)
        .Field("fuel", &CarController::fuel)
        .Field("fuelCapacity", &CarController::fuelCapacity)
        .Field("consumeFuel", &CarController::consumeFuel)
        .Field("idleFuelRate", &CarController::idleFuelRate)
        .Field("fullLoadFuelRate", &CarController::fullLoadFuelRate)
        .Field("throttleInput", &CarController::throttleInput)
        .Field("brakeInput", &CarController::brakeInput)
        .Field("steerInput", &CarController::steerInput)
        .Field("handBrake", &CarController::handBrake)
        .Field("hornInput", &CarController::hornInput)
        .Field("keyboardInput", &CarController::keyboardInput)
        .Field("driverObject", &CarController::driverObject)
        .Field("engineOn", &CarController::engineOn)
        .Op("StartEngine", &CarController::StartEngine)
        .Op("StopEngine", &CarController::StopEngine)
        .Op("ToggleEngine", &CarController::ToggleEngine);
}

namespace {
const engine::Registration<CarController> kCarController("CarController");
}

}  // namespace engine
