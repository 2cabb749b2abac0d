#include "engine/render/gl/gl_renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/gl_api.hpp"
#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/gpu_mesh.hpp"
#include "engine/render/gl/mesh_cache.hpp"
#include "engine/render/gl/render_targets.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/gl/texture_cache.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/render/ribbon.hpp"
#include "engine/render/shapes.hpp"
#include "engine/render/view_math.hpp"

namespace engine::gl {
namespace {

// The sun and the sky: one light for the whole game, from above, behind the usual camera's
// left shoulder, so that the faces a camera looks at are lit and shadows fall away from it.
const Vec3 kToSun = glm::normalize(Vec3{-0.45f, 0.8f, -0.4f});
const Vec3 kSunColor = Vec3{1.0f, 0.95f, 0.86f} * 2.6f;
const Vec3 kSkyColor{0.42f, 0.52f, 0.70f};
const Vec3 kGroundColor{0.20f, 0.18f, 0.15f};
// Shadows cover this far from the main camera at most (world units).
constexpr float kShadowDistance = 60.0f;

struct SurfaceUniforms {
    int model, normalMatrix, viewProjection, lightViewProjection;
    int shading, color, mainTexture, metallic, glossiness, emission;
    int cameraPosition, toSun, sunColor, skyColor, groundColor;
    int shadowMap, shadowStrength, shadowTexel, shadowBias;
    int fogRange, fogColor;
};

struct ShadowUniforms {
    int model, lightViewProjection;
};

// One thing to draw with one camera.
struct DrawItem {
    const GpuMesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model{1};
    float distance = 0;  // from the camera, for the back-to-front order of see-through items
    bool twoSided = false;
    bool receiveShadows = true;
};

int ShadingOf(const Material& m) {
    if (m.shader() == "Unlit/Color") return shaders::kUnlitColor;
    if (m.shader() == "Unlit/Texture") return shaders::kUnlitTexture;
    return shaders::kStandard;
}

bool IsSeeThrough(const Material& m) {
    return m.color.a < 0.999f;
}

float MaxScale(Vec3 s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

// GL's viewport of a camera: its rectangle (origin top left) in a target of `size`.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};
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

// What a renderer without a material draws with: a light grey "Standard" surface.
Material DefaultMaterial() {
    Material m;
    m.color = {0.8f, 0.8f, 0.8f, 1.0f};
    return m;
}

}  // namespace

struct GlRenderer::Impl {
    GlProgram surface, shadow;
    SurfaceUniforms su{};
    ShadowUniforms sh{};
    MeshCache meshes;
    std::vector<std::unique_ptr<GpuMesh>> ribbonMeshes;  // one per ribbon drawn in a frame
    std::size_t ribbonsUsed = 0;
    RibbonBuffers ribbon;
    TextureCache textures;
    ShadowMap shadowMap;
    ScaledTarget scaled;
    Material defaultMaterial = DefaultMaterial();
    RenderStats stats;
    long frames = 0;

    // Reused every frame.
    std::vector<Camera*> cameras;
    std::vector<DrawItem> opaque, seeThrough, casters;

    bool shadowsOn = false;
    LightSpace light;

