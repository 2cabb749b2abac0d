/*
 * Keeps a wheel's tuning, inputs and last known state, and turns that state into rpm, a ground hit
 * and a pose for the model. No suspension or tyre force is worked out here: the wheel is added to
 * PhysicsWorld while enabled, and that class, a friend, can reach the private state directly.
 * Tuning setters share one check that keeps the old value when the new one is too low.
 */
#include "engine/physics/wheel_collider.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/physics/detail/physics_world.hpp"

namespace engine {
namespace {

// Keeps a tuning value at or above `least`, with one error line for a bad one.
void SetAtLeast(float& field, float value, float least, const char* what, const WheelCollider& w) {
    // The negated test also refuses NaN, which `value < least` would accept.
    if (!(value >= least)) {
        Log::Error("WheelCollider on '" + w.name() + "': " + what + " must be at least " +
                   std::to_string(least) + "; kept " + std::to_string(field));
        return;
    }
    field = value;
}

}  // namespace

WheelCollider::~WheelCollider() {
    if (m_registered)
        if (auto* physics = physics_detail::PhysicsWorld::Find()) physics->RemoveWheel(*this);
}

void WheelCollider::OnEnable() {
    // Starts fully extended, so that GetWorldPose has a length to work with before the first step.
    m_suspensionLength = m_suspensionDistance;
    physics_detail::PhysicsWorld::Get().AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (auto* physics = physics_detail::PhysicsWorld::Find()) physics->RemoveWheel(*this);
    m_grounded = false;
    // Also drops the collider pointer, which is valid for one frame only.
    m_hit = WheelHit{};
}

void WheelCollider::SetRadius(float metres) {
    SetAtLeast(m_radius, metres, 0.01f, "radius", *this);
}
void WheelCollider::SetMass(float kg) {
    SetAtLeast(m_mass, kg, 1.0f, "mass", *this);
}
void WheelCollider::SetSuspensionDistance(float metres) {
    SetAtLeast(m_suspensionDistance, metres, 0.0f, "suspensionDistance", *this);
}
void WheelCollider::SetSuspensionSpring(float n) {
    SetAtLeast(m_suspensionSpring, n, 0.0f, "suspensionSpring", *this);
}
void WheelCollider::SetSuspensionDamper(float d) {
    SetAtLeast(m_suspensionDamper, d, 0.0f, "suspensionDamper", *this);
}
void WheelCollider::SetForwardFriction(float g) {
    SetAtLeast(m_forwardFriction, g, 0.0f, "forwardFriction", *this);
}
void WheelCollider::SetSidewaysFriction(float g) {
    SetAtLeast(m_sidewaysFriction, g, 0.0f, "sidewaysFriction", *this);
}
void WheelCollider::SetBrakeTorque(float nm) {
    // Negative values and NaN become 0 with no error line, unlike the tuning setters.
    m_brakeTorque = nm > 0 ? nm : 0;
}

void WheelCollider::AdvanceSpinAngle(float dt) {
    // fmod keeps the sign of its input, so rolling backwards needs the turn added below. From 5
    // degrees, a step of -20 gives -15, then 345; from 350, a step of +20 gives 10.
    float a = std::fmod(m_spinAngle + glm::degrees(m_spin * dt), 360.0f);
    if (a < 0) a += 360.0f;
    m_spinAngle = a;
}

float WheelCollider::rpm() const {
    // Radians per second to turns per minute: 10 rad/s is about 95.5 rpm.
    return m_spin * 60.0f / (2.0f * glm::pi<float>());
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // In the air `hit` is left as the caller passed it.
    if (!m_grounded) return false;
    hit = m_hit;
    return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    const Quat own = t.rotation();
    // The suspension length is taken off along the object's own up axis, with no scale applied to
    // it.
    position = t.TransformPoint(m_center) - own * math::kUp * m_suspensionLength;
    // Read from right to left: spin about the axle, then steering, then the object's rotation.
    // With spin and steering swapped, the steering axis would roll round with the wheel.
    rotation =
        own * math::AngleAxis(m_steerAngle, math::kUp) * math::AngleAxis(m_spinAngle, math::kRight);
}

void WheelCollider::Describe(TypeBuilder<WheelCollider>& t) {
    t.Summary("A wheel: a ray with suspension, motor, brake and steering.");
    t.Field("center", &WheelCollider::m_center)
        .Field("radius", &WheelCollider::m_radius)
        .Field("mass", &WheelCollider::m_mass)
        .Field("suspensionDistance", &WheelCollider::m_suspensionDistance)
        .Field("suspensionSpring", &WheelCollider::m_suspensionSpring)
        .Field("suspensionDamper", &WheelCollider::m_suspensionDamper)
        .Field("forwardFriction", &WheelCollider::m_forwardFriction)
        .Field("sidewaysFriction", &WheelCollider::m_sidewaysFriction)
        .Field("motorTorque", &WheelCollider::m_motorTorque)
        .Field("brakeTorque", &WheelCollider::m_brakeTorque)
        .Field("steerAngle", &WheelCollider::m_steerAngle);
}

namespace {
const engine::Registration<WheelCollider> kWheelCollider("WheelCollider");
}  // namespace

}  // namespace engine
