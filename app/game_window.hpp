#pragma once
// The game in a window: the SDL window and its events, the GL renderer, the ImGui interface, the
// app's lifecycle and the hook that makes them draw inside the world's frame (after LateUpdate,
// as every frame's drawing does). Frame() is one turn of the game loop. The world must outlive it.
//
// On a software rasterizer the swap waits until its threads have shaded every pixel, so a frame
// is swapped late: in the next frame's drawing, once that frame's update and plan are done,
// which the threads' last pixels then overlap (as a GPU's queue lets the processor run ahead).

#include <memory>
#include <optional>
#include <string>

#include "app/app_lifecycle.hpp"
#include "engine/platform/sdl/event_pump.hpp"
#include "engine/platform/sdl/window.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/gl/screenshot.hpp"
#include "engine/ui/imgui/imgui_interface.hpp"

namespace engine {
class World;
}

namespace app {

class GameWindow {
  public:
    // Takes over an open window: makes the renderer and the interface in its context and hooks
    // their drawing into `world`. Null with `error` set when the GL side cannot start.
    static std::unique_ptr<GameWindow> Attach(engine::World& world,
                                              std::unique_ptr<engine::platform::Window> window,
                                              std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // One frame: events into the game's input, the world's step of `dt` real seconds (which
    // draws), the swap (or, swapping late, the previous frame's swap inside the drawing, and
    // the last one drawn at the end of a frame that draws nothing). False once the window was
    // closed or the game quit.
    bool Frame(float dt);

    // The next frame's picture is read from the back buffer, before its swap, into capture().
    void CaptureNextFrame() { m_captureNext = true; }
    // While on, frames step the world without drawing or swapping (a frame asked to be
    // captured still draws): a script plays faster than the machine draws.
    void SkipDrawing(bool skip) { m_skipDrawing = skip; }
    bool drewLastFrame() const { return m_drewLastFrame; }
    bool swapsLate() const { return m_swapLate; }
    // Seconds the last Frame's drawing spent in the previous frame's late swap.
    double swapInDrawing() const { return m_swapInDrawing; }
    const engine::gl::Image& capture() const { return m_capture; }

    // Draws the world now (the world's frame calls this; tests may too).
    void Draw();

    engine::platform::Window& window() { return *m_window; }
    engine::World& world() { return m_world; }
    engine::platform::EventPump& events() { return *m_events; }
    engine::gl::GlRenderer& renderer() { return m_renderer; }
    engine::imgui::ImGuiInterface& interface() { return m_interface; }
    AppLifecycle& lifecycle() { return m_lifecycle; }

  private:
    GameWindow(engine::World& world, std::unique_ptr<engine::platform::Window> window);
    double Swap();  // seconds it took

    engine::World& m_world;
    std::unique_ptr<engine::platform::Window> m_window;
    std::unique_ptr<engine::platform::EventPump> m_events;
    engine::gl::GlRenderer m_renderer;
    engine::imgui::ImGuiInterface m_interface;
    AppLifecycle m_lifecycle;
    engine::platform::FrameEvents m_frameEvents;
    engine::gl::Image m_capture;
    bool m_captureNext = false;
    bool m_skipDrawing = false;
    bool m_drewLastFrame = false;
    bool m_swapLate = false;
    bool m_swapPending = false;  // a frame drawn and not yet swapped
    double m_swapInDrawing = 0;
};

}  // namespace app
