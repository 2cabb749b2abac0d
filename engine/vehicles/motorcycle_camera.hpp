#pragma once
// The riding camera of a motorcycle: a smooth chase view behind the bike that keeps the horizon
// level while the bike leans, pulled in front of walls by a ray cast. Not final: the game
// derives from it to add its own buttons (see docs/vehicles.md).

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/vehicles/chase_follow.hpp"

namespace engine {

class MotorcycleController;
template <class T>
class TypeBuilder;

class MotorcycleCamera : public Behaviour {
  public:
    Ref<MotorcycleController> controller;
    float followDistance = 4.5f;     // metres behind the bike
    float followHeight = 1.7f;       // metres above the bike's origin
    float lookHeight = 0.9f;         // metres above the bike's origin the camera aims at
    float positionSmoothing = 7.0f;  // 1/s
    float rotationSmoothing = 5.0f;  // 1/s
    float wallMargin = 0.3f;         // metres kept between the camera and a wall
    LayerMask obstacleMask = kDefaultRaycastMask;
    // Metres from the aim point the chase never comes closer than: a wall nearer than that lifts
    // the camera over the bike instead.
    float minDistance = 1.8f;

    void SnapToTarget();

    void OnEnable() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<MotorcycleCamera>& t);

  private:
    void Place(float dt, bool snap);

    ChaseFollow m_chase;
    bool m_placed = false;
};

}  // namespace engine
