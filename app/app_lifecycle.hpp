#pragma once
// The app's life around the game: going to the background (a phone's home button, a minimised
// window, or the focus moving to another window) writes the stored settings at once, holds the
// sound still and stops game time (the world's pause, PauseReason::Background); coming back lets
// them go on. Low memory drops what can be made again.

#include <functional>

#include "engine/platform/sdl/event_pump.hpp"

namespace engine {
class World;
}

namespace app {

class AppLifecycle {
  public:
    explicit AppLifecycle(engine::World& world) : m_world(world) {}

    // One event, as the platform takes it from its queue.
    void Handle(engine::platform::AppEvent event);

    // Whether losing the window's focus counts as going to the background: yes for a player's
    // window; the screenshot mode and window tests render game time whatever has the focus.
    void SetFocusCounts(bool counts);
    // What else drops caches on low memory (the window's renderer).
    void SetLowMemoryHandler(std::function<void()> handler) { m_lowMemory = std::move(handler); }

    bool inBackground() const { return m_inBackground; }

  private:
    void Update();

    engine::World& m_world;
    std::function<void()> m_lowMemory;
    bool m_appAway = false;    // the phone's app is in the background, or the window minimised
    bool m_unfocused = false;  // another window has the focus
    bool m_focusCounts = true;
    bool m_inBackground = false;
};

}  // namespace app
