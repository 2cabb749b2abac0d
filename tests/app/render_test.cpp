// What the window shows: lit shapes and interface elements in a screenshot, ribbons seen from
// above, cameras in depth order in their viewports with their layers, the quality levels'
// resolution scale, shadows and draw distance, and shadows that follow what casts them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/quality.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/frame_plan.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "tests/app/window_fixture.hpp"

namespace app_test {
namespace {

bool IsRed(Rgb c) {
    return c.r > 150 && c.g < 70 && c.b < 70;
}
bool IsGreen(Rgb c) {
    return c.g > 200 && c.r < 60 && c.b < 60;
}
bool Near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A lit red box straight ahead of the camera, and a button with a label in the top left corner
// (layout units; the window shows them at half size).
constexpr const char* kBoxAndButton = R"({
  "materials": {"Red": {"shader": "Standard", "color": [1, 0, 0]}},
  "objects": [
    {"id": "camera", "transform": {"position": [0, 0, -6]},
     "components": [{"type": "Camera", "fields": {"clearColor": [0.1, 0.1, 0.1]}}]},
    {"id": "box", "transform": {"scale": [2, 2, 2]},
     "components": [{"type": "MeshRenderer", "fields": {"shape": "box", "sharedMaterial": "Red"}}]},
    {"id": "canvas", "components": [{"type": "Canvas"}]},
    {"id": "button", "parent": "#canvas", "components": [
      {"type": "UiRect", "fields": {"anchor": {"x": 0, "y": 0}, "pivot": {"x": 0, "y": 0},
                                     "position": {"x": 40, "y": 40}, "size": {"x": 300, "y": 100}}},
      {"type": "Button"}]},
    {"id": "label", "parent": "#button", "components": [
      {"type": "UiRect", "fields": {"anchor": {"x": 0, "y": 0}, "pivot": {"x": 0, "y": 0},
                                     "size": {"x": 300, "y": 100}}},
      {"type": "Text", "fields": {"text": "PRESS", "fontSize": 48, "alignment": "center",
                                   "color": [0, 0, 0]}}]}
  ]})";

TEST_F(WindowTest, ScreenshotShowsTheLitBoxAndTheButtonWithItsLabel) {
    ASSERT_NO_FATAL_FAILURE(Open(kBoxAndButton));
    Frames(3);
    const engine::gl::Image& shot = Capture();
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);

    for (const auto& [x, y] : {std::pair{320, 180}, {290, 150}, {350, 210}, {300, 200}})
        EXPECT_TRUE(IsRed(PixelOf(shot, x, y))) << "box pixel " << x << "," << y;
    const Rgb background = PixelOf(shot, 600, 340);
    EXPECT_TRUE(Near(background, {26, 26, 26}, 6)) << "the clear colour around the box";

    // The button covers (20, 20) to (170, 70) in window points.
    const Rgb face = PixelOf(shot, 28, 28);
    EXPECT_GT(face.r, 200) << "the button's face is drawn";
    int inked = 0;
    for (int y = 30; y < 60; ++y)
        for (int x = 30; x < 160; ++x)
            inked += PixelOf(shot, x, y).r < 110;
    EXPECT_GT(inked, 60) << "the label's letters darken the middle of the button";
    int outside = 0;
    for (int y = 80; y < 110; ++y)
        for (int x = 30; x < 160; ++x)
            outside += !Near(PixelOf(shot, x, y), background, 6);
    EXPECT_EQ(outside, 0) << "nothing is drawn below the button";
}

