/*
 * A matching collider runs the bound calls and then, if a notice is set, shows it and starts a
 * routine to hide it. The m_showingNotice flag marks a notice this zone put up and has yet to
 * hide.
 */
#include "game/world/TriggerActions.hpp"

#include "engine/core/registration.hpp"
#include "engine/physics/collider.hpp"

namespace game {

void TriggerActions::Describe(engine::TypeBuilder<TriggerActions>& t) {
    t.Summary(
        "A zone that calls its bound operations when a collider with its tag comes in (the toll "
        "booths).");
    t.Field("tag", &TriggerActions::tag)
        .Field("onEnter", &TriggerActions::m_onEnter)
        .Field("notice", &TriggerActions::notice)
        .Field("noticeSeconds", &TriggerActions::noticeSeconds);
}

namespace {
const engine::Registration<TriggerActions> kTriggerActions("TriggerActions");
}

void TriggerActions::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(tag)) return;
    engine::InvokePersistentCalls(m_onEnter, *this, nullptr);
    if (engine::SceneObject* sign = notice.get()) {
        sign->SetActive(true);
        StopAllRoutines();  // a notice still up stays its full time for the new pass
        m_showingNotice = true;
        StartRoutine(HideNotice());
    }
}

void TriggerActions::OnDisable() {
    // Without this test, disabling the zone would also hide a notice object that something else
    // had shown.
    if (!m_showingNotice) return;
    m_showingNotice = false;
    if (engine::SceneObject* sign = notice.get()) sign->SetActive(false);
}

engine::Routine TriggerActions::HideNotice() {
    // With the default of 3, entries at 0 and 2 seconds keep the notice up until 5 seconds.
    co_await engine::Wait(noticeSeconds);
    m_showingNotice = false;
    if (engine::SceneObject* sign = notice.get()) sign->SetActive(false);
}

}  // namespace game
