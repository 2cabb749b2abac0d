#include "engine/render/gl/gl_renderer.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/render/frame_plan.hpp"
#include "engine/render/gl/context_info.hpp"
#include "engine/render/gl/gl_api.hpp"
#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/gpu_mesh.hpp"
#include "engine/render/gl/mesh_cache.hpp"
#include "engine/render/gl/render_targets.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/gl/texture_cache.hpp"
#include "engine/render/material.hpp"

namespace engine::gl {
namespace {

struct SurfaceUniforms {
    int viewProjection, shadow0, shadow1, normalOffset, depthBias;
    int shading, metallic, glossiness, emission, time;
    int cameraPosition, toSun, sunColor, skyColor, groundColor, fogRange;
    int mainTexture, shadowMap, fogColor;
};

// A variant of the surface (or baked) program and where its uniforms are (-1: not used).
struct SurfaceProgram {
    GlProgram program;
    SurfaceUniforms u{};
};

int ShadingOf(const Material& m) {
    if (m.shader() == "Unlit/Color") return shaders::kUnlitColor;
    if (m.shader() == "Unlit/Texture") return shaders::kUnlitTexture;
    if (m.shader() == "Water") return shaders::kWater;
    return shaders::kStandard;
}

// Light space to the cascade's half of the shadow map: x into [0, 0.5] or [0.5, 1], y and depth
// into [0, 1].
Mat4 AtlasOf(int cascade, const Mat4& lightViewProjection) {
    Mat4 bias(1);
    bias[0][0] = 0.25f;
    bias[1][1] = 0.5f;
    bias[2][2] = 0.5f;
    bias[3] = Vec4(0.25f + 0.5f * static_cast<float>(cascade), 0.5f, 0.5f, 1.0f);
    return bias * lightViewProjection;
}

// Draws between hand-overs to a software rasterizer's threads.
constexpr int kSoftwareFlushEvery = 20;

}  // namespace

struct GlRenderer::Impl {
    // The surface program by [textured][shadowed], the baked one by [shadowed].
    SurfaceProgram surfaces[2][2], baked[2];
    GlProgram shadow, sky, picture;
    int shadowViewProjection = -1;
    int pictureOrigin = -1;
    int skyInverse = -1, skyZenith = -1, skyHorizon = -1;
    unsigned skyVertexArray = 0;
    unsigned instanceBuffer = 0;
    long instanceCapacity = 0;  // bytes
    MeshCache meshes;
    std::vector<std::unique_ptr<GpuMesh>> streamed;  // one per ribbon drawn in a frame
    std::size_t streamedUsed = 0;
    TextureCache textures;
    ShadowMap shadowMap;    // what the views read: the kept depth with the moving casters on it
    ShadowMap keptShadows;  // the static scenery's depth, drawn only when a cascade moves
    ScaledTarget scaled;
    // Maps from above, each drawn every other frame into a copy of its own.
    struct MapCopy {
        const Camera* camera;
        std::unique_ptr<ScaledTarget> target;
        int width, height;
    };
    std::vector<MapCopy> mapCopies;
    MultisampleTarget multisample;
    FramePlanner planner;
    FramePlan plan;
    RenderStats stats;
    long frames = 0;
    float time = 0;
    // A software rasterizer (Mesa's llvmpipe) shades only what has been handed to its threads:
    // handing the work over every few draws lets them shade while the rest is still being sent,
    // instead of all of it after the last draw. 0: never (a GPU needs no help).
    int flushEvery = 0;
    int sinceFlush = 0;