TEST_F(WindowTest, RibbonsAreSeenFromAboveWhenTheyLieFlatOrFaceTheView) {
    struct Case {
        const char* alignment;
        const char* rotation;
        int minPixels, maxPixels;  // rows of ribbon under the centre of the view
    };
    // 2 units wide, seen from 20 units up with a 60 degree view over 360 pixels: about 31 rows.
    const Case cases[] = {{"transformZ", "[90, 0, 0]", 27, 36},
                          {"view", "[0, 0, 0]", 27, 36},
                          {"transformZ", "[0, 0, 0]", 0, 3}};  // standing on edge
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alignment) + " " + c.rotation);
        ASSERT_NO_FATAL_FAILURE(Open(std::string(R"({
          "materials": {"Green": {"shader": "Unlit/Color", "color": [0, 1, 0]}},
          "objects": [
            {"id": "camera", "transform": {"position": [0, 20, 0], "rotation": [90, 0, 0]},
             "components": [{"type": "Camera", "fields": {"clearColor": [0, 0, 0]}}]},
            {"id": "route", "transform": {"rotation": )") +
                                     c.rotation + R"(},
             "components": [{"type": "LineRenderer", "fields": {
               "positions": [[-30, 0, 0], [30, 0, 0]], "widthMultiplier": 2,
               "material": "Green", "alignment": ")" +
                                     c.alignment + R"("}}]}
          ]})"));
        Frames(1);
        const engine::gl::Image& shot = Capture();
        int rows = 0;
        for (int y = 0; y < kHeight; ++y)
            rows += IsGreen(PixelOf(shot, kWidth / 2, y));
        EXPECT_GE(rows, c.minPixels);
        EXPECT_LE(rows, c.maxPixels);
    }
}

// The main camera sees every layer but 8; a corner camera drawn after it (higher depth) sees only
// layer 8. The white box of layer 8 stands between the main camera and the red box.
constexpr const char* kTwoCameras = R"({
  "materials": {"Red": {"shader": "Unlit/Color", "color": [1, 0, 0]},
                "White": {"shader": "Unlit/Color", "color": [1, 1, 1]}},
  "objects": [
    {"id": "corner", "transform": {"position": [0, 0, -6]},
     "components": [{"type": "Camera", "fields": {"depth": 1, "orthographic": true,
       "orthographicSize": 2, "cullingMask": [8], "clearColor": [0, 1, 0],
       "viewport": {"x": 0.75, "y": 0, "width": 0.25, "height": 0.25}}}]},
    {"id": "main", "transform": {"position": [0, 0, -6]},
     "components": [{"type": "Camera", "fields": {"depth": 0, "clearColor": [0, 0, 1],
       "cullingMask": 4294967039}}]},
    {"id": "red", "components": [{"type": "MeshRenderer", "fields": {"sharedMaterial": "Red"}}]},
    {"id": "white", "layer": 8, "transform": {"position": [0, 0, -3]},
     "components": [{"type": "MeshRenderer", "fields": {"sharedMaterial": "White"}}]}
  ]})";

TEST_F(WindowTest, CamerasDrawInDepthOrderIntoTheirViewportsWithTheirLayers) {
    ASSERT_NO_FATAL_FAILURE(Open(kTwoCameras));
    const engine::gl::Image& shot = Capture();
    EXPECT_TRUE(IsRed(PixelOf(shot, 320, 180))) << "the main camera skips layer 8";
    EXPECT_TRUE(Near(PixelOf(shot, 40, 300), {0, 0, 255})) << "the main camera's clear colour";
    // The corner: x 480..640, y 0..90.
    EXPECT_TRUE(Near(PixelOf(shot, 560, 45), {255, 255, 255})) << "the corner camera sees layer 8";
    EXPECT_TRUE(Near(PixelOf(shot, 490, 10), {0, 255, 0})) << "and clears its own rectangle";
    EXPECT_TRUE(Near(PixelOf(shot, 470, 45), {0, 0, 255})) << "left of the corner is the main view";
    EXPECT_EQ(game->renderer().stats().cameras, 2);
    EXPECT_EQ(game->renderer().stats().meshes, 2) << "one box for each camera";
    // At a level drawn straight onto the window ("Medium": no samples, full size) the corner is
    // drawn every other frame; the frames between put its kept picture back.
    world().quality().current = 2;
    int kept = 0;
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const engine::gl::Image& next = Capture();
        if (game->renderer().stats().cameras == 1) ++kept;
        EXPECT_TRUE(Near(PixelOf(next, 560, 45), {255, 255, 255})) << "the corner";
        EXPECT_TRUE(Near(PixelOf(next, 490, 10), {0, 255, 0}));
        EXPECT_TRUE(Near(PixelOf(next, 470, 45), {0, 0, 255})) << "and nothing of it outside";
        EXPECT_TRUE(IsRed(PixelOf(next, 320, 180)));
    }
    EXPECT_EQ(kept, 1);
}

