#pragma once
// The walking character's follow camera: it trails behind and above the character, orbits
// round it under the player's look input (a drag over the free screen, a gamepad's right
// stick), swings round behind it as it walks straight away, and is pulled in front of walls by
// a ray cast. It sits on the camera's own object, switched on and off with the character's group.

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
    // On: the look drag (Input::GetLookDrag) and the "Look Horizontal" / "Look Vertical" axes
    // turn the camera round the character and up and down.
    bool lookInput = true;
    float dragDegrees = 0.25f;    // degrees turned per interface unit dragged
    float stickDegrees = 120.0f;  // degrees per second at a full stick
    float minPitch = -5.0f;       // degrees the camera may sit below the aim point's level...
    float maxPitch = 60.0f;       // ...and above it
    // Seconds after a look input before the camera swings behind a walking character again.
    float swingDelay = 2.0f;

    float heading() const { return m_heading; }  // degrees, the yaw the camera looks along
    float pitch() const { return m_pitch; }      // degrees above the aim point's level

    void SnapToTarget();

    void OnEnable() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<CharacterCamera>& t);

  private:
    void Place(float dt, bool snap);
    // Turns the camera by the player's look input; true when there was some.
    bool Look(float dt);
    float OpenHeading(Vec3 feet, float facingYaw, float pitchDegrees) const;

    Vec3 m_focus{0};           // the character's feet as the camera follows them (smoothed)
    float m_heading = 0;       // degrees, the yaw the camera looks along
    float m_pitch = 0;         // degrees, the camera's height over the aim point as an angle
    float m_distance = 0;      // metres from the aim point, after walls have pulled it in
    float m_sinceLook = 1e9f;  // seconds since the last look input
    bool m_placed = false;
};

}  // namespace engine
