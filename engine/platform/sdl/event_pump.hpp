#pragma once
// Takes the window's pending events once a frame: keys and controllers into the engine's input,
// the full-screen key, touches for the interface, quit, and the app's lifecycle (background,
// foreground, focus, low memory). Every raw event is also handed to a hook first (the
// interface's ImGui backend reads them).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/input.hpp"
#include "engine/core/math.hpp"
#include "engine/platform/sdl/key_map.hpp"

namespace engine::platform {

class Window;
class Gamepads;

// One finger going down, moving or coming up, in window points (origin top left).
struct TouchEvent {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    int64_t finger = 0;
    Vec2 position{0};
};

// The app's lifecycle as the platform reports it. A phone sends the Will/Did pairs around its
// home button; a desktop window is minimised and restored, and loses and gains the focus.
enum class AppEvent {
    WillEnterBackground,
    DidEnterBackground,
    WillEnterForeground,
    DidEnterForeground,
    Minimized,
    Restored,
    FocusLost,
    FocusGained,
    LowMemory,
};

// What one Poll saw besides input.
struct FrameEvents {
    bool quit = false;                // the window was closed
    bool enteredBackground = false;   // minimised, or the phone's app went to the background
    std::vector<TouchEvent> touches;  // in arrival order; cleared by Poll, capacity kept
};

class EventPump {
  public:
    explicit EventPump(Window& window);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    void SetKeyMap(const KeyMap& map) { m_map = map; }
    const KeyMap& keyMap() const { return m_map; }
    // Each raw SDL_Event, as a pointer, before the pump reads it.
    void SetRawEventHook(std::function<void(const void* sdlEvent)> hook) {
        m_hook = std::move(hook);
    }
    // Each lifecycle event at once, as Poll takes it from the queue: a phone may stop the
    // process right after it goes to the background, so what must be saved is saved before
    // Poll asks SDL for the next event.
    void SetAppEventHook(std::function<void(AppEvent)> hook) { m_appHook = std::move(hook); }
    // While the interface edits text, key presses stay out of the game (releases still reach
    // it, so no key sticks).
    void SetKeyboardCaptured(bool captured) { m_keyboardCaptured = captured; }

    void Poll(InputState& input, FrameEvents& out);
    int gamepadCount() const;

  private:
    Window& m_window;
    KeyMap m_map;
    std::unique_ptr<Gamepads> m_gamepads;
    std::function<void(const void*)> m_hook;
    std::function<void(AppEvent)> m_appHook;
    bool m_keyboardCaptured = false;
};

}  // namespace engine::platform