TEST_F(WindowTest, EveryFrameDrawnIsSwappedOnceEvenWhenTheNextOneDrawsNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(kTwoCameras));
    Frames(1);
    // Swapping late, a frame's swap comes in the next frame drawn, or at the end of the next
    // frame when that one draws nothing.
    const bool late = game->swapsLate();
    const long start = game->window().swaps();
    Frames(5);
    EXPECT_EQ(game->window().swaps() - start, 5);
    game->SkipDrawing(true);
    Frames(1);
    EXPECT_EQ(game->window().swaps() - start, late ? 6 : 5) << "the last frame drawn is shown";
    Frames(2);
    EXPECT_EQ(game->window().swaps() - start, late ? 6 : 5) << "nothing drawn, nothing swapped";
    game->SkipDrawing(false);
    Frames(1);
    EXPECT_EQ(game->window().swaps() - start, 6) << "a late swap waits for the frame after";
    Frames(1);
    EXPECT_EQ(game->window().swaps() - start, 7);
}

TEST_F(WindowTest, QualityLevelsSetResolutionShadowsAndDrawDistance) {
    struct Case {
        int level;
        int targetWidth;
        bool shadows;
        int meshes;  // the far box is 200 units away
    };
    // The default levels: 0 "Very Low" (scale 0.5, no shadows, 150 units), 3 "High" (1, on, 500).
    const Case cases[] = {{0, kWidth / 2, false, 2}, {3, kWidth, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_NO_FATAL_FAILURE(Open(R"({
          "materials": {"Red": {"shader": "Standard", "color": [1, 0, 0]}},
          "objects": [
            {"id": "camera", "transform": {"position": [0, 3, -8], "rotation": [15, 0, 0]},
             "components": [{"type": "Camera"}]},
            {"id": "ground", "components": [{"type": "MeshRenderer", "fields": {"shape": "plane"}}]},
            {"id": "near", "transform": {"position": [0, 1, 0], "scale": [2, 2, 2]},
             "components": [{"type": "MeshRenderer", "fields": {"sharedMaterial": "Red"}}]},
            {"id": "far", "transform": {"position": [0, 1, 200]},
             "components": [{"type": "MeshRenderer"}]}
          ]})"));
        world().quality().current = c.level;
        const engine::gl::Image& shot = Capture();
        const engine::gl::RenderStats& stats = game->renderer().stats();
        EXPECT_EQ(stats.targetWidth, c.targetWidth);
        EXPECT_EQ(stats.shadowCasters > 0, c.shadows);
        EXPECT_EQ(stats.meshes, c.meshes);
        EXPECT_EQ(shot.width, kWidth) << "a lower resolution still fills the window";
        EXPECT_TRUE(IsRed(PixelOf(shot, 320, 150)));
    }
}

TEST_F(WindowTest, TexturesFollowTheirFieldsAndImageFiles) {
    ASSERT_NO_FATAL_FAILURE(Open(R"({
      "textures": {"Paint": {"content": "solid", "color": [1, 0, 0]}},
      "materials": {"Flat": {"shader": "Unlit/Texture", "mainTexture": "Paint"}},
      "objects": [
        {"id": "camera", "transform": {"position": [0, 0, -6]}, "components": [{"type": "Camera"}]},
        {"id": "box", "transform": {"scale": [3, 3, 3]},
         "components": [{"type": "MeshRenderer", "fields": {"sharedMaterial": "Flat"}}]}
      ]})"));
    engine::Texture& texture = *world()
                                    .Find("box")
                                    ->GetComponent<engine::MeshRenderer>()
                                    ->sharedMaterial->mainTexture.get();
    EXPECT_TRUE(Near(PixelOf(Capture(), 320, 180), {255, 0, 0}));
    texture.color = {0, 1, 0, 1};
    EXPECT_TRUE(Near(PixelOf(Capture(), 320, 180), {0, 255, 0})) << "made again when changed";

    const auto folder =
        std::filesystem::temp_directory_path() / ("avenida-texture-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "art");
    engine::gl::Image blue{2, 2, std::vector<uint8_t>(12, 0)};
    for (int i = 0; i < 4; ++i)
        blue.rgb[i * 3 + 2] = 255;
    std::string error;
    ASSERT_TRUE(engine::gl::WritePng(folder / "art" / "blue.png", blue, error)) << error;
    game->renderer().SetImageRoot(folder);
    texture.content = engine::TextureContent::Image;
    texture.imagePath = "art/blue.png";
    EXPECT_TRUE(Near(PixelOf(Capture(), 320, 180), {0, 0, 255})) << "read from the project folder";

    engine::LogCapture log;
    texture.imagePath = "art/missing.png";
    EXPECT_TRUE(Near(PixelOf(Capture(), 320, 180), {0, 255, 0})) << "a missing file: its colour";
    Frames(2);
    EXPECT_EQ(log.CountContaining("cannot be read"), 1) << "one line, not one a frame";
    std::filesystem::remove_all(folder);
}

// How bright a pixel is: shadowed ground is clearly darker than lit ground.
int Brightness(Rgb c) {
    return c.r + c.g + c.b;
}

TEST_F(WindowTest, ShadowsFollowMovingCastersEveryFrameAndStaticOnesWhenTheyChange) {
    // Straight down on a ground of static scenery: a static slab, a moving one and a second
    // static one that appears later, each 2 m square and 3 m up. The sun stands high behind the
    // view's left: a slab's shadow falls 1.7 m towards +X and 1.5 m towards +Z of it.
    ASSERT_NO_FATAL_FAILURE(Open(R"({
      "objects": [
        {"id": "camera", "transform": {"position": [0, 15, 0], "rotation": [90, 0, 0]},
         "components": [{"type": "Camera"}]},
        {"id": "ground", "transform": {"scale": [5, 1, 5]},
         "components": [{"type": "MeshRenderer", "fields": {"shape": "plane", "isStatic": true}}]},
        {"id": "slab", "transform": {"position": [-5, 3, 0], "scale": [2, 0.2, 2]},
         "components": [{"type": "MeshRenderer", "fields": {"isStatic": true}}]},
        {"id": "mover", "transform": {"position": [3, 3, -3], "scale": [2, 0.2, 2]},
         "components": [{"type": "MeshRenderer"}]},
        {"id": "kiosk", "transform": {"position": [-3, 3, 5], "scale": [2, 0.2, 2]},
         "components": [{"type": "MeshRenderer", "fields": {"isStatic": true}}]}
      ]})"));
    // Whether the ground in the middle of a slab's shadow is darker than the ground as far off
    // on the sun's side.
    const auto shadowed = [&](const engine::gl::Image& shot, engine::Vec3 slab) {
        const engine::ViewPlan& v = game->renderer().plan().views[0];
        const auto at = [&](engine::Vec3 p) {
            const engine::Vec4 clip = v.viewProjection * engine::Vec4(p.x, 0, p.z, 1.0f);
            return PixelOf(shot, static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth),
                           static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kHeight));
        };
        const engine::Vec3 offset{1.69f, 0, 1.5f};
        return Brightness(at(slab + offset)) * 5 < Brightness(at(slab - offset * 2.0f)) * 4;
    };
    engine::SceneObject* later = world().Find("kiosk");
    ASSERT_NE(later, nullptr);
    later->SetActive(false);
    Frames(3);
    const engine::Vec3 slab{-5, 3, 0}, mover{3, 3, -3}, moved{6, 3, -3}, kiosk{-3, 3, 5};
    const engine::gl::Image& first = Capture();
    EXPECT_TRUE(shadowed(first, slab));
    EXPECT_TRUE(shadowed(first, mover));
    EXPECT_FALSE(shadowed(first, kiosk)) << "not there yet";

    world().Find("mover")->transform().SetPosition(moved);
    const engine::gl::Image& next = Capture();
    for (const engine::ShadowCascade& c : game->renderer().plan().shadows.cascades)
        EXPECT_FALSE(c.redrawn) << "the static depth is the one kept from earlier frames";
    EXPECT_TRUE(shadowed(next, slab)) << "the kept static shadow";
    EXPECT_TRUE(shadowed(next, moved)) << "the moving slab's shadow, the very next frame";
    EXPECT_FALSE(shadowed(next, mover)) << "and none left where it was";

    later->SetActive(true);
    const engine::gl::Image& last = Capture();
    EXPECT_TRUE(game->renderer().plan().shadows.cascades[0].redrawn);
    EXPECT_TRUE(shadowed(last, kiosk)) << "static scenery that appears casts at once";
    EXPECT_TRUE(shadowed(last, slab));
    EXPECT_TRUE(shadowed(last, moved));
}

}  // namespace
}  // namespace app_test
