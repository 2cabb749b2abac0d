#pragma once
// A drivable motorcycle: a Rigidbody on two WheelColliders that never falls over; the rider and
// model (leanRoot) lean into turns as far as the turn needs. Boost (shiftInput) gives extra power
// that lifts the front wheel into a wheelie. The control flag locks every driving input while it is
// off (the engine switch uses it).

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/vehicles/engine_sound.hpp"

namespace engine {

class AudioSource;
class Rigidbody;
class SceneObject;
class Transform;
class WheelCollider;
template <class T>
class TypeBuilder;

class MotorcycleController : public Behaviour {
  public:
    // ---- wiring (scene data) ------------------------------------------------------------------
    Ref<WheelCollider> frontWheel, rearWheel;
    Ref<Transform> frontWheelModel, rearWheelModel;  // may be empty
    // The model and rider, leaned into turns every frame about its forward axis (its origin on
    // the tyres' contact line); may be empty. The body itself stays upright.
    Ref<Transform> leanRoot;
    Ref<AudioSource> engineSound;  // a looping hum; may be empty
    Ref<AudioSource> hornSound;    // may be empty

    // ---- tuning -------------------------------------------------------------------------------
    float maxMotorTorque = 520.0f;   // N*m on the rear wheel at full throttle
    float boostTorque = 380.0f;      // N*m added while boosting
    float topSpeed = 150.0f;         // km/h; the engine stops pulling above it
    float boostTopSpeed = 175.0f;    // km/h while boosting
    float reverseTopSpeed = 8.0f;    // km/h, pushed back by the rider's feet
    float maxBrakeTorque = 1100.0f;  // N*m per wheel at full brake
    float maxSteerAngle = 30.0f;     // degrees, at walking pace
    // Sideways grip the steering may ask of the tyres at speed, in g: full steer at speed
    // carves a turn this tight and no tighter.
    float cornerGrip = 0.85f;
    float steerSpeed = 120.0f;   // degrees per second the bars turn
    float maxLeanAngle = 42.0f;  // degrees
    float leanSpeed = 6.0f;      // 1/s: how quickly the rider settles into the lean a turn needs
    float wheelieAngle = 28.0f;  // degrees: boost lifts the nose up to this pitch
    float wheelieLift = 4.0f;    // 1/s: nose-up rate per radian short of wheelieAngle
    // Metres above the tyres' contact line where the body's centre of mass is put. At 0 the
    // tyres' forces cannot tip the bike over, so the balance alone decides its lean and pitch.
    float centerOfMassHeight = 0.0f;
    float airDrag = 0.3f;  // N per (m/s)^2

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
    // The game's driving-side object of this bike. While it is set, the bike takes input only
    // while that object is active; otherwise it stands with its brakes on. Empty: always ridden.
    Ref<SceneObject> driverObject;

    // ---- state --------------------------------------------------------------------------------
    // The body's speed in m/s times 2.7, never negative (the game's speed readout).
    float speedValue() const;
    float speed() const;                        // km/h, never negative
    float leanAngle() const { return m_lean; }  // degrees the rider leans, positive to the right
    bool isWheelie() const;
    bool isDriven()
        const;  // see driverObject  // the rear wheel on the ground, the front one lifted

    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

    static void Describe(TypeBuilder<MotorcycleController>& t);

  private:
    Rigidbody* Body();
    void PlaceCenterOfMass(Rigidbody& body);
    void Balance(Rigidbody& body, float kmh, bool boosting);
    float Wheelbase() const;  // metres between the wheel mounts

    Ref<Rigidbody> m_body;
    float m_steerAngle = 0;  // degrees, the bars now
    float m_lean = 0;        // degrees, the rider's lean now
    float m_revs = 0;        // 0..1, for the engine note
    float m_load = 0;        // 0..1
    bool m_reversing = false;
    bool m_horn = false;
    bool m_reportedNoBody = false;
    bool m_comPlaced = false;
    float m_placedComFor = 0;  // the centerOfMassHeight the body was given
    Ref<Transform> m_leanRootFor;
    Quat m_leanRootRest = math::Identity();  // leanRoot's own rotation, before any lean
    EngineSound m_sound;
};

}  // namespace engine
