// Working out a frame without a GPU: what a camera sees is culled by its view, its layers and
// the draw distance; renderers of one mesh and one look share a draw; static scenery comes as
// one merged draw per block and look, merged again when it changes; specks are left out; the
// sun's cascades get their casters, the static ones' depth kept while the camera moves inside
// the cascade's square, and a draw no cascade reaches takes no shadow lookup; a map from above
// is drawn every other frame; and once warm, a frame allocates nothing.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame_plan.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/render/shapes.hpp"
#include "tests/support/allocation_counter.hpp"

namespace {

using namespace engine;

class FramePlanTest : public ::testing::Test {
  protected:
    // A camera at the origin looking along +Z.
    Camera& MakeCamera() {
        SceneObject& o = world.CreateObject("camera");
        return o.AddComponent<Camera>();
    }
    MeshRenderer& Box(Vec3 at, AssetRef<Material> material, bool isStatic = false, int layer = 0) {
        SceneObject& o = world.CreateObject("box");
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.SetMaterial(std::move(material));
        // Static renderers join the batches when switched on: switch this one off and on again
        // now that it knows what it is.
        r.isStatic = isStatic;
        o.SetActive(false);
        o.SetActive(true);
        return r;
    }
    static AssetRef<Material> Paint(Color c, float gloss = 0.5f) {
        auto m = std::make_shared<Material>();
        m->color = c;
        m->SetFloat("_Glossiness", gloss);
        return AssetRef<Material>(std::move(m));
    }
    const ViewPlan& Plan() {
        planner.Plan(world, 1280, 720, plan);
        EXPECT_GE(plan.viewCount, 1);
        return plan.views[0];
    }

