#pragma once
// A drivable car: a Rigidbody on four WheelColliders, with an automatic gearbox, steering that
// eases with speed, engine braking, a hand brake, fuel in litres and engine and horn sounds. Game
// code writes the driving inputs (on-screen pedals give 0 to 1); with keyboardInput on, the
// keyboard and gamepad axes are added to them at every physics step.

#include <span>

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/vehicles/engine_sound.hpp"

namespace engine {

class AudioSource;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;
class WheelCollider;
template <class T>
class TypeBuilder;

// Which wheels the engine turns.
enum class DriveWheels { Front, Rear, All };
std::span<const EnumEntry> EnumEntriesOf(DriveWheels);

class CarController : public Behaviour {
  public:
    // ---- wiring (scene data) ------------------------------------------------------------------
    Ref<WheelCollider> wheelFrontLeft, wheelFrontRight, wheelRearLeft, wheelRearRight;
    // Wheel models, put on their wheels' poses every frame; each may be empty.
    Ref<Transform> modelFrontLeft, modelFrontRight, modelRearLeft, modelRearRight;
    Ref<AudioSource> engineSound;  // a looping hum; its volume follows revs and load; may be empty
    Ref<AudioSource> hornSound;    // may be empty
    Ref<AudioSource> startSound;   // played by StartEngine; may be empty

    // ---- engine and gearbox -----------------------------------------------------------------
    DriveWheels drive = DriveWheels::Rear;
    float maxEngineTorque = 260.0f;  // N*m at the crank, at peakTorqueRpm
    float peakTorqueRpm = 4200.0f;
    float idleRpm = 850.0f;
    float maxRpm = 6800.0f;  // the limiter
    float shiftUpRpm = 6200.0f;
    float shiftDownRpm = 2600.0f;
    float shiftTime = 0.2f;  // seconds without drive while a gear changes
    Array<float> gearRatios{3.4f, 2.1f, 1.5f, 1.15f, 0.92f};
    float reverseRatio = 3.3f;
    float finalDrive = 3.6f;
    float topSpeed = 190.0f;        // km/h; the engine stops pulling above it
    float reverseTopSpeed = 35.0f;  // km/h
    // N*m at the crank that the engine holds back with the throttle shut, at maxRpm (about a
    // third of it near idle); through the gears it slows a coasting car like a real one.
    float engineBrakeTorque = 45.0f;
    float airDrag = 0.42f;   // N per (m/s)^2 of speed: 0.5 * air density * Cd * area
    float downforce = 0.6f;  // N per (m/s)^2, pressing the car onto its wheels

    // ---- brakes --------------------------------------------------------------------------------
    float maxBrakeTorque = 2600.0f;   // N*m per wheel at full brake
    float frontBrakeShare = 0.6f;     // 0..1 of the braking on the front axle
    float handBrakeTorque = 3500.0f;  // N*m on each rear wheel
    float handBrakeGrip = 0.45f;      // rear sideways grip while the hand brake is on, 0..1

    // ---- steering and chassis -----------------------------------------------------------------
    float maxSteerAngle = 34.0f;       // degrees, at walking pace
    float highSpeedSteerAngle = 7.0f;  // degrees, at highSpeedSteerAt and above
    float highSpeedSteerAt = 140.0f;   // km/h
    // At speed the front wheels turn only as far as the tyres can hold the turn: a full input
    // corners at this many g instead of sliding or spinning the car.
    float cornerGrip = 0.85f;
    float steerSpeed = 140.0f;  // degrees per second the front wheels turn, at walking pace
    float antiRoll = 9000.0f;   // N per metre of travel difference across an axle
    // On: the engine never asks a tyre for more than it can pass on, so the car pulls away
    // without spinning its wheels.
    bool tractionControl = true;

    // ---- fuel ---------------------------------------------------------------------------------
    float fuel = 62.0f;          // litres in the tank
    float fuelCapacity = 62.0f;  // litres
    // On: the engine burns fuel, and fuel is kept within 0..fuelCapacity at every physics step.
    bool consumeFuel = true;
    float idleFuelRate = 0.9f;       // litres per hour with the engine idling
    float fullLoadFuelRate = 32.0f;  // litres per hour at full throttle near maxRpm

    // ---- driving inputs, written by game code -------------------------------------------------
    float throttleInput = 0.0f;  // 0..1
    float brakeInput = 0.0f;     // 0..1; held at a standstill, it drives the car backwards
    float steerInput = 0.0f;     // -1 (left) .. 1 (right)
    bool handBrake = false;
    bool hornInput = false;
    // On: add the keyboard (W/S/A/D or the arrows, Space for the hand brake, H for the horn) and
    // the "Horizontal"/"Vertical" axes to the written inputs at every physics step.
    bool keyboardInput = true;
    // The game's driving-side object of this car. While it is set, the car takes input only
    // while that object is active (the player is at the wheel); otherwise it stands parked on its
    // hand brake. Empty: always driven.
    Ref<SceneObject> driverObject;
    bool engineOn = true;  // off: no drive, no fuel burnt, no engine sound

    // ---- state --------------------------------------------------------------------------------
    float speed() const;         // km/h along the ground, never negative
    float forwardSpeed() const;  // km/h along the car's heading; negative when rolling back
    float engineRpm() const { return m_rpm; }
    int gear() const { return m_gear; }          // 1.. forward, -1 reverse
    float engineLoad() const { return m_load; }  // 0..1, how hard the engine is working
    bool outOfFuel() const { return consumeFuel && fuel <= 0.0f; }
    bool isDriven() const;  // see driverObject

    // ---- operations ---------------------------------------------------------------------------
    void StartEngine();
    void StopEngine();
    void ToggleEngine();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    // A fuel station fills the tank from its own contact hook; these bring the amount back
    // within the capacity as soon as the car hears the contact too.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    static void Describe(TypeBuilder<CarController>& t);

  private:
    struct Inputs {
        float throttle = 0, brake = 0, steer = 0;
        bool handBrake = false, horn = false;
    };
    Inputs GatherInputs() const;
    void KeepFuelInRange();
    Rigidbody* Body();
    void StepGearbox(float forwardMs, float drivePedal, float dt);
    float EngineTorqueAt(float rpm) const;
    float SteerLimit(float kmh, float wheelbase) const;
    void Steer(float steer, float kmh, float dt);
    float CorneringShare(const Rigidbody& body) const;
    void Drive(float drivePedal, float brakePedal, bool handBrakeOn, float kmh);
    void ApplyAntiRoll(Rigidbody& body, WheelCollider* left, WheelCollider* right);
    void ApplyAir(Rigidbody& body);
    void BurnFuel(float dt);
    void UpdateHorn();
    void SetRearGrip(bool handBrakeOn);
    void ParkWheels();

    Ref<Rigidbody> m_body;
    float m_rpm = 0;
    int m_gear = 1;
    float m_load = 0;
    float m_shiftTimer = 0;  // s left of the gear change under way
    float m_steerAngle = 0;  // degrees, the front wheels now
    bool m_reversing = false;
    bool m_horn = false;
    bool m_handBrakeOn = false;
    bool m_reportedNoBody = false;
    float m_rearGrip = 1.0f;  // the rear wheels' sideways grip as the scene set it
    EngineSound m_sound;
};

}  // namespace engine
