#pragma once
// The riding camera of a motorcycle: a smooth chase view behind the bike that keeps the horizon
// level while the bike leans, pulled in front of walls by a ray cast. Not final: the game
// derives from it to add its own buttons (see docs/vehicles.md).

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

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

    void SnapToTarget();

    void OnEnable() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<MotorcycleCamera>& t);

  private:
    void Place(float dt, bool snap);

    float m_heading = 0;   // degrees, the yaw the camera looks along
    float m_height = 0;    // metres, the bike's height as the camera follows it (smoothed)
    float m_distance = 0;  // metres from the aim point, after walls have pulled it in
    bool m_placed = false;
};

}  // namespace engine
