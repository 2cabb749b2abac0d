#include "engine/platform/sdl/event_pump.hpp"

#include <SDL.h>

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

}  // namespace

EventPump::EventPump(Window& window) : m_window(window), m_gamepads(std::make_unique<Gamepads>()) {}

EventPump::~EventPump() = default;

int EventPump::gamepadCount() const {
    return m_gamepads->count();
}

void EventPump::Poll(InputState& input, FrameEvents& out) {
    out.quit = false;
    out.enteredBackground = false;
    out.touches.clear();
    const Vec2 size = m_window.size();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (m_hook) m_hook(&e);
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                out.enteredBackground = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) out.enteredBackground = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll(input);
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.quit = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                const std::optional<Key> key = KeyFromSdlKeycode(e.key.keysym.sym);
                if (!key) break;
                if (*key == m_map.fullScreen) {
                    if (down && !e.key.repeat) m_window.SetFullScreen(!m_window.fullScreen());
                    break;
                }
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
                t.position = {e.tfinger.x * size.x, e.tfinger.y * size.y};
                out.touches.push_back(t);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                m_gamepads->Added(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                m_gamepads->Removed(e.cdevice.which);
                break;
            default:
                break;
        }
    }
    m_gamepads->Apply(m_map, input);
}

}  // namespace engine::platform
