/*
 * Boils the platform's app events down to two flags, whether the app is away and whether its
 * window lacks the focus, and pauses or resumes the world when the combined answer changes. Handle
 * sets a flag and Update works out the result; SetFocusCounts goes through Update too, so a new
 * rule takes effect at once. Low memory leaves both flags alone.
 */
#include "app/app_lifecycle.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace app {

using engine::platform::AppEvent;

void AppLifecycle::Handle(AppEvent event) {
    switch (event) {
        // "Will" already counts: a phone may stop the process soon after it.
        case AppEvent::WillEnterBackground:
        case AppEvent::DidEnterBackground:
        case AppEvent::Minimized:
            m_appAway = true;
            break;
        case AppEvent::WillEnterForeground:
        case AppEvent::DidEnterForeground:
        case AppEvent::Restored:
            m_appAway = false;
            break;
        case AppEvent::FocusLost:
            m_unfocused = true;
            break;
        case AppEvent::FocusGained:
            m_unfocused = false;
            break;
        case AppEvent::LowMemory:
            m_world.LowMemory();
            if (m_lowMemory) m_lowMemory();
            engine::Log::Info(
                "avenida: low memory: textures and sounds let go, made again when needed");
            return;
    }
    Update();
}

void AppLifecycle::SetFocusCounts(bool counts) {
    m_focusCounts = counts;
    Update();
}

void AppLifecycle::Update() {
    const bool away = m_appAway || (m_focusCounts && m_unfocused);
    // A phone may send "Will" and then "Did" for one move; the second finds nothing changed and
    // stops here, so each stay in the background pauses the world once.
    if (away == m_inBackground) return;
    m_inBackground = away;
    if (away) {
        // The pause writes the stored settings; the systems then hold the sound.
        m_world.SetPaused(engine::PauseReason::Background, true);
        m_world.EnterBackground();
    } else {
        // The opposite order to leaving: the pause set first is lifted last, after the systems
        // have come back.
        m_world.EnterForeground();
        m_world.SetPaused(engine::PauseReason::Background, false);
    }
}

}  // namespace app
