#pragma once
// The renderer's shader bodies, written within GLSL ES 3.00 so that the desktop's
// "#version 330 core" and a phone's "#version 300 es" header both compile them.

#include <string_view>

namespace engine::gl::shaders {

// Shapes and ribbons: "Standard" (physically based: one sun, sky light, shadows, fog),
// "Unlit/Color" and "Unlit/Texture" chosen by the uShading uniform.
extern const std::string_view kSurfaceVertex;
extern const std::string_view kSurfaceFragment;

// Depth only, into the sun's shadow map.
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;

// uShading values.
inline constexpr int kStandard = 0;
inline constexpr int kUnlitColor = 1;
inline constexpr int kUnlitTexture = 2;

}  // namespace engine::gl::shaders