    ~Impl() {
        if (skyVertexArray) glDeleteVertexArrays(1, &skyVertexArray);
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    }
    bool Init(std::string_view header, std::string& error);
    void Plan(World& world, int width, int height);
    void Render();
    void DrawShadows();
    // Draws `view` into `vp` of the bound target (its own viewport, unless drawn into a copy).
    void DrawView(const ViewPlan& view, const PixelRect& vp);
    // A map kept between frames: drawn into its copy when planned so (before the window's
    // views, so that its pixels are done by the time the copy is put on the window).
    void DrawMapCopy(const ViewPlan& view);
    // The map's copy put onto the window as a draw of its own: a software rasterizer shades it
    // with the rest of the window, where a framebuffer copy would wait for the view under it.
    void PutMapCopy(const ViewPlan& view);
    void UploadInstances(const DrawList& list);
    // The GPU copy `c` draws; the shadow passes' copy holds positions alone.
    const GpuMesh& MeshOf(const DrawCommand& c, bool depthOnly = false);
    void DrawCommands(const std::vector<DrawCommand>& commands, bool shadowPass);
};

bool GlRenderer::Impl::Init(std::string_view header, std::string& error) {
    const std::string renderer = ReadContextInfo().renderer;
    if (renderer.find("llvmpipe") != std::string::npos ||
        renderer.find("softpipe") != std::string::npos)
        flushEvery = kSoftwareFlushEvery;
    const auto build = [&](SurfaceProgram& p, std::string_view vertex, bool textured,
                           bool shadowed) {
        const std::string variant =
            std::string(header) + shaders::SurfaceVariant(textured, shadowed);
        if (!p.program.Build(variant, vertex, shaders::kSurfaceFragment, error)) return false;
        const auto u = [&](const char* name) { return p.program.Uniform(name); };
        p.u = SurfaceUniforms{
            u("uViewProjection"), u("uShadow0"),   u("uShadow1"),        u("uNormalOffset"),
            u("uDepthBias"),      u("uShading"),   u("uMetallic"),       u("uGlossiness"),
            u("uEmission"),       u("uTime"),      u("uCameraPosition"), u("uToSun"),
            u("uSunColor"),       u("uSkyColor"),  u("uGroundColor"),    u("uFogRange"),
            u("uMainTexture"),    u("uShadowMap"), u("uFogColor")};
        return true;
    };
    for (int shadowed = 0; shadowed < 2; ++shadowed) {
        for (int textured = 0; textured < 2; ++textured)
            if (!build(surfaces[textured][shadowed], shaders::kSurfaceVertex, textured != 0,
                       shadowed != 0))
                return false;
        if (!build(baked[shadowed], shaders::kBakedVertex, false, shadowed != 0)) return false;
    }
    if (!shadow.Build(header, shaders::kShadowVertex, shaders::kShadowFragment, error))
        return false;
    if (!sky.Build(header, shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    if (!picture.Build(header, shaders::kPictureVertex, shaders::kPictureFragment, error))
        return false;
    pictureOrigin = picture.Uniform("uOrigin");
    glUseProgram(picture.id());
    glUniform1i(picture.Uniform("uPicture"), 0);
    glUseProgram(0);
    shadowViewProjection = shadow.Uniform("uLightViewProjection");
    skyInverse = sky.Uniform("uInverseViewProjection");
    skyZenith = sky.Uniform("uZenith");
    skyHorizon = sky.Uniform("uHorizon");
    glGenVertexArrays(1, &skyVertexArray);
    glGenBuffers(1, &instanceBuffer);
    // A shadow map exists from the start, so the sampler always has a depth texture bound.
    shadowMap.BeginDraw(16, 8);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void GlRenderer::Impl::UploadInstances(const DrawList& list) {
    const long bytes = static_cast<long>(list.instances.size() * sizeof(DrawInstance));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (bytes > instanceCapacity) {
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, list.instances.data());
}

const GpuMesh& GlRenderer::Impl::MeshOf(const DrawCommand& c, bool depthOnly) {
    if (!c.streamed)
        return depthOnly ? meshes.GetDepthOnly(*c.mesh, c.owner) : meshes.Get(*c.mesh, c.owner);
    if (streamedUsed == streamed.size()) streamed.push_back(std::make_unique<GpuMesh>());
    GpuMesh& mesh = *streamed[streamedUsed++];
    mesh.Upload(c.mesh->data, true);
    return mesh;
}

void GlRenderer::Impl::DrawCommands(const std::vector<DrawCommand>& commands, bool shadowPass) {
    const Material* last = nullptr;
    const SurfaceProgram* current = nullptr;
    for (const DrawCommand& c : commands) {
        const GpuMesh& mesh = MeshOf(c, shadowPass);
        if (!shadowPass) {
            // Baked scenery has a program of its own, whose light and colours are in the
            // vertices; each draw takes the variant that does only what it needs.
            const Material& m = *c.material;
            const bool bakedLight = c.mesh->bakedLight;
            const int shading = ShadingOf(m);
            const bool unlit = shading == shaders::kUnlitColor || shading == shaders::kUnlitTexture;
            const bool shadowed = plan.shadows.on && c.receiveShadows && (bakedLight || !unlit);
            const bool textured =
                !bakedLight && (m.mainTexture || shading == shaders::kUnlitTexture);
            const SurfaceProgram& program =
                bakedLight ? baked[shadowed ? 1 : 0] : surfaces[textured ? 1 : 0][shadowed ? 1 : 0];
            if (&program != current) {
                glUseProgram(program.program.id());
                current = &program;
                last = nullptr;
            }
            if (!bakedLight && &m != last) {
                last = &m;
                const SurfaceUniforms& u = program.u;
                glUniform1i(u.shading, shading);
                glUniform1f(u.metallic, m.GetFloat("_Metallic"));
                glUniform1f(u.glossiness,
                            m.HasProperty("_Glossiness") ? m.GetFloat("_Glossiness") : 0.5f);
                glUniform3f(u.emission, m.emission.x, m.emission.y, m.emission.z);
                if (textured) {
                    glActiveTexture(GL_TEXTURE0);
                    glBindTexture(GL_TEXTURE_2D, textures.Get(m.mainTexture.shared()));
                }
            }
            if (c.twoSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
        }
        mesh.Draw(instanceBuffer, c.firstInstance * sizeof(DrawInstance),
                  static_cast<int>(c.instanceCount));
        ++stats.drawCalls;
        stats.triangles += mesh.indexCount() / 3 * static_cast<int>(c.instanceCount);
        if (flushEvery > 0 && ++sinceFlush >= flushEvery) {
            glFlush();
            sinceFlush = 0;
        }
    }
}

void GlRenderer::Impl::DrawShadows() {
    const ShadowPlan& s = plan.shadows;
    const int width = s.cascadeSize * kShadowCascades, height = s.cascadeSize;
    glDisable(GL_SCISSOR_TEST);  // the copy and the draws cover the whole map
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin and open shapes (planes, ribbons) cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shadow.id());
    // Each cascade's part of the map: cleared, then its casters of `list` drawn.
    const auto draw = [&](int i, const DrawList& list, bool clear) {
        const ShadowCascade& c = s.cascades[i];
        glViewport(s.cascadeSize * i, 0, s.cascadeSize, s.cascadeSize);
        if (clear) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(s.cascadeSize * i, 0, s.cascadeSize, s.cascadeSize);
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }
        if (list.drawCalls() == 0) return;
        glUniformMatrix4fv(shadowViewProjection, 1, GL_FALSE, &c.light.viewProjection[0][0]);
        UploadInstances(list);
        DrawCommands(list.opaque, true);
    };
    // The static scenery's depth, in the cascades whose square moved (or whose scenery
    // changed); the others keep theirs.
    keptShadows.BeginDraw(width, height);
    for (int i = 0; i < kShadowCascades; ++i)
        if (s.cascades[i].redrawn) draw(i, s.cascades[i].staticCasters, true);
    // Brought back into the map the views read, and the moving casters drawn onto it.
    shadowMap.BeginDraw(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptShadows.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowMap.framebuffer());
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.framebuffer());
    for (int i = 0; i < kShadowCascades; ++i) {
        const ShadowCascade& c = s.cascades[i];
        draw(i, c.casters, false);
        stats.shadowCasters += c.casters.renderers + c.casters.ribbons + c.staticRenderers;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::Impl::DrawMapCopy(const ViewPlan& view) {
    auto it = std::find_if(mapCopies.begin(), mapCopies.end(),
                           [&](const MapCopy& m) { return m.camera == view.camera; });
    if (it == mapCopies.end()) {
        it = mapCopies.insert(mapCopies.end(), MapCopy{view.camera, nullptr, 0, 0});
        it->target = std::make_unique<ScaledTarget>();
    }
    const PixelRect& vp = view.viewport;
    it->target->Bind(vp.width, vp.height);
    it->width = vp.width;
    it->height = vp.height;
    DrawView(view, PixelRect{0, 0, vp.width, vp.height});
}

void GlRenderer::Impl::PutMapCopy(const ViewPlan& view) {
    const auto it = std::find_if(mapCopies.begin(), mapCopies.end(),
                                 [&](const MapCopy& m) { return m.camera == view.camera; });
    const PixelRect& vp = view.viewport;
    // Nothing kept of this size: the map misses a frame.
    if (it == mapCopies.end() || it->width != vp.width || it->height != vp.height) return;
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(picture.id());
    glUniform2i(pictureOrigin, vp.x, vp.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, it->target->colorTexture());
    glBindVertexArray(skyVertexArray);  // no attributes: the corners come from gl_VertexID
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
}

void GlRenderer::Impl::DrawView(const ViewPlan& view, const PixelRect& vp) {
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    const Color clear = view.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const Sunlight& sun = plan.sun;
    const ShadowPlan& s = plan.shadows;
    const Mat4 shadow0 = AtlasOf(0, s.cascades[0].light.viewProjection);
    const Mat4 shadow1 = AtlasOf(1, s.cascades[1].light.viewProjection);
    // A texel and a half off the surface, and a texel of depth, for each cascade.
    const auto depthBias = [](const LightSpace& l) {
        return l.texelWorld / std::max(l.depthRange, 1e-3f) * 0.5f;
    };
    const Vec3 fog = view.sky ? view.horizonColor : Vec3{clear.r, clear.g, clear.b};
    const SurfaceProgram* programs[] = {&baked[0],       &baked[1],       &surfaces[0][0],
                                        &surfaces[0][1], &surfaces[1][0], &surfaces[1][1]};
    for (const SurfaceProgram* program : programs) {
        const SurfaceUniforms* u = &program->u;
        glUseProgram(program->program.id());
        glUniformMatrix4fv(u->viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
        glUniformMatrix4fv(u->shadow0, 1, GL_FALSE, &shadow0[0][0]);
        glUniformMatrix4fv(u->shadow1, 1, GL_FALSE, &shadow1[0][0]);
        glUniform2f(u->normalOffset, s.cascades[0].light.texelWorld * 1.5f,
                    s.cascades[1].light.texelWorld * 1.5f);
        glUniform2f(u->depthBias, depthBias(s.cascades[0].light), depthBias(s.cascades[1].light));
        glUniform1f(u->time, time);
        glUniform3f(u->cameraPosition, view.eye.x, view.eye.y, view.eye.z);
        glUniform3f(u->toSun, sun.toSun.x, sun.toSun.y, sun.toSun.z);
        glUniform3f(u->sunColor, sun.sunColor.x, sun.sunColor.y, sun.sunColor.z);
        glUniform3f(u->skyColor, sun.skyColor.x, sun.skyColor.y, sun.skyColor.z);
        glUniform3f(u->groundColor, sun.groundColor.x, sun.groundColor.y, sun.groundColor.z);
        glUniform2f(u->fogRange, view.fogRange.x, view.fogRange.y);
        glUniform3f(u->fogColor, fog.x, fog.y, fog.z);
        glUniform1i(u->mainTexture, 0);
        glUniform1i(u->shadowMap, 1);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap.depthTexture());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // outward triangles wind clockwise once Z is mirrored
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    UploadInstances(view.list);
    DrawCommands(view.list.opaque, false);

    if (view.sky) {
        // Behind everything drawn: only the pixels still at the far plane take the sky.
        glUseProgram(sky.id());
        const Mat4 inverse = glm::inverse(view.viewProjection);
        glUniformMatrix4fv(skyInverse, 1, GL_FALSE, &inverse[0][0]);
        glUniform3f(skyZenith, view.zenithColor.x, view.zenithColor.y, view.zenithColor.z);
        glUniform3f(skyHorizon, view.horizonColor.x, view.horizonColor.y, view.horizonColor.z);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(skyVertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 16 * 9 * 6);
        ++stats.drawCalls;
        ++stats.triangles;
        glDepthMask(GL_TRUE);
    }

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawCommands(view.list.seeThrough, false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    ++stats.cameras;
    stats.meshes += view.list.renderers;
    stats.ribbons += view.list.ribbons;
}

void GlRenderer::Impl::Plan(World& world, int width, int height) {
    stats = RenderStats{};
    streamedUsed = 0;
    time = static_cast<float>(static_cast<double>(world.timeUs()) * 1e-6);
    planner.Plan(world, width, height, plan);
}

void GlRenderer::Impl::Render() {
    const int width = plan.width, height = plan.height;
    if (width <= 0 || height <= 0) return;
    const int tw = plan.targetWidth, th = plan.targetHeight;
    stats.targetWidth = tw;
    stats.targetHeight = th;

    if (plan.shadows.on) DrawShadows();

    const bool direct = plan.msaa == 0 && tw == width && th == height;
    if (direct)
        for (int i = 0; i < plan.viewCount; ++i) {
            const ViewPlan& view = plan.views[static_cast<std::size_t>(i)];
            if (view.orthographic && view.redrawn) DrawMapCopy(view);
        }

    // Where the 3D view is drawn: samples to be averaged, a smaller picture to be stretched,
    // or the window itself.
    const bool scaled3d = tw != width || th != height;
    if (plan.msaa > 0)
        multisample.Bind(tw, th, plan.msaa);
    else if (scaled3d)
        scaled.Bind(tw, th);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, tw, th);
    const Color empty = plan.emptyColor;
    glClearColor(empty.r, empty.g, empty.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (int i = 0; i < plan.viewCount; ++i) {
        const ViewPlan& view = plan.views[static_cast<std::size_t>(i)];
        if (direct && view.orthographic)
            PutMapCopy(view);
        else
            DrawView(view, view.viewport);
    }

    if (plan.msaa > 0) {
        // Averaged into a picture of our own (the window's format may differ from the
        // samples'), then copied or stretched onto the window.
        scaled.Bind(tw, th);
        multisample.ResolveInto(scaled.framebuffer());
        scaled.BlitToWindow(width, height);
    } else if (scaled3d) {
        scaled.BlitToWindow(width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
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
    m_impl->Plan(world, width, height);
    m_impl->Render();
}

void GlRenderer::Plan(World& world, int width, int height) {
    m_impl->Plan(world, width, height);
}

void GlRenderer::Render() {
    m_impl->Render();
}

void GlRenderer::HandOver() {
    glFlush();
}

bool GlRenderer::software() const {
    return m_impl->flushEvery > 0;
}

const RenderStats& GlRenderer::stats() const {
    return m_impl->stats;
}

void GlRenderer::DropCaches() {
    m_impl->textures.Clear();
    m_impl->meshes.Clear();
    m_impl->streamed.clear();
}

std::size_t GlRenderer::cachedTextures() const {
    return m_impl->textures.size();
}

const FramePlan& GlRenderer::plan() const {
    return m_impl->plan;
}

}  // namespace engine::gl
