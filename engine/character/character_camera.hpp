#pragma once
// The walking character's follow camera: it trails behind and above the character, swings
// round behind it as it walks and is pulled in front of walls by a ray cast. It sits on the
// camera's own object, switched on and off with the character's group.

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class CharacterController;
template <class T>
class TypeBuilder;

class CharacterCamera : public Behaviour {
  public:
    Ref<CharacterController> target;
    float followDistance = 4.0f;     // metres behind the character
    float followHeight = 2.3f;       // metres above its feet
    float lookHeight = 1.5f;         // metres above its feet the camera aims at
    float positionSmoothing = 8.0f;  // 1/s
    float swingSmoothing = 2.5f;     // 1/s: how quickly it swings round behind a walking character
    float wallMargin = 0.25f;        // metres kept between the camera and a wall
    LayerMask obstacleMask = kDefaultRaycastMask;

    void SnapToTarget();

    void OnEnable() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<CharacterCamera>& t);

  private:
    void Place(float dt, bool snap);

    Vec3 m_focus{0};       // the character's feet as the camera follows them (smoothed)
    float m_heading = 0;   // degrees, the yaw the camera looks along
    float m_distance = 0;  // metres from the aim point, after walls have pulled it in
    bool m_placed = false;
};

}  // namespace engine
