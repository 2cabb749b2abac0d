/*
 * Takes a fine from the player's money when the player's vehicle enters during an open fine
 * window, then shows a timed notice. The window is canPay on the TrafficLights above, whose cycle
 * reopens it each phase. Charge, HideNotice and OnDisable share m_showingNotice to settle who
 * switches the notice off.
 */
#include "game/traffic/Multa.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/physics/collider.hpp"
#include "engine/text/text_format.hpp"
#include "engine/ui/text.hpp"
#include "game/state/DataGame.hpp"
#include "game/traffic/TrafficLights.hpp"

namespace game {

void Multa::Describe(engine::TypeBuilder<Multa>& t) {
    t.Summary("A red light's fine trigger: running the red costs the fine, once per phase.");
    t.Field("fineAmount", &Multa::fineAmount)
        .Field("fineNotice", &Multa::fineNotice)
        .Field("noticeSeconds", &Multa::noticeSeconds);
}

namespace {
const engine::Registration<Multa> kMulta("Multa");
}

// Only the player's vehicle is fined, and only while the window of the nearest crossing above
// (or on) this trigger is open.
void Multa::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    TrafficLights* lights = GetComponentInParent<TrafficLights>();
    if (!lights) {
        if (!m_reportedNoLights)
            engine::Log::Error("Multa on '" + name() +
                               "': no TrafficLights on its object or above; it never fines");
        m_reportedNoLights = true;
        return;
    }
    if (!lights->canPay) return;
    // The flag belongs to the crossing, so closing it also stops other triggers below the same
    // TrafficLights, and further colliders of the vehicle, from charging again this phase.
    lights->canPay = false;
    Charge();
}

void Multa::Charge() {
    // The money goes first, so a trigger without a notice text still fines.
    DataGame::Result -= fineAmount;
    engine::Text* notice = fineNotice.get();
    if (!notice) return;
    notice->SetText("Multa: " + engine::FormatCurrency(-fineAmount));
    notice->SetEnabled(true);
    StopAllRoutines();  // a notice still showing from this trigger stays for the new fine
    m_showingNotice = true;
    StartRoutine(HideNotice(fineNotice));
}

// The flag keeps a trigger with no notice pending from switching off a text that something else is
// showing.
void Multa::OnDisable() {
    if (!m_showingNotice) return;
    m_showingNotice = false;
    if (engine::Text* text = fineNotice.get()) text->SetEnabled(false);
}

engine::Routine Multa::HideNotice(engine::Ref<engine::Text> notice) {
    co_await engine::Wait(noticeSeconds);
    m_showingNotice = false;
    if (engine::Text* text = notice.get()) text->SetEnabled(false);
}

}  // namespace game
