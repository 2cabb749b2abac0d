#pragma once
// The traffic controller of a group of spawn points (the AIInstantiate objects below it): the
// vehicle templates and their chances, the spawn distances and timings, and the cap on the number
// of traffic vehicles, which it counts every timeToCheck seconds.

#include <string>

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "game/traffic/Vehicles.hpp"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class AIController : public engine::Behaviour {
  public:
    engine::Array<Vehicles> vehiclesToInstantiate;  // at least one entry
    int minDistanceToInstantiate = 0;               // world units; nearer points do not spawn
    int distanceToDestroy = 0;                      // world units; spawning reaches this + 50
    int timeToIntantiate = 0;                       // game seconds between attempts of a point
    int timeToCheck = 0;                            // game seconds between counts
    bool canInstantiate = false;                    // set by the count: under the cap
    int maxVehicles = 0;
    float maxRandon = 0;                    // the sum of the chances, set at the first frame
    engine::Ref<engine::Transform> player;  // the player marker, found at the first frame

    void OnEnable() override;
    void Start() override;

    static void Describe(engine::TypeBuilder<AIController>& t);

  private:
    void BuildSlices();
    void CheckTemplates() const;
    engine::Routine CheckVehicles();
    std::string Owner() const;

    bool m_started = false;
    bool m_counting = false;  // the count routine is alive
};

}  // namespace game
