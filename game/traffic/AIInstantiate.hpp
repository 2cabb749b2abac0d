#pragma once
// A traffic spawn point: a trigger volume below an AIController that copies one of the
// controller's templates every timeToIntantiate seconds while it is clear and the player is at
// a middle distance.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Collider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class AIController;

class AIInstantiate : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> nextWaypoint;  // the first waypoint of every vehicle made here

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

    // One spawn attempt (what the spawn routine does after each wait): skipped while blocked,
    // over the cap, or with the player too near or too far; otherwise draws r and spawns.
    void TrySpawn();
    // The last step of an attempt with the draw given: copies the template of every entry whose
    // slice holds r strictly (at most one with slices built from chances of 0 or more).
    void SpawnFor(float r);
    // The distance window: strictly beyond minDistanceToInstantiate and strictly within
    // distanceToDestroy + 50.
    bool InSpawnRange(float distance) const;

    // Colliders inside the volume; never below 0.
    int colliderCount() const { return currentColliders; }
    AIController* controllerFound() const { return controller.get(); }

    static void Describe(engine::TypeBuilder<AIInstantiate>& t);

  private:
    engine::Routine InstantiateVehicle();
    void ForgetGoneColliders();
    // Who is inside, from the physics' own contacts of the point's volume.
    void CountWhatIsInside();

    engine::Ref<AIController> controller;  // found at the first frame
    int currentColliders = 0;
    // Who is inside: a collider removed or switched off inside the volume never reports that it
    // left, so it is let go at the next attempt instead of blocking the point for good.
    std::vector<engine::Ref<engine::Collider>> m_inside;
    std::vector<engine::Collider*> m_volumes, m_touching;  // reused by CountWhatIsInside
    bool m_started = false;
    bool m_spawning = false;  // the spawn routine is alive
};

}  // namespace game