    bool Init(std::string_view header, std::string& error);
    void Draw(World& world, int width, int height);
    void DrawShadowMap(World& world, const Camera& main, const QualityLevel& q);
    void DrawCamera(World& world, const Camera& camera, int width, int height, float drawDistance);
    void Collect(World& world, const Camera& camera, const Mat4& viewProjection, float farLimit,
                 bool forShadows);
    const GpuMesh& StreamRibbon();
    void DrawItems(const std::vector<DrawItem>& items);
};

bool GlRenderer::Impl::Init(std::string_view header, std::string& error) {
    if (!surface.Build(header, shaders::kSurfaceVertex, shaders::kSurfaceFragment, error))
        return false;
    if (!shadow.Build(header, shaders::kShadowVertex, shaders::kShadowFragment, error))
        return false;
    const auto u = [&](const char* name) { return surface.Uniform(name); };
    su = {u("uModel"),          u("uNormalMatrix"), u("uViewProjection"), u("uLightViewProjection"),
          u("uShading"),        u("uColor"),        u("uMainTexture"),    u("uMetallic"),
          u("uGlossiness"),     u("uEmission"),     u("uCameraPosition"), u("uToSun"),
          u("uSunColor"),       u("uSkyColor"),     u("uGroundColor"),    u("uShadowMap"),
          u("uShadowStrength"), u("uShadowTexel"),  u("uShadowBias"),     u("uFogRange"),
          u("uFogColor")};
    sh = {shadow.Uniform("uModel"), shadow.Uniform("uLightViewProjection")};
    // A shadow map exists from the start, so the sampler always has a depth texture bound.
    shadowMap.BeginDraw(16);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

const GpuMesh& GlRenderer::Impl::StreamRibbon() {
    if (ribbonsUsed == ribbonMeshes.size()) ribbonMeshes.push_back(std::make_unique<GpuMesh>());
    GpuMesh& mesh = *ribbonMeshes[ribbonsUsed++];
    mesh.Upload(ribbon.mesh, true);
    return mesh;
}

void GlRenderer::Impl::Collect(World& world, const Camera& camera, const Mat4& viewProjection,
                               float farLimit, bool forShadows) {
    const Frustum frustum(viewProjection);
    const Vec3 eye = camera.transform().position();
    const Vec3 forward = camera.transform().forward();
    const RenderScene& scene = RenderScene::Of(world);
    for (const MeshRenderer* r : scene.meshRenderers()) {
        const SceneObject& o = r->gameObject();
        if (o.isDestroyed() || !camera.Sees(o.layer())) continue;
        if (forShadows && !r->castShadows) continue;
        const Transform& t = r->transform();
        const Mesh& mesh = r->DrawnMesh();
        const Mat4 model = t.localToWorldMatrix();
        const Vec3 centre = Vec3(model * Vec4(mesh.bounds().centre(), 1.0f));
        const float radius = mesh.bounds().radius() * MaxScale(t.lossyScale());
        if (!frustum.Intersects(centre, radius)) continue;
        if (!camera.orthographic && glm::length(centre - eye) - radius > farLimit) continue;
        DrawItem item;
        item.mesh = &meshes.Get(mesh, r->mesh ? &r->mesh.shared() : nullptr);
        item.material = r->sharedMaterial ? r->sharedMaterial.get() : &defaultMaterial;
        item.twoSided = item.material->doubleSided;
        item.model = model;
        item.distance = glm::dot(centre - eye, forward);
        item.receiveShadows = r->receiveShadows;
        if (forShadows) {
            casters.push_back(item);
        } else {
            (IsSeeThrough(*item.material) ? seeThrough : opaque).push_back(item);
            ++stats.meshes;
        }
    }
    const RibbonView view{eye, forward, camera.orthographic};
    for (const LineRenderer* line : scene.lineRenderers()) {
        const SceneObject& o = line->gameObject();
        if (o.isDestroyed() || !camera.Sees(o.layer())) continue;
        if (forShadows && !line->castShadows) continue;
        BuildRibbon(*line, view, ribbon);
        if (ribbon.mesh.indices.empty()) continue;
        DrawItem item;
        item.mesh = &StreamRibbon();
        item.material = line->material ? line->material.get() : &defaultMaterial;
        item.distance = glm::dot(ribbon.points.front() - eye, forward);
        item.twoSided = true;
        item.receiveShadows = line->receiveShadows;
        if (forShadows) {
            casters.push_back(item);
        } else {
            (IsSeeThrough(*item.material) ? seeThrough : opaque).push_back(item);
            ++stats.ribbons;
        }
    }
}

void GlRenderer::Impl::DrawShadowMap(World& world, const Camera& main, const QualityLevel& q) {
    const float reach = std::min(kShadowDistance, q.drawDistance);
    const Transform& t = main.transform();
    const Vec3 centre = main.orthographic ? t.position() + t.forward() * (reach * 0.5f)
                                          : t.position() + t.forward() * (reach * 0.45f);
    const float radius = main.orthographic ? main.orthographicSize * 1.5f : reach * 0.6f;
    const int size = std::clamp(q.shadowMapSize, 256, 4096);
    light = FitLightSpace(kToSun, centre, radius, size);

    casters.clear();
    // Casters on the layers the main camera sees, culled by the sun's volume; ribbons that face
    // the view are built facing the main camera.
    Collect(world, main, light.viewProjection, 1e30f, true);
    stats.shadowCasters = static_cast<int>(casters.size());

    shadowMap.BeginDraw(size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin and open shapes (planes, ribbons) cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shadow.id());
    glUniformMatrix4fv(sh.lightViewProjection, 1, GL_FALSE, &light.viewProjection[0][0]);
    for (const DrawItem& item : casters) {
        glUniformMatrix4fv(sh.model, 1, GL_FALSE, &item.model[0][0]);
        item.mesh->Draw();
        ++stats.drawCalls;
        stats.triangles += item.mesh->indexCount() / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::Impl::DrawItems(const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items) {
        const Material& m = *item.material;
        glUniformMatrix4fv(su.model, 1, GL_FALSE, &item.model[0][0]);
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(su.normalMatrix, 1, GL_FALSE, &normal[0][0]);
        glUniform1i(su.shading, ShadingOf(m));
        glUniform4f(su.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform1f(su.metallic, m.GetFloat("_Metallic"));
        glUniform3f(su.emission, m.emission.x, m.emission.y, m.emission.z);
        glUniform1f(su.glossiness, m.HasProperty("_Glossiness") ? m.GetFloat("_Glossiness") : 0.5f);
        glUniform1f(su.shadowStrength, shadowsOn && item.receiveShadows ? 1.0f : 0.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures.Get(m.mainTexture.shared()));
        if (item.twoSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        item.mesh->Draw();
        ++stats.drawCalls;
        stats.triangles += item.mesh->indexCount() / 3;
    }
}

void GlRenderer::Impl::DrawCamera(World& world, const Camera& camera, int width, int height,
                                  float drawDistance) {
    const PixelRect vp = ViewportOf(camera, width, height);
    if (vp.width <= 0 || vp.height <= 0) return;
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    const Color clear = camera.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // Maps look straight down from high up: the draw distance is for views along the ground.
    const float farLimit = camera.orthographic ? 1e30f : drawDistance;
    const Transform& t = camera.transform();
    const Mat4 view = ViewMatrix(t.position(), t.rotation());
    const float aspect = static_cast<float>(vp.width) / static_cast<float>(vp.height);
    const Mat4 viewProjection = ProjectionMatrix(camera, aspect, farLimit) * view;

    opaque.clear();
    seeThrough.clear();
    Collect(world, camera, viewProjection, farLimit, false);
    std::sort(seeThrough.begin(), seeThrough.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    glUseProgram(surface.id());
    glUniformMatrix4fv(su.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniformMatrix4fv(su.lightViewProjection, 1, GL_FALSE, &light.viewProjection[0][0]);
    const Vec3 eye = t.position();
    glUniform3f(su.cameraPosition, eye.x, eye.y, eye.z);
    glUniform3f(su.toSun, kToSun.x, kToSun.y, kToSun.z);
    glUniform3f(su.sunColor, kSunColor.x, kSunColor.y, kSunColor.z);
    glUniform3f(su.skyColor, kSkyColor.x, kSkyColor.y, kSkyColor.z);
    glUniform3f(su.groundColor, kGroundColor.x, kGroundColor.y, kGroundColor.z);
    glUniform1i(su.mainTexture, 0);
    glUniform1i(su.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap.depthTexture());
    glUniform1f(su.shadowTexel, 1.0f / static_cast<float>(std::max(shadowMap.size(), 1)));
    glUniform1f(su.shadowBias, light.texelWorld / std::max(light.depthRange, 1e-3f));
    // Fog over the last part of the draw distance, so the cut-off is never a hard edge.
    const float fogEnd = camera.orthographic ? 0.0f : std::min(camera.farClipPlane, farLimit);
    glUniform2f(su.fogRange, fogEnd * 0.7f, fogEnd);
    glUniform3f(su.fogColor, clear.r, clear.g, clear.b);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // outward triangles wind clockwise once Z is mirrored
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(opaque);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(seeThrough);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    ++stats.cameras;
}

void GlRenderer::Impl::Draw(World& world, int width, int height) {
    stats = RenderStats{};
    ribbonsUsed = 0;
    if (width <= 0 || height <= 0) return;
    static const QualityLevel kWithoutLevels;
    const auto& levels = world.quality().levels;
    const int last = static_cast<int>(levels.size()) - 1;
    const QualityLevel& q =
        last < 0 ? kWithoutLevels
                 : levels[static_cast<std::size_t>(std::clamp(world.quality().current, 0, last))];
    const float scale = std::clamp(q.resolutionScale, 0.25f, 1.0f);
    const int tw = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int th = std::max(1, static_cast<int>(std::lround(height * scale)));
    stats.targetWidth = tw;
    stats.targetHeight = th;

    Camera::InDrawOrder(world, cameras);
    const Camera* main = MainCamera(cameras);
    shadowsOn = q.shadows && main;
    if (shadowsOn) DrawShadowMap(world, *main, q);

    const bool scaled3d = tw != width || th != height;
    if (scaled3d)
        scaled.Bind(tw, th);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, tw, th);
    // What no camera covers: the default camera's colour without any camera, black otherwise.
    const Color empty = cameras.empty() ? Camera().clearColor : Color{0, 0, 0, 1};
    glClearColor(empty.r, empty.g, empty.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (const Camera* c : cameras)
        DrawCamera(world, *c, tw, th, q.drawDistance);

    if (scaled3d) scaled.BlitToWindow(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    if (++frames % 300 == 0) {
        textures.Sweep();
        meshes.Sweep();
    }
}

GlRenderer::GlRenderer() : m_impl(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(std::string_view shaderHeader, std::string& error) {
    return m_impl->Init(shaderHeader, error);
}

void GlRenderer::SetImageRoot(const std::filesystem::path& root) {
    m_impl->textures.SetImageRoot(root);
}

void GlRenderer::Draw(World& world, int width, int height) {
    m_impl->Draw(world, width, height);
}

const RenderStats& GlRenderer::stats() const {
    return m_impl->stats;
}

void GlRenderer::DropCaches() {
    m_impl->textures.Clear();
    m_impl->ribbonMeshes.clear();
}

std::size_t GlRenderer::cachedTextures() const {
    return m_impl->textures.size();
}

}  // namespace engine::gl
