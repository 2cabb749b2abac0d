/*
 * Sets up the window's parts and runs the game loop one turn at a time. Frame() polls events, then
 * steps the world, whose drawing step comes back through GameView into Draw(). Draw() leaves word
 * in m_drewLastFrame and m_swapPending, from which Frame() knows whether a swap is still due. With
 * m_swapLate set, that swap falls inside the next Draw(), between planning and rendering.
 */
#include "app/game_window.hpp"

#include <filesystem>

#include "app/game_view.hpp"
#include "engine/ads/local_ads_sdk.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/project_files.hpp"

namespace app {

GameWindow::GameWindow(engine::World& world, std::unique_ptr<engine::platform::Window> window)
    : m_world(world),
      m_window(std::move(window)),
      m_events(std::make_unique<engine::platform::EventPump>(*m_window)),
      m_lifecycle(world) {}

std::unique_ptr<GameWindow> GameWindow::Attach(engine::World& world,
                                               std::unique_ptr<engine::platform::Window> window,
                                               std::string& error) {
    std::unique_ptr<GameWindow> game(new GameWindow(world, std::move(window)));
    if (!game->m_renderer.Init(game->m_window->shaderHeader(), error)) return nullptr;
    if (!game->m_interface.Init(*game->m_window, error)) return nullptr;
    // Texture images are named from the project folder, the one holding scenes/.
    if (const auto scenes = engine::FindProjectFolder("scenes"))
        game->m_renderer.SetImageRoot(scenes->parent_path());
    // The hooks keep plain pointers to members; these stay valid because the object lives on the
    // heap and only its owning pointer moves.
    engine::imgui::ImGuiInterface* ui = &game->m_interface;
    game->m_events->SetRawEventHook([ui](const void* e) { ui->HandleEvent(e); });
    AppLifecycle* lifecycle = &game->m_lifecycle;
    game->m_events->SetAppEventHook(
        [lifecycle](engine::platform::AppEvent e) { lifecycle->Handle(e); });
    game->m_swapLate = game->m_renderer.software();
    engine::gl::GlRenderer* renderer = &game->m_renderer;
    lifecycle->SetLowMemoryHandler([renderer] { renderer->DropCaches(); });
    // The ads SDK exists before the first frame draws its panels (it is made on first use).
    engine::ads::Local();
    GameView::Of(world).Attach(game.get());
    return game;
}

// The view holds a plain pointer, so it must be cleared here or the next Render() would draw
// through a destroyed window.
GameWindow::~GameWindow() {
    GameView::Of(m_world).Attach(nullptr);
}

bool GameWindow::Frame(float dt) {
    m_events->SetKeyboardCaptured(m_interface.wantsKeyboard());
    m_events->Poll(m_world.input(), m_frameEvents);
    m_interface.HandleTouches(m_frameEvents.touches);
    if (m_frameEvents.quit) {
        m_world.Quit();
        return false;
    }
    m_drewLastFrame = false;
    m_swapInDrawing = 0;
    m_world.Step(dt);
    if (m_drewLastFrame && !m_swapLate) Swap();
    // Nothing was drawn this turn, so no Draw() has shown the frame held back earlier; it is
    // swapped here.
    if (!m_drewLastFrame && m_swapPending) Swap();
    return !m_world.app().quitRequested;
}

double GameWindow::Swap() {
    const double start = m_window->Seconds();
    m_window->Swap();
    m_swapPending = false;
    return m_window->Seconds() - start;
}

void GameWindow::Draw() {
    if (m_skipDrawing && !m_captureNext) return;
    m_drewLastFrame = true;
    const engine::platform::PixelSize size = m_window->drawableSize();
    m_renderer.Plan(m_world, size.width, size.height);
    // The previous picture has to be swapped out before Render() draws the new one.
    if (m_swapPending) m_swapInDrawing += Swap();
    m_renderer.Render();
    m_interface.Frame(m_world);
    // Read after the interface has drawn, so that its panels are in the picture too.
    if (m_captureNext) {
        engine::gl::ReadBackBuffer(size.width, size.height, m_capture);
        m_captureNext = false;
    }
    if (m_swapLate) {
        m_renderer.HandOver();
        m_swapPending = true;
    }
}

}  // namespace app
