#pragma once
// The game window: an SDL window with an OpenGL 3.3 core context (OpenGL ES 3.0 in the ES build),
// vsync, full screen, and a real-time clock for frame times. It is the only code that opens SDL
// video; its header names no SDL type, so nothing above the engine's backends sees SDL.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

namespace engine::platform {

enum class GraphicsApi { OpenGL33Core, OpenGLES30 };

struct WindowOptions {
    std::string title = "Avenida";
    int width = 1280;  // window points
    int height = 720;
    bool resizable = true;
    bool fullScreen = false;
    bool vsync = true;
    // Empty: SDL's own choice (it honours SDL_VIDEODRIVER). "offscreen" needs no display at all.
    std::string videoDriver;
    // Refuse to open where there is no display to show the window on, instead of falling back
    // to SDL's invisible offscreen video (unless that was asked for by name).
    bool needsDisplay = true;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(PixelSize, PixelSize) = default;
};

class Window {
  public:
    // The window with its context made current, or null with `error` set (no display, no
    // context of the build's API, ...).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    GraphicsApi api() const { return m_api; }
    // The first lines of every shader: the #version line of the context's shading language and,
    // for GLSL ES, the default precisions. Shader bodies stay within GLSL ES 3.00.
    std::string_view shaderHeader() const;
    // The video driver in use ("x11", "wayland", "offscreen", ...).
    std::string_view videoDriver() const;

    // Window points: what the interface lays out in and pointers report.
    Vec2 size() const;
    // Pixels of the drawing surface (larger than size() on high-density screens).
    PixelSize drawableSize() const;

    bool fullScreen() const { return m_fullScreen; }
    void SetFullScreen(bool on);
    bool vsync() const { return m_vsync; }

    // Shows the frame drawn since the last call.
    void Swap();
    // Swaps made so far.
    long swaps() const { return m_swaps; }
    // Seconds of real time since an arbitrary start, for frame times.
    double Seconds() const;
    // Gives the processor back for about `seconds` (frame pacing without vsync).
    static void Sleep(double seconds);

    // The SDL_Window* and SDL_GLContext, for the other SDL backends (interface, events).
    void* sdlWindow() const { return m_window; }
    void* glContext() const { return m_context; }

  private:
    Window() = default;

    void* m_window = nullptr;
    void* m_context = nullptr;
    GraphicsApi m_api = GraphicsApi::OpenGL33Core;
    bool m_fullScreen = false;
    bool m_vsync = false;
    bool m_videoStarted = false;
    long m_swaps = 0;
};

}  // namespace engine::platform
