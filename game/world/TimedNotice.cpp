/*
 * A countdown decides whether the notice is up: Show sets the text and fills m_left, Update drains
 * it by the frame time, and both use Put to switch text and panel together.
 */
#include "game/world/TimedNotice.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"

namespace game {

void TimedNotice::Update() {
    // Leaving early once the time is used up means the hide below runs once per notice, not every
    // frame.
    if (m_left <= 0) return;
    m_left -= engine::Time::deltaTime();
    if (m_left <= 0) Put(false);
}

void TimedNotice::Show(std::string message) {
    engine::Text& t = *text;
    if (t.IsNullObject()) return;  // its one error line is written
    t.SetText(std::move(message));
    // Assigned, not added: with 1 second left and the default 4, a new message gets 4 seconds, not
    // 5.
    m_left = seconds;
    Put(true);
}

void TimedNotice::Put(bool on) {
    if (engine::Text* t = text.get()) t->SetEnabled(on);
    if (engine::SceneObject* p = panel.get()) p->SetActive(on);
}

void TimedNotice::Describe(engine::TypeBuilder<TimedNotice>& t) {
    t.Summary("A notice on the HUD for a few seconds of game time.")
        .Field("text", &TimedNotice::text)
        .Field("panel", &TimedNotice::panel)
        .Field("seconds", &TimedNotice::seconds)
        .Op("Show", &TimedNotice::Show);
}

namespace {
const engine::Registration<TimedNotice> kTimedNotice("TimedNotice");
}

}  // namespace game
