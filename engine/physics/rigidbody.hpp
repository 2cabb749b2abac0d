#pragma once
// A rigid body: makes its object (and the colliders on it and below it) move under physics.
// Dynamic bodies are moved by gravity, forces and contacts and write their pose back to the
// transform after each physics step; kinematic bodies follow their transform and push dynamic
// ones. Moving a dynamic body's object through its transform teleports the body and keeps its
// velocity. Units: kg, m/s, rad/s, N.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

template <class T>
class TypeBuilder;

namespace physics_detail {
class PhysicsWorld;
struct BodyRecord;
}  // namespace physics_detail

enum class ForceMode {
    Force,           // N, over the step
    Impulse,         // N*s, at once
    Acceleration,    // m/s^2, whatever the mass
    VelocityChange,  // m/s, at once, whatever the mass
};

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    float mass() const { return m_mass; }
    void SetMass(float kg);
    // Linear and angular damping per second (0: none).
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    // Switchable at run time; the switch takes effect at the next physics step or query.
    bool isKinematic() const { return m_isKinematic; }
    void SetKinematic(bool kinematic);
    // A body that never turns under contacts and forces (a walking character).
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);
    // Centre of mass in the object's local space (lower it to keep a car on its wheels).
    Vec3 centerOfMass() const { return m_centerOfMass; }
    void SetCenterOfMass(Vec3 local);

    // World velocity of the centre of mass. A kinematic body reports how far its transform
    // moved over the last step; setting its velocity does nothing.
    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;  // world axis, rad/s
    void SetAngularVelocity(Vec3 velocity);
    Vec3 GetPointVelocity(Vec3 worldPoint) const;
    Vec3 worldCenterOfMass() const;

    // Forces act over the next physics step; dynamic bodies only.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Rigidbody>& type);

  private:
    friend class physics_detail::PhysicsWorld;
    void MarkChanged();

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_freezeRotation = false;
    Vec3 m_centerOfMass{0};
    // Held until the body exists, then applied to it.
    Vec3 m_velocity{0};
    Vec3 m_angularVelocity{0};
    physics_detail::BodyRecord* m_record = nullptr;  // null while not in the physics world
};

}  // namespace engine
