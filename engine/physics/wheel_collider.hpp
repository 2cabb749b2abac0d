#pragma once
// A wheel of a vehicle: one ray per physics step along the suspension, a spring-damper that
// carries the body, and tyre friction that drives, brakes and steers it. It sits on an object
// below the vehicle's Rigidbody; the suspension hangs down that object's -Y axis from `center`,
// and +Z of that object is the wheel's rolling direction. Units: m, N/m, N*s/m, N*m, degrees.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Collider;
template <class T>
class TypeBuilder;

namespace physics_detail {
class PhysicsWorld;
struct BodyRecord;
}  // namespace physics_detail

// The ground under a wheel at the last physics step.
struct WheelHit {
    Vec3 point{0};
    Vec3 normal{0};
    Collider* collider = nullptr;  // valid for this frame
    float force = 0;               // suspension force, N
    float forwardSlip = 0;         // ground speed minus wheel rim speed along the tyre, m/s
    float sidewaysSlip = 0;        // ground speed across the tyre, m/s
};

class WheelCollider : public Behaviour {
  public:
    ~WheelCollider() override;

    Vec3 center() const { return m_center; }
    void SetCenter(Vec3 local) { m_center = local; }
    float radius() const { return m_radius; }
    void SetRadius(float metres);
    float mass() const { return m_mass; }  // of the wheel itself, for its spin
    void SetMass(float kg);
    // Travel from fully compressed (wheel centre at `center`) to fully extended.
    float suspensionDistance() const { return m_suspensionDistance; }
    void SetSuspensionDistance(float metres);
    float suspensionSpring() const { return m_suspensionSpring; }  // N/m of compression
    void SetSuspensionSpring(float newtonsPerMetre);
    float suspensionDamper() const { return m_suspensionDamper; }  // N per m/s
    void SetSuspensionDamper(float damper);
    // Tyre grip: the largest force along / across the tyre as a multiple of its load.
    float forwardFriction() const { return m_forwardFriction; }
    void SetForwardFriction(float grip);
    float sidewaysFriction() const { return m_sidewaysFriction; }
    void SetSidewaysFriction(float grip);

    // Inputs, read at every physics step. Positive motor torque drives forward; positive steer
    // turns towards the right.
    float motorTorque() const { return m_motorTorque; }
    void SetMotorTorque(float newtonMetres) { m_motorTorque = newtonMetres; }
    float brakeTorque() const { return m_brakeTorque; }
    void SetBrakeTorque(float newtonMetres);
    float steerAngle() const { return m_steerAngle; }
    void SetSteerAngle(float degrees) { m_steerAngle = degrees; }

    // State after the last physics step.
    bool isGrounded() const { return m_grounded; }
    float rpm() const;
    // Distance from `center` down to the wheel centre (0 .. suspensionDistance).
    float suspensionLength() const { return m_suspensionLength; }
    bool GetGroundHit(WheelHit& hit) const;
    // Where the wheel model belongs: centre on the suspension, turned by steering and spin.
    void GetWorldPose(Vec3& position, Quat& rotation) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<WheelCollider>& type);

  private:
    friend class physics_detail::PhysicsWorld;
    // Turns the wheel model by the current spin over `dt` seconds.
    void AdvanceSpinAngle(float dt);

    Vec3 m_center{0};
    float m_radius = 0.4f;
    float m_mass = 20.0f;
    float m_suspensionDistance = 0.3f;
    float m_suspensionSpring = 35000.0f;
    float m_suspensionDamper = 4500.0f;
    float m_forwardFriction = 1.0f;
    float m_sidewaysFriction = 1.0f;
    float m_motorTorque = 0;
    float m_brakeTorque = 0;
    float m_steerAngle = 0;

    bool m_grounded = false;
    bool m_registered = false;
    float m_suspensionLength = 0.3f;
    float m_spin = 0;       // rad/s about the axle
    float m_spinAngle = 0;  // degrees, kept within one turn
    WheelHit m_hit;
    bool m_reportedNoBody = false;
};

}  // namespace engine
