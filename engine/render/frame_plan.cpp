#include "engine/render/frame_plan.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_scene.hpp"

namespace engine {
namespace {

// Shadows reach this far from the main camera at most (world units); the first cascade covers
// the nearest quarter of it, so shadows stay sharp at the player's feet.
constexpr float kShadowReach = 60.0f;
constexpr float kNearCascadeShare = 0.3f;
constexpr float kUnlimited = 1e30f;
// Renderers whose bounding sphere's radius covers less than this many pixels (texels in the
// shadow map) are not drawn: a speck that would only flicker.
constexpr float kSmallestRadius = 1.0f;
// Each cascade's square is this share wider than the slice of the view it covers, with as many
// more texels (so they keep their size): the camera moves that far before the square moves
// and the static scenery's depth in it is drawn again.
constexpr float kShadowRoom = 0.2f;

float MaxScale(Vec3 s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

// A camera's rectangle (origin top left) in a target of `width` x `height`, in GL's terms.
PixelRect ViewportOf(const Camera& c, int width, int height) {
    const Rect r = c.PixelRect({static_cast<float>(width), static_cast<float>(height)});
    const int x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, width);
    const int x1 = std::clamp(static_cast<int>(std::lround(r.x + r.width)), 0, width);
    const int top = std::clamp(static_cast<int>(std::lround(r.y)), 0, height);
    const int bottom = std::clamp(static_cast<int>(std::lround(r.y + r.height)), 0, height);
    return {x0, height - bottom, x1 - x0, bottom - top};
}

// The camera whose view shadows are fitted to: the one covering most of the screen, the later
// in drawing order among equals.
const Camera* MainCamera(const std::vector<Camera*>& cameras) {
    const Camera* best = nullptr;
    float bestArea = -1;
    for (const Camera* c : cameras) {
        const float area = c->viewport.width * c->viewport.height;
        if (area >= bestArea) {
            best = c;
            bestArea = area;
        }
    }
    return best;
}

const QualityLevel& CurrentLevel(World& world) {
    static const QualityLevel kWithoutLevels;
    const auto& levels = world.quality().levels;
    const int last = static_cast<int>(levels.size()) - 1;
    return last < 0
               ? kWithoutLevels
               : levels[static_cast<std::size_t>(std::clamp(world.quality().current, 0, last))];
}

// Distance from `p` to the nearest point of `box`.
float DistanceTo(const Bounds& box, Vec3 p) {
    return glm::length(glm::max(glm::max(box.min - p, p - box.max), Vec3{0}));
}

Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

int FramePlan::drawCalls() const {
    int n = 0;
    for (int i = 0; i < viewCount; ++i)
        n += views[static_cast<std::size_t>(i)].list.drawCalls() +
             (views[static_cast<std::size_t>(i)].sky ? 1 : 0);
    if (shadows.on)
        for (const ShadowCascade& c : shadows.cascades)
            n += c.casters.drawCalls() + c.staticCasters.drawCalls();
    return n;
}

int FramePlan::triangles() const {
    int n = 0;
    for (int i = 0; i < viewCount; ++i)
        n += views[static_cast<std::size_t>(i)].list.triangles();
    if (shadows.on)
        for (const ShadowCascade& c : shadows.cascades)
            n += c.casters.triangles() + c.staticCasters.triangles();
    return n;
}

void FramePlanner::Plan(World& world, int width, int height, FramePlan& out) {
    out.width = width;
    out.height = height;
    out.viewCount = 0;
    out.shadows.on = false;
    for (ShadowCascade& c : out.shadows.cascades) {
        c.casters.Clear();
        c.staticCasters.Clear();
    }
    m_ribbonsUsed = 0;
    ++m_frame;
    m_looks.clear();
    m_lookOf.clear();
    if (width <= 0 || height <= 0) return;

    const QualityLevel& q = CurrentLevel(world);
    const float scale = std::clamp(q.resolutionScale, 0.25f, 1.0f);
    out.targetWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    out.targetHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
    out.msaa = q.msaa >= 8 ? 8 : q.msaa >= 4 ? 4 : q.msaa >= 2 ? 2 : 0;

    Camera::InDrawOrder(world, m_cameras);
    // What no camera covers: the default camera's colour without any camera, black otherwise.
    out.emptyColor = m_cameras.empty() ? Camera().clearColor : Color{0, 0, 0, 1};
    RenderScene::Of(world).staticBatches().Update();

    const Camera* main = MainCamera(m_cameras);
    m_reachCount = 0;
    if (q.shadows && main) {
        PlanShadows(world, *main, q, out);
        for (const ShadowCascade& c : out.shadows.cascades)
            m_reach[m_reachCount++] = Frustum(c.light.viewProjection);
    }
    // Only a view drawn straight onto the window can be kept: the renderer copies it from
    // there.
    const bool direct = out.msaa == 0 && out.targetWidth == width && out.targetHeight == height;
    for (const Camera* camera : m_cameras) {
        if (out.views.size() <= static_cast<std::size_t>(out.viewCount)) out.views.emplace_back();
        ViewPlan& view = out.views[static_cast<std::size_t>(out.viewCount)];
        PlanView(world, *camera, q, out, view, direct);
        if (view.viewport.width > 0 && view.viewport.height > 0) ++out.viewCount;
    }
}

bool FramePlanner::KeepMap(const ViewPlan& view, bool directToWindow) {
    if (!view.orthographic) return false;
    auto it = std::find_if(m_maps.begin(), m_maps.end(),
                           [&](const KeptMap& m) { return m.camera == view.camera; });
    if (it == m_maps.end()) it = m_maps.insert(m_maps.end(), KeptMap{view.camera, 0, 0});
    // Maps are kept every other frame.
    const bool keep = directToWindow && m_frame % 2 == 1 && it->width == view.viewport.width &&
                      it->height == view.viewport.height;
    if (!keep)
        *it = {view.camera, directToWindow ? view.viewport.width : 0,
               directToWindow ? view.viewport.height : 0};
    return keep;
}

void FramePlanner::PlanView(World& world, const Camera& camera, const QualityLevel& q,
                            FramePlan& frame, ViewPlan& view, bool direct) {
    view.camera = &camera;
    view.viewport = ViewportOf(camera, frame.targetWidth, frame.targetHeight);
    view.list.Clear();
    view.redrawn = true;
    if (view.viewport.width <= 0 || view.viewport.height <= 0) return;
    view.orthographic = camera.orthographic;
    if (KeepMap(view, direct)) {
        view.redrawn = false;
        return;
    }
    const Transform& t = camera.transform();
    view.orthographic = camera.orthographic;
    // Maps look straight down from high up: the draw distance is for views along the ground.
    view.farLimit = camera.orthographic ? kUnlimited : q.drawDistance;
    view.eye = t.position();
    view.forward = t.forward();
    view.view = ViewMatrix(view.eye, t.rotation());
    const float aspect =
        static_cast<float>(view.viewport.width) / static_cast<float>(view.viewport.height);
    view.projection = ProjectionMatrix(camera, aspect, view.farLimit);
    view.viewProjection = view.projection * view.view;
    view.clearColor = camera.clearColor;

    // The sky: the camera's colour overhead, hazed towards warm white at the horizon; the
    // distance fades into the horizon's haze (or into the clear colour without a sky), so the
    // far cut never shows.
    const Vec3 clear{camera.clearColor.r, camera.clearColor.g, camera.clearColor.b};
    view.sky = camera.drawSky && !camera.orthographic;
    view.zenithColor = clear;
    view.horizonColor = view.sky ? Mix(clear, Vec3{0.97f, 0.93f, 0.86f}, 0.55f) : clear;
    const float fogEnd = camera.orthographic ? 0.0f : std::min(camera.farClipPlane, view.farLimit);
    view.fogRange = {fogEnd * 0.3f, fogEnd};

    const float pixelsPerUnit =
        view.projection[1][1] * static_cast<float>(view.viewport.height) / 2;
    Collect(world, camera.cullingMask.value, view.viewProjection, view.eye, view.forward,
            view.farLimit, false, RibbonView{view.eye, view.forward, camera.orthographic},
            pixelsPerUnit, !camera.orthographic, view.list);
}

void FramePlanner::PlanShadows(World& world, const Camera& main, const QualityLevel& q,
                               FramePlan& frame) {
    ShadowPlan& shadows = frame.shadows;
    shadows.on = true;
    const int base = std::clamp(q.shadowMapSize / 2, 128, 4096);
    const Transform& t = main.transform();
    const Vec3 eye = t.position(), forward = t.forward();
    if (main.orthographic) {
        // A map from above: one square around what it shows, drawn whole every frame; the
        // second cascade stays empty.
        shadows.cascadeSize = base;
        ShadowCascade& c = shadows.cascades[0];
        const float radius = main.orthographicSize * 1.5f;
        c.light = FitLightSpace(frame.sun.toSun, eye + forward * radius, radius, base);
        c.from = 0;
        c.to = kUnlimited;
        c.redrawn = true;
        ShadowCascade& other = shadows.cascades[1];
        other.light = c.light;
        other.from = other.to = kUnlimited;
        other.redrawn = true;
        other.staticRenderers = 0;
        for (KeptCascade& kept : m_kept)
            kept = KeptCascade{};
        CollectCasters(world, main, c);
        c.staticRenderers = c.staticCasters.renderers;
        return;
    }
    const int size = static_cast<int>(std::lround(static_cast<float>(base) * (1 + kShadowRoom)));
    shadows.cascadeSize = size;
    const int staticVersion = RenderScene::Of(world).staticBatches().rebuilds();
    const Vec3 travel = -glm::normalize(frame.sun.toSun);
    const float reach = std::min({kShadowReach, q.drawDistance, main.farClipPlane});
    const float splits[kShadowCascades + 1] = {0.0f, reach * kNearCascadeShare, reach};
    // The slice of the view between two distances, held in the smallest sphere: its size
    // depends only on the camera, so the cascade keeps its texel size while the camera moves.
    const float aspect = static_cast<float>(std::max(frame.targetWidth, 1)) /
                         static_cast<float>(std::max(frame.targetHeight, 1)) *
                         std::max(main.viewport.width, 0.01f) /
                         std::max(main.viewport.height, 0.01f);
    const float tanHalf = std::tan(glm::radians(std::clamp(main.fieldOfView, 1.0f, 179.0f)) / 2);
    const float spread = tanHalf * std::sqrt(1 + aspect * aspect);  // corner offset per metre
    for (int i = 0; i < kShadowCascades; ++i) {
        ShadowCascade& c = shadows.cascades[i];
        const float a = splits[i], b = splits[i + 1];
        const float ra = a * spread, rb = b * spread;
        const float centre = std::clamp((b * b + rb * rb - a * a - ra * ra) / (2 * (b - a)), a, b);
        const float radius = std::sqrt((b - centre) * (b - centre) + rb * rb);
        const Vec3 middle = eye + forward * centre;
        const float square = radius * (1 + kShadowRoom);
        c.from = a;
        c.to = b;
        // The square stays while the slice's sphere is inside it (across the light, with two
        // texels to spare, and along it) and nothing it was drawn with has changed.
        KeptCascade& kept = m_kept[i];
        bool keep = kept.plan == &frame && kept.size == size && kept.toSun == frame.sun.toSun &&
                    kept.radius == square && kept.mask == main.cullingMask.value &&
                    kept.staticVersion == staticVersion;
        if (keep) {
            const Vec4 at = kept.light.viewProjection * Vec4(middle, 1.0f);
            const float spare = 1 - radius / square - 2.0f / static_cast<float>(size);
            const float along = glm::dot(middle - kept.centre, travel);
            keep = std::fabs(at.x) <= spare && std::fabs(at.y) <= spare &&
                   std::fabs(along) <= square - radius;
        }
        if (!keep) {
            kept = {&frame,        middle, frame.sun.toSun,
                    square,        size,   main.cullingMask.value,
                    staticVersion, 0,      {}};
            // Room up the light for the casters there, however the sphere sits in the square.
            kept.light = FitLightSpace(frame.sun.toSun, middle, square, size,
                                       std::max(radius * 3, 80.0f) + square - radius);
        }
        c.light = kept.light;
        c.redrawn = !keep;
        CollectCasters(world, main, c);
        if (c.redrawn) kept.staticRenderers = c.staticCasters.renderers;
        c.staticRenderers = kept.staticRenderers;
    }
}

void FramePlanner::CollectCasters(World& world, const Camera& main, ShadowCascade& cascade) {
    const Transform& t = main.transform();
    const Vec3 eye = t.position(), forward = t.forward();
    const RibbonView ribbons{eye, forward, main.orthographic};
    const float pixelsPerUnit = 1.0f / std::max(cascade.light.texelWorld, 1e-6f);
    const uint32_t mask = main.cullingMask.value;
    const Mat4& vp = cascade.light.viewProjection;
    if (cascade.redrawn)
        Collect(world, mask, vp, eye, forward, kUnlimited, true, ribbons, pixelsPerUnit, false,
                cascade.staticCasters, Part::Static);
    Collect(world, mask, vp, eye, forward, kUnlimited, true, ribbons, pixelsPerUnit, false,
            cascade.casters, Part::Moving);
}

// Without cascades nothing is decided here: the renderers' own choice stands.
bool FramePlanner::Reached(const Bounds& box) const {
    if (m_reachCount == 0) return true;
    for (int i = 0; i < m_reachCount; ++i)
        if (m_reach[i].Intersects(box)) return true;
    return false;
}

bool FramePlanner::Reached(Vec3 centre, float radius) const {
    if (m_reachCount == 0) return true;
    for (int i = 0; i < m_reachCount; ++i)
        if (m_reach[i].Intersects(centre, radius)) return true;
    return false;
}

int FramePlanner::LookOf(const Material& m) {
    // Few materials meet in a frame, and renderers of one material come in runs: the last one
    // asked for is the likeliest.
    for (auto it = m_lookOf.rbegin(); it != m_lookOf.rend(); ++it)
        if (it->first == &m) return it->second;
    int look = 0;
    while (look < static_cast<int>(m_looks.size()) &&
           !SameLook(*m_looks[static_cast<std::size_t>(look)], m))
        ++look;
    if (look == static_cast<int>(m_looks.size())) m_looks.push_back(&m);
    m_lookOf.emplace_back(&m, look);
    return look;
}

const Mesh* FramePlanner::Ribbon(const RibbonView& view, const LineRenderer& line) {
    BuildRibbon(line, view, m_ribbon);
    if (m_ribbon.mesh.indices.empty()) return nullptr;
    if (m_ribbonsUsed == m_ribbons.size()) m_ribbons.push_back(std::make_unique<Mesh>());
    Mesh& mesh = *m_ribbons[m_ribbonsUsed++];
    // Swapped, not copied: both buffers keep their room for the next frame.
    std::swap(mesh.data, m_ribbon.mesh);
    mesh.MarkChanged();
    return &mesh;
}

void FramePlanner::Collect(World& world, uint32_t mask, const Mat4& viewProjection, Vec3 eye,
                           Vec3 forward, float farLimit, bool casters, const RibbonView& ribbonView,
                           float pixelsPerUnit, bool byDistance, DrawList& out, Part part) {
    const bool orthographic = ribbonView.orthographic && !casters;
    const Frustum frustum(viewProjection);
    RenderScene& scene = RenderScene::Of(world);
    const auto sees = [&](int layer) { return (mask >> layer & 1u) != 0; };

    // Static scenery: the merged batches of every cell in view.
    const bool statics = part != Part::Moving;
    for (const StaticBatches::Cell& cell : scene.staticBatches().cells()) {
        if (!statics) break;
        if (!frustum.Intersects(cell.bounds)) continue;
        const float distance = DistanceTo(cell.bounds, eye);
        if (distance > farLimit) continue;
        // Near enough for all its detail, a cell draws its whole batches; far off, or seen
        // from above by a map, its coarser copies.
        const bool whole =
            !casters && !orthographic && cell.wholeWithin > 0 && distance <= cell.wholeWithin;
        const bool far = !casters && !whole && !cell.far.empty() &&
                         (orthographic || distance > scene.staticBatches().farBeyond());
        for (const StaticBatches::Batch& batch : casters ? cell.casters
                                                 : whole ? cell.whole
                                                 : far   ? cell.far
                                                         : cell.batches) {
            if (!sees(batch.layer) || batch.mesh->data.indices.empty()) continue;
            if (casters && !frustum.Intersects(batch.bounds)) continue;
            // Fine detail is for views along the ground, not for maps from above.
            if (batch.drawDistance > 0 && (orthographic || distance > batch.drawDistance)) continue;
            DrawCommand c;
            c.mesh = batch.mesh.get();
            c.owner = &batch.mesh;
            c.material = batch.material.get();
            c.firstInstance = static_cast<uint32_t>(out.instances.size());
            c.instanceCount = 1;
            c.twoSided = batch.material->doubleSided;
            c.receiveShadows = batch.receiveShadows && (casters || Reached(batch.bounds));
            c.distance = distance;
            out.instances.push_back(DrawInstance{});
            out.opaque.push_back(c);
            out.renderers += batch.renderers;
        }
    }

    // Everything else, one renderer at a time.
    m_opaque.clear();
    m_seeThrough.clear();
    if (part == Part::Static) return;
    for (const MeshRenderer* r : scene.movingMeshRenderers()) {
        const SceneObject& o = r->gameObject();
        if (o.isDestroyed() || !sees(o.layer())) continue;
        if (casters && !r->castShadows) continue;
        const Transform& t = r->transform();
        const Mesh& mesh = r->DrawnMesh();
        const Mat4 model = t.localToWorldMatrix();
        const Vec3 centre = Vec3(model * Vec4(mesh.bounds().centre(), 1.0f));
        const float radius = mesh.bounds().radius() * MaxScale(t.lossyScale());
        if (!frustum.Intersects(centre, radius)) continue;
        const float distance = glm::length(centre - eye) - radius;
        if (distance > farLimit) continue;
        if (r->drawDistance > 0 && (orthographic || distance > r->drawDistance)) continue;
        const float along = glm::dot(centre - eye, forward);
        if (radius * pixelsPerUnit < kSmallestRadius * (byDistance ? std::max(along, 0.1f) : 1.0f))
            continue;
        const Material& m = r->sharedMaterial ? *r->sharedMaterial.get() : *DefaultMaterial();
        Item item{&mesh,
                  r->mesh ? &r->mesh.shared() : nullptr,
                  &m,
                  casters ? 0 : LookOf(m),
                  {model, glm::inverseTranspose(glm::mat3(model)),
                   Vec4(m.color.r, m.color.g, m.color.b, m.color.a)},
                  along,
                  m.doubleSided,
                  r->receiveShadows,
                  false,
                  r->receiveShadows && (casters || Reached(centre, radius))};
        (casters || !IsSeeThrough(m) ? m_opaque : m_seeThrough).push_back(item);
        ++out.renderers;
    }
    for (const LineRenderer* line : scene.lineRenderers()) {
        const SceneObject& o = line->gameObject();
        if (o.isDestroyed() || !sees(o.layer())) continue;
        if (casters && !line->castShadows) continue;
        const Mesh* mesh = Ribbon(ribbonView, *line);
        if (!mesh) continue;
        const Material& m = line->material ? *line->material.get() : *DefaultMaterial();
        Item item{mesh,
                  nullptr,
                  &m,
                  casters ? 0 : LookOf(m),
                  {Mat4(1), glm::mat3(1), Vec4(m.color.r, m.color.g, m.color.b, m.color.a)},
                  glm::dot(mesh->bounds().centre() - eye, forward),
                  true,
                  line->receiveShadows,
                  true,
                  line->receiveShadows && (casters || Reached(mesh->bounds()))};
        (casters || !IsSeeThrough(m) ? m_opaque : m_seeThrough).push_back(item);
        ++out.ribbons;
    }

    Group(m_opaque, out, out.opaque);
    // Solid things near to far, so that hidden pixels are not shaded; see-through ones far to
    // near, each on its own, so that they blend over what is behind them.
    std::sort(out.opaque.begin(), out.opaque.end(),
              [](const DrawCommand& a, const DrawCommand& b) { return a.distance < b.distance; });
    std::sort(m_seeThrough.begin(), m_seeThrough.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    for (const Item& item : m_seeThrough) {
        DrawCommand c{item.mesh,
                      item.owner,
                      item.material,
                      static_cast<uint32_t>(out.instances.size()),
                      1,
                      item.twoSided,
                      item.shadowed,
                      item.streamed,
                      item.distance};
        out.instances.push_back(item.instance);
        out.seeThrough.push_back(c);
    }
}

void FramePlanner::Group(std::vector<Item>& items, DrawList& out,
                         std::vector<DrawCommand>& commands) {
    // One command for each run of the same mesh and look; streamed ribbons each on their own.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.look != b.look) return a.look < b.look;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.twoSided != b.twoSided) return a.twoSided < b.twoSided;
        if (a.receiveShadows != b.receiveShadows) return a.receiveShadows < b.receiveShadows;
        return a.distance < b.distance;
    });
    for (std::size_t i = 0; i < items.size();) {
        const Item& first = items[i];
        std::size_t end = i + 1;
        if (!first.streamed)
            while (end < items.size() && items[end].look == first.look &&
                   items[end].mesh == first.mesh && items[end].twoSided == first.twoSided &&
                   items[end].receiveShadows == first.receiveShadows)
                ++end;
        // The run takes the shadow lookup when any of it lies where a cascade reaches.
        bool shadowed = false;
        for (std::size_t k = i; k < end; ++k)
            shadowed = shadowed || items[k].shadowed;
        DrawCommand c{first.mesh,
                      first.owner,
                      first.material,
                      static_cast<uint32_t>(out.instances.size()),
                      static_cast<uint32_t>(end - i),
                      first.twoSided,
                      shadowed,
                      first.streamed,
                      first.distance};
        for (std::size_t k = i; k < end; ++k)
            out.instances.push_back(items[k].instance);
        commands.push_back(c);
        i = end;
    }
}

}  // namespace engine
