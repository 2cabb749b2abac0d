/*
 * Runs a world in a real window that a test advances frame by frame. Open loads the scene before
 * it creates the window and attaches the two. Pointer and finger input is only set or queued until
 * a frame runs, so the helpers that complete a gesture step frames between its stages.
 */
#include "tests/app/window_fixture.hpp"

#include <SDL.h>

#include <string>

#include "engine/scene/scene_file.hpp"
#include "engine/ui/ui_rect.hpp"
#include "tests/app/display.hpp"

namespace app_test {

void WindowTest::SetUp() {
    // Without a display the test is skipped rather than failed, and its body does not run.
    std::string why;
    if (!EnsureDisplay(why)) GTEST_SKIP() << why;
}

void WindowTest::TearDown() {
    // The game was attached to the world by reference, so it goes first. Open also calls this, and
    // on empty pointers it does nothing.
    game.reset();
    m_world.reset();
}

void WindowTest::Open(std::string_view sceneJson, int width, int height) {
    TearDown();
    m_world = std::make_unique<engine::World>();
    // A failed assertion returns from Open alone and leaves game null, which Frames would then
    // dereference.
    ASSERT_TRUE(engine::LoadSceneText(*m_world, sceneJson, "test scene"));
    engine::platform::WindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.resizable = false;
    std::string error;
    auto window = engine::platform::Window::Open(options, error);
    ASSERT_TRUE(window) << error;
    game = app::GameWindow::Attach(*m_world, std::move(window), error);
    ASSERT_TRUE(game) << error;
    // Test windows may share a display with others that take the focus; game time must run.
    game->lifecycle().SetFocusCounts(false);
}

void WindowTest::Frames(int count) {
    for (int i = 0; i < count; ++i)
        game->Frame(engine::World::kFixedDeltaTime);
}

const engine::gl::Image& WindowTest::Capture() {
    // The request must precede the frame it is to record.
    game->CaptureNextFrame();
    Frames(1);
    return game->capture();
}

void WindowTest::PointerAt(engine::Vec2 p, bool down) {
    game->interface().SetScriptedPointer(engine::imgui::ScriptedPointer{p, down});
    Frames(1);
}

void WindowTest::Click(engine::Vec2 p) {
    // Hovering first gives the press a frame of its own, distinct from the pointer's arrival.
    PointerAt(p, false);
    PointerAt(p, true);
    PointerAt(p, false);
}

namespace {

// `p` in window points of a window of `size` points.
void PushFinger(Uint32 type, int finger, engine::Vec2 p, engine::Vec2 size) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    // SDL's finger coordinates are fractions of the window: (320, 90) in 640x360 becomes (0.5,
    // 0.25).
    e.tfinger.x = p.x / size.x;
    e.tfinger.y = p.y / size.y;
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
}

}  // namespace

void WindowTest::FingerDown(int finger, engine::Vec2 p) {
    PushFinger(SDL_FINGERDOWN, finger, p, {kWidth, kHeight});
}

void WindowTest::FingerMove(int finger, engine::Vec2 p) {
    PushFinger(SDL_FINGERMOTION, finger, p, {kWidth, kHeight});
}

void WindowTest::FingerUp(int finger, engine::Vec2 p) {
    PushFinger(SDL_FINGERUP, finger, p, {kWidth, kHeight});
}

void WindowTest::Tap(engine::Vec2 p, int finger) {
    FingerDown(finger, p);
    Frames(1);
    FingerUp(finger, p);
    Frames(1);
}

engine::Vec2 WindowTest::CentreOf(const engine::SceneObject& element) {
    const engine::UiRect* rect = element.GetComponent<engine::UiRect>();
    // ASSERT_TRUE cannot be used in a function that returns a value, hence the non-fatal check and
    // the fallback point.
    EXPECT_TRUE(rect) << element.name() << " is no interface element";
    if (!rect) return {0, 0};
    const engine::imgui::UiSpace& space = game->interface().space();
    const engine::Rect r = space.ToPoints(rect->ScreenRect(space.layout));
    return {r.x + r.width / 2, r.y + r.height / 2};
}

Rgb WindowTest::PixelOf(const engine::gl::Image& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
}

}  // namespace app_test