    World world;
    FramePlanner planner;
    FramePlan plan;
};

TEST_F(FramePlanTest, RenderersOfOneMeshAndLookShareADrawWithTheirOwnColours) {
    MakeCamera();
    const auto red = Paint({1, 0, 0, 1}), blue = Paint({0, 0, 1, 1}),
               shiny = Paint({1, 0, 0, 1}, 0.9f);
    for (int i = 0; i < 6; ++i)
        Box({float(i) - 3, 0, 10 + float(i)}, i % 2 ? red : blue);
    Box({0, 2, 12}, shiny);
    world.quality().current = 0;  // no shadows: only the view's draws

    const ViewPlan& v = Plan();
    ASSERT_EQ(v.list.opaque.size(), 2u) << "red and blue boxes share one draw; the shiny one not";
    const DrawCommand* shared =
        v.list.opaque[0].instanceCount == 6 ? &v.list.opaque[0] : &v.list.opaque[1];
    EXPECT_EQ(shared->instanceCount, 6u);
    int reds = 0;
    for (uint32_t k = 0; k < shared->instanceCount; ++k)
        reds += v.list.instances[shared->firstInstance + k].color.r > 0.5f;
    EXPECT_EQ(reds, 3) << "each instance keeps its material's colour";
    EXPECT_EQ(v.list.renderers, 7);
    EXPECT_EQ(plan.drawCalls(), 2);
    EXPECT_EQ(plan.triangles(), 7 * 12);
}

TEST_F(FramePlanTest, WhatTheCameraCannotSeeIsLeftOut) {
    Camera& camera = MakeCamera();
    camera.cullingMask = LayerMask::Everything();
    camera.cullingMask.value &= ~(1u << 8);
    const auto paint = Paint({1, 1, 1, 1});
    Box({0, 0, 10}, paint);            // seen
    Box({0, 0, -10}, paint);           // behind
    Box({0, 0, 10}, paint, false, 8);  // a layer the camera skips
    Box({0, 0, 600}, paint);           // beyond the default level's 500 units
    Box({300, 0, 10}, paint);          // far off to the side
    world.quality().current = 0;       // "Very Low": 150 units, no shadows
    Box({0, 0, 200}, paint);           // beyond 150
    EXPECT_EQ(Plan().list.renderers, 1);
    world.quality().current = 3;  // "High": 500 units
    EXPECT_EQ(Plan().list.renderers, 2);
}

TEST_F(FramePlanTest, StaticSceneryIsOneDrawPerBlockAndLookAndFollowsChanges) {
    MakeCamera().farClipPlane = 1000;
    world.quality().current = 0;
    const auto sand = Paint({0.9f, 0.8f, 0.6f, 1}), coral = Paint({0.9f, 0.5f, 0.4f, 1});
    const auto glass = Paint({0.2f, 0.3f, 0.4f, 1}, 0.95f);
    std::vector<MeshRenderer*> near;
    for (int i = 0; i < 10; ++i) {
        near.push_back(&Box({float(i) * 2 + 1, 0, 20}, i % 2 ? sand : coral, true));
        Box({float(i) * 2 + 1, 0, 100}, sand, true);  // another block
    }
    Box({5, 3, 20}, glass, true);
    auto sheet = Paint({1, 1, 1, 1});
    sheet->doubleSided = true;
    Box({5, 6, 20}, sheet, true);
    Box({5, 0, 30}, Paint({1, 1, 1, 0.5f}), true);  // see-through: drawn on its own

    StaticBatches& batches = RenderScene::Of(world).staticBatches();
    const ViewPlan& v = Plan();
    EXPECT_EQ(batches.cells().size(), 2u);
    EXPECT_EQ(v.list.opaque.size(), 3u)
        << "sand, coral and glass, their light baked into the vertices, merged in each block; "
           "the double-sided sheet apart";
    EXPECT_EQ(v.list.seeThrough.size(), 1u);
    EXPECT_EQ(v.list.renderers, 23);
    // Colours are in the merged vertices.
    const DrawCommand& first = v.list.opaque[0];
    EXPECT_EQ(v.list.instances[first.firstInstance].color, Vec4(1));
    EXPECT_EQ(first.mesh->data.vertices.size() % 24, 0u);

    const int rebuilt = batches.rebuilds();
    near[0]->gameObject().SetActive(false);
    EXPECT_EQ(Plan().list.renderers, 22);
    EXPECT_EQ(batches.rebuilds(), rebuilt + 1) << "only the block that changed is merged again";
    Plan();
    EXPECT_EQ(batches.rebuilds(), rebuilt + 1) << "and nothing is merged while nothing changes";
}

TEST_F(FramePlanTest, TheSunsCascadesCoverNearAndFarWithTheirCasters) {
    Camera& camera = MakeCamera();
    camera.transform().SetPosition({0, 2, 0});
    const auto paint = Paint({1, 1, 1, 1});
    Box({0, 0, 8}, paint);                       // near
    Box({0, 0, 50}, paint);                      // far
    Box({0, 0, 70}, paint).castShadows = false;  // casts nothing
    world.quality().current = 3;
    Plan();
    const ShadowPlan& s = plan.shadows;
    ASSERT_TRUE(s.on);
    EXPECT_EQ(s.cascadeSize, 1229)
        << "half the level's 2048 map for each cascade, a fifth wider for the room the camera "
           "moves in before the square follows it";
    EXPECT_EQ(s.cascades[0].from, 0.0f);
    EXPECT_EQ(s.cascades[0].to, s.cascades[1].from);
    EXPECT_LT(s.cascades[0].light.texelWorld, s.cascades[1].light.texelWorld / 2)
        << "the near cascade is the sharper";
    EXPECT_GE(s.cascades[0].casters.renderers, 1);
    EXPECT_GE(s.cascades[1].casters.renderers, 1);
    EXPECT_LE(s.cascades[1].casters.renderers, 2) << "the box that casts nothing is not drawn";
    // The cascades' size depends only on the camera: moving it keeps their texels.
    const float texel = s.cascades[1].light.texelWorld;
    camera.transform().SetPosition({37.3f, 2, -12.1f});
    Plan();
    EXPECT_FLOAT_EQ(plan.shadows.cascades[1].light.texelWorld, texel);
}

TEST_F(FramePlanTest, ABlockNearEnoughForItsDetailDrawsItInTheSameDraw) {
    Camera& camera = MakeCamera();
    world.quality().current = 0;
    const auto paint = Paint({1, 1, 1, 1});
    Box({10, 0, 30}, paint, true);
    for (float distance : {40.0f, 60.0f}) {  // a window frame, say, and a bench
        MeshRenderer& detail = Box({distance / 10 + 8, 0, 30}, paint, true);
        detail.drawDistance = distance;
        detail.gameObject().SetActive(false);  // joins the batches again, as detail
        detail.gameObject().SetActive(true);
    }
    struct Case {
        float z;  // the camera's
        int draws, renderers;
    };
    const Case cases[] = {{10, 1, 3}, {-20, 2, 2}, {-60, 1, 1}};
    for (const Case& c : cases) {
        camera.transform().SetPosition({12, 2, c.z});
        const ViewPlan& v = Plan();
        EXPECT_EQ(v.list.drawCalls(), c.draws) << c.z;
        EXPECT_EQ(v.list.renderers, c.renderers) << c.z;
    }
}

// A static sphere at the origin; the triangles of the one draw the camera's view has of it.
class FarCopiesTest : public FramePlanTest {
  protected:
    void StaticSphere() {
        world.quality().current = 0;
        SceneObject& ball = Box({0, 0, 0}, Paint({1, 1, 1, 1}), true).gameObject();
        ball.GetComponent<MeshRenderer>()->shape = MeshShape::Sphere;
        ball.SetActive(false);  // merged again as a sphere
        ball.SetActive(true);
    }
    int DrawnTriangles() {
        const ViewPlan& v = Plan();
        EXPECT_EQ(v.list.drawCalls(), 1);
        EXPECT_EQ(v.list.renderers, 1);
        return v.list.drawCalls() == 1 ? v.list.opaque[0].triangles() : -1;
    }
    const int sphere = BuildShape(MeshShape::Sphere).triangleCount();
};

TEST_F(FarCopiesTest, AFarBlockAndAMapFromAboveDrawItsCoarserCopy) {
    Camera& camera = MakeCamera();
    StaticSphere();
    const float farBeyond = RenderScene::Of(world).staticBatches().farBeyond();
    ASSERT_GT(farBeyond, 0);
    camera.transform().SetPosition({0, 0, -farBeyond + 10});
    EXPECT_EQ(DrawnTriangles(), sphere) << "near: the scenery as it is";
    camera.transform().SetPosition({0, 0, -farBeyond - 10});
    const int far = DrawnTriangles();
    EXPECT_GT(far, 0);
    EXPECT_LT(far, sphere) << "far: fewer triangles";
    camera.orthographic = true;
    camera.transform().SetPosition({0, 30, 0});
    camera.transform().LookAt({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(DrawnTriangles(), far) << "a map from above: the far copy, however near";
}

TEST_F(FarCopiesTest, WithoutFarCopiesEveryDistanceDrawsTheSceneryAsItIs) {
    RenderScene::Of(world).staticBatches().SetFarCopies(0, 0);
    Camera& camera = MakeCamera();
    StaticSphere();
    camera.transform().SetPosition({0, 0, -130});  // beyond where far copies would be drawn
    EXPECT_EQ(DrawnTriangles(), sphere);
}

TEST_F(FramePlanTest, TheStaticDepthIsKeptWhileTheCameraMovesInsideTheCascadesSquare) {
    Camera& camera = MakeCamera();
    camera.transform().SetPosition({0, 2, 0});
    const auto paint = Paint({1, 1, 1, 1});
    Box({0, 0, 8}, paint, true);  // the static scenery, near the camera
    MeshRenderer& car = Box({2, 0, 10}, paint);
    world.quality().current = 3;
    const StaticBatches& batches = RenderScene::Of(world).staticBatches();
    Plan();
    const float texel = plan.shadows.cascades[0].light.texelWorld;
    struct Step {
        const char* what;
        Vec3 eye;
        bool nearRedrawn;
    };
    const Step steps[] = {
        {"kept while the camera barely moves", {0, 2, 0.5f}, false},
        {"and while it walks a metre", {1, 2, 0.5f}, false},
        {"the square follows a camera that leaves it", {12, 2, 0}, true},
        {"and is kept again at its new place", {12, 2, 0.3f}, false},
        {"a jump", {300, 2, 300}, true},
        {"back among the scenery", {0, 2, 0}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        camera.transform().SetPosition(step.eye);
        car.transform().SetPosition(step.eye + Vec3{2, -2, 10});
        const Mat4 before = plan.shadows.cascades[0].light.viewProjection;
        Plan();
        const ShadowCascade& near = plan.shadows.cascades[0];
        EXPECT_EQ(near.redrawn, step.nearRedrawn);
        EXPECT_FLOAT_EQ(near.light.texelWorld, texel) << "as sharp wherever the square is";
        EXPECT_EQ(near.casters.renderers, 1) << "the moving car casts every frame";
        if (near.redrawn) {
            EXPECT_EQ(near.staticCasters.renderers, step.eye.x > 100 ? 0 : 1);
        } else {
            EXPECT_EQ(near.light.viewProjection, before) << "kept with the light it was drawn in";
            EXPECT_EQ(near.staticCasters.drawCalls(), 0);
            EXPECT_EQ(near.staticRenderers, 1) << "the kept depth still holds the scenery";
        }
    }
    // The scenery changing is drawn at once, in both cascades: a static caster that appears,
    // or one moved and merged again.
    MeshRenderer& kiosk = Box({-2, 0, 9}, paint, true);
    Plan();
    EXPECT_TRUE(plan.shadows.cascades[0].redrawn);
    EXPECT_TRUE(plan.shadows.cascades[1].redrawn);
    EXPECT_EQ(plan.shadows.cascades[0].staticRenderers, 2);
    Plan();
    EXPECT_FALSE(plan.shadows.cascades[0].redrawn);
    const int merges = batches.rebuilds();
    kiosk.transform().SetPosition({-3, 0, 9});
    kiosk.gameObject().SetActive(false);
    kiosk.gameObject().SetActive(true);
    Plan();
    EXPECT_GT(batches.rebuilds(), merges);
    EXPECT_TRUE(plan.shadows.cascades[0].redrawn);
    // So is a change of the sun or of the map's size.
    Plan();
    plan.sun.toSun = glm::normalize(Vec3{0.3f, 0.9f, -0.3f});
    Plan();
    EXPECT_TRUE(plan.shadows.cascades[0].redrawn);
    Plan();
    world.quality().levels[3].shadowMapSize = 1024;
    Plan();
    EXPECT_TRUE(plan.shadows.cascades[0].redrawn);
    EXPECT_TRUE(plan.shadows.cascades[1].redrawn);
}

TEST_F(FramePlanTest, ADrawNoCascadeReachesTakesNoShadowLookup) {
    Camera& camera = MakeCamera();
    camera.transform().SetPosition({0, 2, 0});
    const auto paint = Paint({1, 1, 1, 1});
    world.quality().current = 3;
    Box({0, 0, 10}, paint);                                       // in the near cascade
    Box({0, 0, 300}, paint).transform().SetLocalScale(Vec3(10));  // far beyond both
    Box({0, 0, 10}, paint, true);                                 // static, near
    Box({0, 0, 400}, paint, true).transform().SetLocalScale(Vec3(10));
    const ViewPlan& v = Plan();
    int near = 0, far = 0;
    for (const DrawCommand& c : v.list.opaque)
        (c.distance < 100 ? near : far) += c.receiveShadows ? 1 : 0;
    EXPECT_EQ(near, 2) << "the moving box and the static block near by";
    EXPECT_EQ(far, 0);
    world.quality().current = 0;  // no shadows at all
    for (const DrawCommand& c : Plan().list.opaque)
        EXPECT_TRUE(c.receiveShadows) << "the renderers' own choice, when nothing is planned";
}

TEST_F(FramePlanTest, AMapDrawnOntoTheWindowIsDrawnEveryOtherFrame) {
    MakeCamera().transform().SetPosition({0, 2, -30});  // the player's view, which shadows fit
    Camera& map = MakeCamera();
    map.depth = 1;
    map.viewport = {0.75f, 0, 0.25f, 0.25f};
    map.orthographic = true;
    map.transform().SetPosition({0, 100, 0});
    map.transform().LookAt({0, 0, 0}, {0, 0, 1});
    Box({0, 0, 0}, Paint({1, 1, 1, 1}));
    world.quality().current = 0;
    world.quality().levels[0].resolutionScale = 1;
    world.quality().levels[0].msaa = 0;
    world.quality().levels[0].shadows = true;
    Plan();  // the first frames draw what they have not drawn before
    Plan();
    Plan();
    bool last = plan.views[1].redrawn;
    for (int frame = 0; frame < 6; ++frame) {
        Plan();
        const ViewPlan& v = plan.views[1];
        EXPECT_NE(v.redrawn, last) << "drawn every other frame";
        EXPECT_EQ(v.list.renderers, v.redrawn ? 1 : 0) << "a kept map plans nothing";
        last = v.redrawn;
    }
    // A view drawn into samples or a smaller picture first is not kept on the window.
    world.quality().levels[0].msaa = 4;
    for (int frame = 0; frame < 3; ++frame) {
        Plan();
        EXPECT_TRUE(plan.views[1].redrawn);
    }
    // Nor is a view along the ground.
    world.quality().levels[0].msaa = 0;
    map.orthographic = false;
    for (int frame = 0; frame < 3; ++frame) {
        Plan();
        EXPECT_TRUE(plan.views[1].redrawn);
    }
}

TEST_F(FramePlanTest, ThingsOfAPixelOrLessAreNotDrawnNorCastShadows) {
    MakeCamera();
    world.quality().current = 3;
    const auto paint = Paint({1, 1, 1, 1});
    struct Case {
        Vec3 at;
        float size;
        bool drawn;
    };
    // 1280x720 at the default 60 degrees: a unit spans about 620 pixels a metre away.
    const Case cases[] = {
        {{0, 0, 10}, 0.05f, true},    // a hand's width near by
        {{0, 0, 300}, 0.05f, false},  // the same far off: a speck
        {{0, 0, 300}, 4.0f, true},    // a car far off still shows
    };
    for (const Case& c : cases)
        Box(c.at, paint).transform().SetLocalScale(Vec3(c.size));
    const ViewPlan& v = Plan();
    int expected = 0;
    for (const Case& c : cases)
        expected += c.drawn;
    EXPECT_EQ(v.list.renderers, expected);
    // In the shadow map the measure is its texels: only the near hand casts into the near
    // cascade, and of a pebble and a box 30 m off only the box into the far one.
    EXPECT_EQ(plan.shadows.cascades[0].casters.renderers, 1);
    FramePlan fresh;  // nothing kept from the frame above
    Box({0, 0, 30}, paint).transform().SetLocalScale(Vec3(0.02f));
    Box({2, 0, 30}, paint).transform().SetLocalScale(Vec3(1.0f));
    planner.Plan(world, 1280, 720, fresh);
    EXPECT_EQ(fresh.shadows.cascades[1].casters.renderers, 1);
}

TEST_F(FramePlanTest, ASkyOnlyForCamerasThatAskAndFogIntoItsHaze) {
    Camera& camera = MakeCamera();
    camera.clearColor = {0.5f, 0.7f, 0.9f, 1};
    EXPECT_FALSE(Plan().sky);
    EXPECT_EQ(Plan().horizonColor, Vec3(0.5f, 0.7f, 0.9f)) << "fog goes to the clear colour";
    camera.drawSky = true;
    const ViewPlan& v = Plan();
    EXPECT_TRUE(v.sky);
    EXPECT_EQ(v.zenithColor, Vec3(0.5f, 0.7f, 0.9f));
    EXPECT_GT(v.horizonColor.r, 0.6f) << "the horizon is hazed towards white";
    EXPECT_GT(v.fogRange.y, v.fogRange.x);
    camera.orthographic = true;
    EXPECT_FALSE(Plan().sky) << "maps from above have no sky";
    EXPECT_EQ(Plan().fogRange.y, 0.0f);
}

TEST_F(FramePlanTest, OnceWarmAFrameAllocatesNothing) {
    Camera& camera = MakeCamera();
    camera.transform().SetPosition({0, 2, 0});
    const auto paint = Paint({1, 1, 1, 1}), other = Paint({1, 0, 0, 1}, 0.9f);
    for (int i = 0; i < 40; ++i)
        Box({float(i % 8) - 4, 0, 5 + float(i)}, i % 3 ? paint : other, i % 2);
    SceneObject& line = world.CreateObject("route");
    LineRenderer& r = line.AddComponent<LineRenderer>();
    const Vec3 points[] = {{0, 0.1f, 2}, {0, 0.1f, 20}, {5, 0.1f, 30}};
    r.SetPositions(points);
    world.quality().current = 3;
    auto frames = [&] {
        for (int i = 0; i < 5; ++i) {
            camera.transform().SetPosition({float(i), 2, 0});
            planner.Plan(world, 1280, 720, plan);
        }
    };
    frames();  // warm: every buffer grows to what these views need
    const long before = avenida_testing::AllocationCount();
    frames();
    EXPECT_EQ(avenida_testing::AllocationCount(), before);
    EXPECT_EQ(plan.views[0].list.ribbons, 1);
}

}  // namespace
