#pragma once
// The one sun and sky of the game, and the light they give a surface, the same sums the
// "Standard" shader does per vertex: static batches bake it into their vertices on the CPU.

#include "engine/core/math.hpp"

namespace engine {

// In linear light. The sun stands high behind the usual camera's left shoulder, so the faces a
// camera looks at are lit and shadows fall away from it.
struct Sunlight {
    Vec3 toSun = glm::normalize(Vec3{-0.45f, 0.8f, -0.4f});
    Vec3 sunColor = Vec3{1.0f, 0.95f, 0.86f} * 2.6f;
    Vec3 skyColor{0.42f, 0.52f, 0.70f};     // light from above
    Vec3 groundColor{0.24f, 0.21f, 0.17f};  // light bounced from below
};

// A surface's display colours in the sun and in shadow, without the highlights that depend on
// where it is seen from (those the shader adds for moving things).
struct SurfaceLight {
    Vec3 lit{0}, shaded{0};
};
SurfaceLight LightSurface(const Sunlight& sun, Vec3 albedo, float metallic, float glossiness,
                          Vec3 emission, Vec3 normal);

// The tone curve and the display's gamma, as the shader applies them.
Vec3 ToDisplay(Vec3 linear);

}  // namespace engine
