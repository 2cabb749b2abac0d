#pragma once
// A traffic vehicle that drives itself towards its waypoint (LookAt), brakes for what its sensors
// see, hands itself to physics for 20 s when hit, and removes itself when far from the player.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics/physics.hpp"

namespace engine {
class AudioSource;
class Rigidbody;
class Transform;
struct Collision;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class AIVehicle : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> LookAt;  // the waypoint driven towards; may be empty
    int distanceToDestroy = 0;              // world units
    int maxVelocity = 0;                    // km/h, cruising speed, above 0
    engine::Ref<engine::Transform> sensorStartPosition;  // sensor origin; carries the horn
    engine::LayerMask ObjstacleLayer;                    // what the sensors see
    engine::Array<engine::Ref<engine::Transform>> wheels;
    engine::LayerMask mask;  // kept for the scene data; nothing reads it

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(engine::Collision& collision) override;

    // The periodic check, run by name every 5 seconds: the horn, then removal when far.
    void CheckDistance();

    // What the vehicle is doing now (tools and tests).
    int currentVelocity() const { return velocity; }  // km/h
    int targetVelocity() const { return nextVelocity; }
    bool isFailed() const { return failed; }
    float sensorLength() const { return length; }
    float turnRate() const { return rotationDamping; }

    static void Describe(engine::TypeBuilder<AIVehicle>& t);

  private:
    void MoveVehicle(engine::Transform& self, float dt);
    void Sensors(const engine::Transform& self);
    void Rotation(engine::Transform& self, float dt);
    engine::Routine Broken();

    int velocity = 0;      // km/h, whole
    int nextVelocity = 0;  // km/h: maxVelocity while the way is clear, 0 while blocked
    engine::Ref<engine::Transform> player;
    bool failed = false;        // hit, and moved by physics until the recovery
    float rotationDamping = 0;  // turn rate
    float length = 0;           // sensor range, world units
    engine::Ref<engine::AudioSource> hornSound;
    engine::Vec3 novaPosicao{0};  // working value of the ground snap
    // The scenery around the ground ray and the sensor box, so that a vehicle on a clear road
    // does not search it every frame (the answers are the same).
    engine::SceneryMemory m_groundMemory;
    engine::SceneryMemory m_sensorMemory;

    engine::Ref<engine::Rigidbody> m_body;
    engine::Ref<engine::AudioSource> m_engineSound;  // the running sound on the vehicle itself
    bool m_recovering = false;                       // the recovery routine is alive
};

}  // namespace game
