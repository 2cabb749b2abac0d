#pragma once
// A world drawn in a small window (one world at a time, as the engine wants) (640x360 points, so
// the interface is laid out at half its 1280x720 size), stepped in fixed frames of 0.02 s, with a
// scripted pointer and screenshots.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/game_window.hpp"
#include "engine/core/world.hpp"

namespace app_test {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class WindowTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override;
    void TearDown() override;

    // A fresh world (the window and world of an earlier Open go first) built from `sceneJson`,
    // shown in a new window (of kWidth x kHeight points unless given). Failures are fatal: call
    // it through ASSERT_NO_FATAL_FAILURE.
    void Open(std::string_view sceneJson, int width = kWidth, int height = kHeight);
    engine::World& world() { return *m_world; }
    void Frames(int count);
    // One more frame, whose picture is returned.
    const engine::gl::Image& Capture();
    // The scripted pointer: over `p` (window points), pressed, released, one frame each.
    void Click(engine::Vec2 p);
    void PointerAt(engine::Vec2 p, bool down);

    // Fingers on the touch screen, as SDL's touch events (window points; fingers by number).
    // Each call queues the event; the next frame's event pump takes it.
    void FingerDown(int finger, engine::Vec2 p);
    void FingerMove(int finger, engine::Vec2 p);
    void FingerUp(int finger, engine::Vec2 p);
    // A finger down, one frame, up, one frame.
    void Tap(engine::Vec2 p, int finger = 1);
    // The centre of an interface element, in window points, as the last frame laid it out.
    engine::Vec2 CentreOf(const engine::SceneObject& element);

    static Rgb PixelOf(const engine::gl::Image& image, int x, int y);

    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<app::GameWindow> game;
};

}  // namespace app_test
