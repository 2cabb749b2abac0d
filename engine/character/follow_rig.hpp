#pragma once
// What the follow cameras (the character's, the car's, the motorcycle's) share: frame-rate
// independent smoothing, angle blending, and the ray cast that keeps a camera in front of walls.

#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"

namespace engine {

class SceneObject;

namespace follow {

// math::Approach as the cameras read their smoothing rates: a rate of 0 (or below) follows at
// once (1); 0..1.
float Approach(float rate, float dt);
// Blends two angles in degrees the short way round.
float BlendAngle(float fromDegrees, float toDegrees, float t);
// Yaw in degrees of a direction, from +Z towards +X; `fallback` for a vertical direction.
float YawOf(Vec3 direction, float fallback);
// Unit direction on the ground plane for a yaw in degrees.
Vec3 YawDirection(float degrees);

// How far (metres) a camera can stand from `from` along `direction` (unit), up to `wanted`,
// before a wall, minus `margin`. Colliders of `ignore` and its children and colliders on moving
// bodies (cars, the character) do not count.
float ClearDistance(Vec3 from, Vec3 direction, float wanted, float margin, LayerMask mask,
                    const SceneObject* ignore);

// Whether anything solid on `mask` (vehicles included) lies between `from` and `from +
// direction * length`; colliders of `ignore` and its children do not count.
bool ViewBlocked(Vec3 from, Vec3 direction, float length, LayerMask mask,
                 const SceneObject* ignore);

// Keeps the camera distance in front of walls: it jumps in at once when a wall comes between and
// eases back out at `rate` (1/s) when the way clears. Returns the distance to use now.
float PullIn(float current, float clear, float wanted, float rate, float dt);

}  // namespace follow
}  // namespace engine
