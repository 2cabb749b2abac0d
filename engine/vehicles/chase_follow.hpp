#pragma once
// The chase placement both vehicle cameras use: the camera tracks its target exactly across the
// ground, smooths only its swing round behind it and its height, aims a little above it, and a
// ray cast pulls it in front of walls (easing back out once the way clears). A wall so close
// that the camera would end up inside the vehicle lifts it over the vehicle instead.

#include "engine/core/layer_mask.hpp"

namespace engine {

class Transform;

struct ChaseSettings {
    float distance;           // metres behind the target
    float height;             // metres above the target's origin
    float lookHeight;         // metres above the target's origin the camera aims at
    float positionSmoothing;  // 1/s
    float rotationSmoothing;  // 1/s
    float wallMargin;         // metres kept between the camera and a wall
    LayerMask obstacleMask;
    // Metres from the aim point the camera never comes closer than behind the vehicle (about
    // half its length and a little more); a wall nearer than that lifts the camera instead.
    float minDistance = 0;
};

class ChaseFollow {
  public:
    // Puts `camera` behind `target` after `dt` seconds; `snap` jumps straight to the wanted pose.
    void Place(Transform& camera, const Transform& target, const ChaseSettings& s, float dt,
               bool snap);

  private:
    float m_heading = 0;   // degrees, the yaw the camera looks along
    float m_height = 0;    // metres, the target's height as the camera follows it (smoothed)
    float m_distance = 0;  // metres from the aim point, after walls have pulled it in
    float m_lift = 0;      // 0 behind the vehicle .. 1 as high over it as the camera goes
};

}  // namespace engine
