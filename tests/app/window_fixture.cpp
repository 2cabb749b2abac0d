#include "tests/app/window_fixture.hpp"

#include <string>

#include "engine/scene/scene_file.hpp"
#include "tests/app/display.hpp"

namespace app_test {

void WindowTest::SetUp() {
    std::string why;
    if (!EnsureDisplay(why)) GTEST_SKIP() << why;
}

void WindowTest::TearDown() {
    game.reset();
    m_world.reset();
}

void WindowTest::Open(std::string_view sceneJson) {
    TearDown();
    m_world = std::make_unique<engine::World>();
    ASSERT_TRUE(engine::LoadSceneText(*m_world, sceneJson, "test scene"));
    engine::platform::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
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
    game->CaptureNextFrame();
    Frames(1);
    return game->capture();
}

void WindowTest::PointerAt(engine::Vec2 p, bool down) {
    game->interface().SetScriptedPointer(engine::imgui::ScriptedPointer{p, down});
    Frames(1);
}

void WindowTest::Click(engine::Vec2 p) {
    PointerAt(p, false);
    PointerAt(p, true);
    PointerAt(p, false);
}

Rgb WindowTest::PixelOf(const engine::gl::Image& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
}

}  // namespace app_test
