#pragma once
// A jet ski: a Rigidbody that floats on water volumes (trigger colliders tagged "Agua"; the
// surface is the top of the volume; the hull collider sits on this object, so it hears their
// contacts), pushed by a water jet at the stern and steered by turning
// that jet. Out of the water it is a plain body that falls and slides to a stop.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/vehicles/engine_sound.hpp"

namespace engine {

class AudioSource;
class Collider;
class Rigidbody;
class SceneObject;
template <class T>
class TypeBuilder;

class JetSkiController : public Behaviour {
  public:
    Ref<AudioSource> engineSound;  // a looping hum; may be empty
    std::string waterTag = "Agua";

    // ---- hull ---------------------------------------------------------------------------------
    float hullLength = 2.8f;       // metres, bow to stern, centred on the object
    float hullWidth = 1.0f;        // metres
    float draft = 0.22f;           // metres the hull sits below the surface at rest
    float buoyancyDamping = 2.5f;  // 1/s: how fast bobbing dies away
    float planingLift = 0.5f;      // 0..1: how much of the hull rises out at speed

    // ---- drive --------------------------------------------------------------------------------
    float thrust = 2600.0f;        // N at full throttle
    float reverseThrust = 800.0f;  // N
    float topSpeed = 80.0f;        // km/h; the jet stops pushing above it
    float turnRate = 65.0f;        // degrees per second of yaw at full lock, once moving
    float leanAngle = 20.0f;       // degrees the rider leans the hull into a full turn
    float forwardDrag = 0.25f;     // 1/s of the speed along the hull lost in the water
    float sidewaysDrag = 3.5f;     // 1/s of the speed across the hull (the keel's hold)

    // ---- driving inputs, written by game code -------------------------------------------------
    float throttleInput = 0.0f;  // 0..1
    float brakeInput = 0.0f;     // 0..1: reverse jet
    float steerInput = 0.0f;     // -1 (left) .. 1 (right)
    bool keyboardInput = true;   // add the keyboard and the axes to the written inputs
    // The game's object that is active while the player rides; while it is set and inactive the
    // jet ski takes no input. Empty: always ridden.
    Ref<SceneObject> driverObject;

    float speed() const;  // km/h, never negative
    bool inWater() const { return m_waterSeen; }

    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    static void Describe(TypeBuilder<JetSkiController>& t);

  private:
    Rigidbody* Body();
    bool WaterHeightAt(Vec3 point, float& height) const;
    // Buoyancy at the hull's four corners; returns how many are under the surface.
    int Float(Rigidbody& body);
    void Drive(Rigidbody& body, float throttle, float brake, float steer, int submerged);

    Ref<Rigidbody> m_body;
    Ref<Collider> m_water;  // the water volume last touched
    bool m_waterSeen = false;
    bool m_reportedNoBody = false;
    float m_load = 0;
    EngineSound m_sound;
};

}  // namespace engine
