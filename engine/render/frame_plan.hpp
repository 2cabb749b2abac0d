#pragma once
// A frame worked out without a GPU: which cameras draw, into which rectangles, with which
// matrices, sky and fog; the sun's shadow cascades and what casts into each; every view's draw
// list, culled by its view volume and the draw distance, static scenery taken from the static
// batches and the other renderers grouped into instanced draws. The GL renderer carries a plan
// out; benchmarks and tests make one with no GL context at all.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/quality.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/ribbon.hpp"
#include "engine/render/sunlight.hpp"
#include "engine/render/view_math.hpp"

namespace engine {

class Camera;
class LineRenderer;
class World;

// A rectangle of a render target in pixels, origin bottom left (as GL counts).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct ViewPlan {
    const Camera* camera = nullptr;
    PixelRect viewport;
    Mat4 view{1}, projection{1}, viewProjection{1};
    Vec3 eye{0};
    Vec3 forward{0, 0, 1};
    bool orthographic = false;
    float farLimit = 0;  // world units drawn from the eye (orthographic views: no limit)
    Color clearColor;    // the camera's, as shown on screen
    // Perspective views of cameras that ask for it draw a sky behind everything, from the
    // horizon's haze to the zenith; every perspective view fogs the distance into the horizon's
    // colour (the clear colour without a sky). Display colours.
    bool sky = false;
    Vec3 zenithColor{0}, horizonColor{0};
    Vec2 fogRange{0};  // from and to (world units); to 0: no fog
    DrawList list;
    // False when the picture drawn for the frame before still serves (its list is then
    // empty): a map seen from above, drawn straight onto the window, is drawn every other
    // frame and shown from the renderer's copy between.
    bool redrawn = true;
};

inline constexpr int kShadowCascades = 2;

// A cascade's square stays put in the world while the camera moves inside it, so the static
// scenery's depth in it is drawn once and kept: each frame the renderer brings the kept depth
// back and draws only the moving casters onto it.
struct ShadowCascade {
    LightSpace light;
    float from = 0, to = 0;  // view distances it covers
    DrawList casters;        // the moving casters (and ribbons): drawn every frame
    DrawList staticCasters;  // the static batches: drawn only when `redrawn`
    // False when the static depth kept from an earlier frame still serves: the square has not
    // moved, nor has the static scenery, the sun or the map changed since it was drawn.
    bool redrawn = true;
    int staticRenderers = 0;  // static renderers whose depth the kept part holds
};

struct ShadowPlan {
    bool on = false;
    int cascadeSize = 0;  // texels a side of each cascade; the map holds them side by side
    ShadowCascade cascades[kShadowCascades];
};

struct FramePlan {
    int width = 0, height = 0;              // the window, pixels
    int targetWidth = 0, targetHeight = 0;  // the 3D view (the resolution scale applied)
    int msaa = 0;                           // samples per pixel of the 3D view; 0: one
    Color emptyColor;                       // what no camera covers
    Sunlight sun;
    ShadowPlan shadows;
    std::vector<ViewPlan> views;  // in drawing order; only the first viewCount are this frame's
    int viewCount = 0;

    int drawCalls() const;  // the views' draws, the shadow cascades' and the skies'
    int triangles() const;
};

class FramePlanner {
  public:
    // Works out the frame of `world` for a window of `width` x `height` pixels at the current
    // quality level. Reuses `out`'s buffers: once warm, a frame allocates nothing.
    void Plan(World& world, int width, int height, FramePlan& out);

  private:
    struct Item {
        const Mesh* mesh;
        const std::shared_ptr<Mesh>* owner;
        const Material* material;
        int look;  // materials that draw alike but for their colour share a look
        DrawInstance instance;
        float distance;
        bool twoSided, receiveShadows, streamed;
        bool shadowed;  // receives shadows and lies where a cascade reaches
    };

    void PlanView(World& world, const Camera& camera, const QualityLevel& q, FramePlan& frame,
                  ViewPlan& view, bool direct);
    // Whether a map view may show last frame's picture instead of being drawn again.
    bool KeepMap(const ViewPlan& view, bool directToWindow);
    void PlanShadows(World& world, const Camera& main, const QualityLevel& q, FramePlan& frame);
    // Fills `cascade`'s lists (the static one only when it is redrawn).
    void CollectCasters(World& world, const Camera& main, ShadowCascade& cascade);
    // What Collect gathers: everything, or only the static batches or only the rest.
    enum class Part { All, Static, Moving };
    // Fills `out` with what the layers of `mask` show through `viewProjection`, renderers
    // beyond `farLimit` from `eye` left out. `casters`: shadow casters only, by mesh alone.
    // `pixelsPerUnit`: how many pixels (texels) a unit spans, at one unit from the eye when
    // `byDistance`; renderers smaller than a pixel or two are left out.
    void Collect(World& world, uint32_t mask, const Mat4& viewProjection, Vec3 eye, Vec3 forward,
                 float farLimit, bool casters, const RibbonView& ribbonView, float pixelsPerUnit,
                 bool byDistance, DrawList& out, Part part = Part::All);
    void Group(std::vector<Item>& items, DrawList& out, std::vector<DrawCommand>& commands);
    int LookOf(const Material& m);
    const Mesh* Ribbon(const RibbonView& view, const LineRenderer& line);

    std::vector<Camera*> m_cameras;
    std::vector<Item> m_opaque, m_seeThrough;
    std::vector<const Material*> m_looks;  // one material of each look met this frame
    std::vector<std::pair<const Material*, int>> m_lookOf;  // each material met, its look
    RibbonBuffers m_ribbon;
    std::vector<std::unique_ptr<Mesh>> m_ribbons;  // one per ribbon drawn, reused
    std::size_t m_ribbonsUsed = 0;
    // The map views drawn last frame (camera and size), so the next frame can show them again.
    struct KeptMap {
        const Camera* camera = nullptr;
        int width = 0, height = 0;  // of the picture drawn last (0: none to show again)
    };
    std::vector<KeptMap> m_maps;
    // Each cascade's square as its static depth was last drawn, into which plan, so that later
    // frames can keep it.
    struct KeptCascade {
        const FramePlan* plan = nullptr;
        Vec3 centre{0}, toSun{0};
        float radius = 0;  // of the square
        int size = 0;
        uint32_t mask = 0;
        int staticVersion = -1;  // the static batches' merges when it was drawn
        int staticRenderers = 0;
        LightSpace light;
    };
    KeptCascade m_kept[kShadowCascades];
    // Where this frame's cascades reach: a draw wholly outside them takes no shadow lookup.
    Frustum m_reach[kShadowCascades] = {Frustum(Mat4(1)), Frustum(Mat4(1))};
    int m_reachCount = 0;
    bool Reached(const Bounds& box) const;
    bool Reached(Vec3 centre, float radius) const;
    // Frames planned: maps are kept on odd ones.
    long m_frame = 0;
};

}  // namespace engine
