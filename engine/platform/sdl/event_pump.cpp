/*
 * Drains SDL's event queue once per Poll and sorts it into key state, per-poll events and calls to
 * the hooks. Each event goes to the raw hook first, then is tried as a lifecycle event, and only
 * if it is none does it reach the switch for quit, keys, touches and gamepads. FrameEvents starts
 * afresh on each Poll, while InputState carries held keys over, so losing focus has to release
 * them. Gamepads are applied last, once the queue is empty.
 */
#include "engine/platform/sdl/event_pump.hpp"

#include <SDL.h>

#include <optional>

#include "engine/platform/sdl/gamepads.hpp"
#include "engine/platform/sdl/key_codes.hpp"
#include "engine/platform/sdl/window.hpp"

namespace engine::platform {
namespace {

// Releases every held key: after focus moves away, the window never hears their releases.
void ReleaseAll(InputState& input) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        input.SetKey(static_cast<Key>(k), false);
}

// The lifecycle event an SDL event stands for, if any. Window events count only for the game's
// own window: a window closed earlier may still have its last events queued.
std::optional<AppEvent> AppEventOf(const SDL_Event& e, uint32_t windowId) {
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            return AppEvent::WillEnterBackground;
        case SDL_APP_DIDENTERBACKGROUND:
            return AppEvent::DidEnterBackground;
        case SDL_APP_WILLENTERFOREGROUND:
            return AppEvent::WillEnterForeground;
        case SDL_APP_DIDENTERFOREGROUND:
            return AppEvent::DidEnterForeground;
        case SDL_APP_LOWMEMORY:
            return AppEvent::LowMemory;
        case SDL_WINDOWEVENT:
            // Returning nothing hands the event on to Poll's own switch, which checks the window
            // id again.
            if (e.window.windowID != windowId) return std::nullopt;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    return AppEvent::Minimized;
                case SDL_WINDOWEVENT_RESTORED:
                // Maximizing can also bring a minimized window back, so it is reported the same
                // way.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    return AppEvent::Restored;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return AppEvent::FocusLost;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return AppEvent::FocusGained;
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

}  // namespace

EventPump::EventPump(Window& window) : m_window(window), m_gamepads(std::make_unique<Gamepads>()) {}

// Defined here because destroying the unique_ptr needs the full Gamepads type.
EventPump::~EventPump() = default;

int EventPump::gamepadCount() const {
    return m_gamepads->count();
}

void EventPump::Poll(InputState& input, FrameEvents& out) {
    out.quit = false;
    out.enteredBackground = false;
    out.touches.clear();
    // Read once for the whole queue, so all touches of one Poll are scaled by the same size.
    const Vec2 size = m_window.size();
    const uint32_t windowId = SDL_GetWindowID(static_cast<SDL_Window*>(m_window.sdlWindow()));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (m_hook) m_hook(&e);
        if (const std::optional<AppEvent> app = AppEventOf(e, windowId)) {
            // Minimizing a window counts as going to the background, so callers have one flag to
            // test.
            if (*app == AppEvent::WillEnterBackground || *app == AppEvent::Minimized)
                out.enteredBackground = true;
            // Done before the app hook runs, so the hook already finds the keys released.
            if (*app == AppEvent::FocusLost) ReleaseAll(input);
            if (m_appHook) m_appHook(*app);
            continue;
        }
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                // SDL sends SDL_QUIT by itself only when the last window closes; this covers the
                // game's window closing while another is open.
                if (e.window.windowID == windowId && e.window.event == SDL_WINDOWEVENT_CLOSE)
                    out.quit = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                const std::optional<Key> key = KeyFromSdlKeycode(e.key.keysym.sym);
                if (!key) break;
                if (*key == m_map.fullScreen) {
                    // Key repeats are left out, or holding the key would flip the mode back and
                    // forth. Neither press nor release of this key reaches `input`.
                    if (down && !e.key.repeat) m_window.SetFullScreen(!m_window.fullScreen());
                    break;
                }
                // Only presses are held back. Releases still pass while the keyboard is captured,
                // or a key held when the capture began would stay down.
                if (down && (e.key.repeat || m_keyboardCaptured)) break;
                input.SetKey(*key, down);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                TouchEvent t;
                t.phase = e.type == SDL_FINGERDOWN ? TouchEvent::Phase::Down
                          : e.type == SDL_FINGERUP ? TouchEvent::Phase::Up
                                                   : TouchEvent::Phase::Move;
                t.finger = static_cast<int64_t>(e.tfinger.fingerId);
                // SDL gives finger positions as fractions of the window: 0.5 across a width of
                // 1280 is 640.
                t.position = {e.tfinger.x * size.x, e.tfinger.y * size.y};
                out.touches.push_back(t);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // `which` is a device index here but an instance id in the removal event, so the
                // two numbers must not be compared.
                m_gamepads->Added(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                m_gamepads->Removed(e.cdevice.which);
                break;
            default:
                break;
        }
    }
    // Runs after the loop so that gamepads plugged in or pulled out during this Poll are already
    // accounted for.
    m_gamepads->Apply(m_map, input);
}

}  // namespace engine::platform
