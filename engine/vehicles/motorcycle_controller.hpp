#pragma once
// A drivable motorcycle: a Rigidbody on two WheelColliders, held upright by a balance torque
// that leans it into turns as a rider would. Boost (shiftInput) gives extra power that lifts
// the front wheel into a wheelie. The control flag locks every driving input while it is off
// (the engine switch uses it).

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class AudioSource;
class Rigidbody;
class Transform;
class WheelCollider;
template <class T>
class TypeBuilder;

class MotorcycleController : public Behaviour {
  public:
    // ---- wiring (scene data) ------------------------------------------------------------------
    Ref<WheelCollider> frontWheel, rearWheel;
    Ref<Transform> frontWheelModel, rearWheelModel;  // may be empty
    Ref<AudioSource> engineSound;                    // a looping hum; may be empty
    Ref<AudioSource> hornSound;                      // may be empty

    // ---- tuning -------------------------------------------------------------------------------
    float maxMotorTorque = 520.0f;     // N*m on the rear wheel at full throttle
    float boostTorque = 380.0f;        // N*m added while boosting
    float topSpeed = 150.0f;           // km/h; the engine stops pulling above it
    float boostTopSpeed = 175.0f;      // km/h while boosting
    float reverseTopSpeed = 8.0f;      // km/h, pushed back by the rider's feet
    float maxBrakeTorque = 1100.0f;    // N*m per wheel at full brake
    float maxSteerAngle = 30.0f;       // degrees, at walking pace
    float highSpeedSteerAngle = 4.0f;  // degrees, at highSpeedSteerAt and above
    float highSpeedSteerAt = 110.0f;   // km/h
    float steerSpeed = 120.0f;         // degrees per second the bars turn
    float maxLeanAngle = 42.0f;        // degrees
    float balanceStiffness = 9.0f;     // 1/s^2 per radian of lean error, times the body's inertia
    float balanceDamping = 5.0f;       // 1/s
    float wheelieAngle = 28.0f;        // degrees: boost lifts the nose up to this pitch
    float wheelieLift = 7.0f;          // 1/s^2 per radian: how eagerly boost raises the nose
    float airDrag = 0.3f;              // N per (m/s)^2

    // ---- driving inputs, written by game code -------------------------------------------------
    float throttleInput = 0.0f;  // 0..1
    float brakeInput = 0.0f;     // 0..1; held at a standstill, it rolls the bike back slowly
    float steerInput = 0.0f;     // -1 (left) .. 1 (right)
    bool hornInput = false;
    // Off: no throttle, brake or steering input reaches the bike (the engine is off).
    bool controlEnabled = true;
    // Boost: extra power that lifts the front wheel. Under keyboard control the shift keys set
    // it at every physics step; under touch control (keyboardInput off) it keeps what was set.
    bool shiftInput = false;
    // On: add the keyboard and the "Horizontal"/"Vertical" axes to the written inputs, and read
    // shiftInput from the shift keys.
    bool keyboardInput = true;

    // ---- state --------------------------------------------------------------------------------
    // The body's speed in m/s times 2.7, never negative (the game's speed readout).
    float speedValue() const;
    float speed() const;                        // km/h, never negative
    float leanAngle() const { return m_lean; }  // degrees, positive leaning right
    bool isWheelie() const;  // the rear wheel on the ground, the front one lifted

    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

    static void Describe(TypeBuilder<MotorcycleController>& t);

  private:
    void Balance(float kmh, float steerDegrees, float dt);
    void UpdateSounds(bool horn, float throttle);

    Rigidbody* m_body = nullptr;
    float m_steerAngle = 0;  // degrees, the bars now
    float m_lean = 0;        // degrees, measured
    float m_rpmShare = 0;    // 0..1, for the engine sound
    bool m_horn = false;
};

}  // namespace engine
