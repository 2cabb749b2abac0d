#pragma once
// Draws what the world's render data describes: every enabled camera on an active object in
// rising depth, each into its viewport rectangle, with the mesh renderers and line renderers on
// the layers it sees; "Standard" materials lit by one sun (with cascaded shadows) and the sky,
// unlit ones flat, a sky and fog behind. The frame is worked out by a FramePlanner (no GL) and
// carried out here. The current quality level sets the resolution scale, smooth edges, the
// shadows and the draw distance. Its header names no GL type.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class World;
struct FramePlan;
}  // namespace engine

namespace engine::gl {

// What the last Draw did, for tests and the frame-time overlay.
struct RenderStats {
    int cameras = 0;  // cameras drawn
    int meshes = 0;   // mesh renderer draws, summed over cameras
    int ribbons = 0;  // line renderer draws, summed over cameras
    int shadowCasters = 0;
    int drawCalls = 0;    // every draw of the frame, shadow passes included
    int triangles = 0;    // every triangle those draws sent
    int targetWidth = 0;  // pixels the 3D view was drawn at (resolution scale applied)
    int targetHeight = 0;
};

class GlRenderer {
  public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Makes the shaders and meshes in the current GL context. `shaderHeader` is the platform's
    // #version line (and precisions). False with `error` set.
    bool Init(std::string_view shaderHeader, std::string& error);
    // Where texture image paths start (the project folder).
    void SetImageRoot(const std::filesystem::path& root);

    // Draws the world into the default framebuffer of `width` x `height` pixels: Plan, then
    // Render.
    void Draw(World& world, int width, int height);
    // Works out the frame (no GL), then carries it out.
    void Plan(World& world, int width, int height);
    void Render();
    // Sends what was drawn to the GL's workers without waiting for them.
    void HandOver();
    // A software rasterizer: its swap waits for every pixel, so work done before it overlaps.
    bool software() const;
    const RenderStats& stats() const;
    // What the last Draw worked out (engine/render/frame_plan.hpp).
    const FramePlan& plan() const;

    // Lets go of what the next frames can make again (memory is short): the GL textures of
    // texture assets and the meshes (models, static batches, ribbons).
    void DropCaches();
    // GL textures held for texture assets.
    std::size_t cachedTextures() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine::gl
