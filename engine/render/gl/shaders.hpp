#pragma once
// The renderer's shader bodies, written within GLSL ES 3.00 so that the desktop's
// "#version 330 core" and a phone's "#version 300 es" header both compile them.

#include <string>
#include <string_view>

namespace engine::gl::shaders {

// Meshes, static batches and ribbons, drawn instanced: "Standard" lit once per vertex (one sun,
// sky light, reflections, emission, tone mapped), "Unlit/Color", "Unlit/Texture" and "Water"
// (waves moving its vertices), chosen by the uShading uniform. Each pixel then only picks
// between the lit and the shadowed colour with one lookup of the shadow map, and fogs it.
extern const std::string_view kSurfaceFragment;
extern const std::string_view kSurfaceVertex;
// The lines that go after the platform's header for one variant of kSurfaceFragment: with or
// without the main texture, with or without the shadow lookup. A software rasterizer runs
// both sides of every branch, so what a draw does not need is left out of its program.
std::string SurfaceVariant(bool textured, bool shadowed);
// Static batches whose light is baked (world-space vertices, no instance data): what the
// surface shader does for them, without the work it skips; drawn with kSurfaceFragment.
extern const std::string_view kBakedVertex;

// Depth only, into the sun's shadow map (instanced too).
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;

// The sky behind everything: haze at the horizon, the camera's blue at the zenith.
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;

// A picture put onto the bound target texel for pixel: one triangle over the viewport, each
// pixel reading its texel of uPicture (uOrigin: the viewport's corner on the target).
extern const std::string_view kPictureVertex;
extern const std::string_view kPictureFragment;

// uShading values.
inline constexpr int kStandard = 0;
inline constexpr int kUnlitColor = 1;
inline constexpr int kUnlitTexture = 2;
inline constexpr int kWater = 3;
inline constexpr int kBaked = 4;  // static batches: the light is in the vertices

// Vertex attribute locations: the mesh's, then the instance's (model matrix columns, normal
// matrix columns, colour).
inline constexpr int kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;
inline constexpr int kModel = 4, kNormalMatrix = 8, kTint = 11;

}  // namespace engine::gl::shaders
