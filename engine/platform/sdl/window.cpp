/*
 * Opens the SDL window with its OpenGL context and wraps the calls made on them afterwards. Open
 * works in a fixed order: hints, video start, context attributes, window, context, swap interval.
 * Each step stores its result in the Window, so an early return lets the destructor undo just the
 * steps that succeeded. Failures come back as null with a message in `error`, mostly with SDL's
 * own reason.
 */
#include "engine/platform/sdl/window.hpp"

#include "engine/platform/sdl/keep_libraries.hpp"

#include <SDL.h>

namespace engine::platform {
namespace {

SDL_Window* Sdl(void* w) {
    return static_cast<SDL_Window*>(w);
}

// Asks for the context of the build's graphics API (cmake/graphics.cmake).
GraphicsApi RequestContext() {
#if AVENIDA_GLES
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    const GraphicsApi api = GraphicsApi::OpenGLES30;
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    const GraphicsApi api = GraphicsApi::OpenGL33Core;
#endif
    // These attributes count for both APIs and are minimum sizes, so the context may have more
    // bits.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    return api;
}

const char* ApiName(GraphicsApi api) {
    return api == GraphicsApi::OpenGLES30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

// A variable that is set but empty counts as not set.
bool Named(const char* value) {
    return value && *value;
}

// Video drivers that show nothing on any screen.
bool IsInvisible(const char* driver) {
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // A driver named in the options or the environment is taken as a deliberate choice, so both
    // display checks below are skipped for it, even if it shows nothing.
    const bool driverNamed = !options.videoDriver.empty() || Named(SDL_getenv("SDL_VIDEODRIVER"));
#if defined(__linux__) && !defined(__ANDROID__)
    // Without either variable no X or Wayland server can be reached; asking SDL would only make
    // its probes print their own complaints.
    if (options.needsDisplay && !driverNamed && !Named(SDL_getenv("DISPLAY")) &&
        !Named(SDL_getenv("WAYLAND_DISPLAY"))) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
#endif
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<Window> w(new Window());
    // Touches arrive as finger events of their own; copies as mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL picks its video driver during the init below, so the hint has to come first.
    if (!options.videoDriver.empty())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display for a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Set only after the init worked, because the destructor quits the subsystems when it is true.
    w->m_videoStarted = true;
    // Init can succeed on a driver without a screen, so success alone does not prove there is a
    // display.
    if (options.needsDisplay && !driverNamed && IsInvisible(SDL_GetCurrentVideoDriver())) {
        error = "no display (SDL found only its invisible video)";
        return nullptr;
    }

    // Must run before SDL_CreateWindow, which already uses the attributes to choose the window's
    // pixel format.
    w->m_api = RequestContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Desktop full screen keeps the screen's current mode instead of switching resolution.
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->m_window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->m_fullScreen = options.fullScreen;
    w->m_context = SDL_GL_CreateContext(Sdl(w->m_window));
    if (!w->m_context) {
        error = std::string("cannot make an ") + ApiName(w->m_api) + " context (" + SDL_GetError() +
                ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(Sdl(w->m_window), w->m_context);
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    w->m_vsync =
        options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    // Asked for explicitly, since the driver's default interval may not be 0.
    if (!w->m_vsync) SDL_GL_SetSwapInterval(0);
    // Comes after the context is made, when the GL driver has been loaded and can be kept.
    KeepLoadedLibrariesForLeakReports();
    return w;
}

// Runs in reverse order of Open: the context goes before its window, and both before SDL's video.
Window::~Window() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(Sdl(m_window));
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string_view Window::shaderHeader() const {
    // GLSL ES gives fragment shaders no default precision for float or sampler2DShadow. The
    // #version line has to come first in a shader, so this goes before the body.
    if (m_api == GraphicsApi::OpenGLES30)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

std::string_view Window::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    // SDL returns null when no video is running, and a string_view must not be built from null.
    return name ? name : "";
}

Vec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(Sdl(m_window), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

PixelSize Window::drawableSize() const {
    PixelSize s;
    SDL_GL_GetDrawableSize(Sdl(m_window), &s.width, &s.height);
    return s;
}

void Window::SetFullScreen(bool on) {
    if (on == m_fullScreen) return;
    // The flag changes only if SDL agrees, so a refused switch can be tried again.
    if (SDL_SetWindowFullscreen(Sdl(m_window), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        m_fullScreen = on;
}

void Window::Swap() {
    SDL_GL_SwapWindow(Sdl(m_window));
    ++m_swaps;
}

double Window::Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::Sleep(double seconds) {
    // Fractions of a millisecond are dropped: 0.0168 s waits 16 ms. The test keeps negative times
    // from becoming huge unsigned ones.
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace engine::platform
