/*
 * Runs the consent exchange as a chain of SDK requests, each completion starting the next step:
 * status update, form load, then showing the form if consent is required. Completions are queued
 * to the main thread and dropped if the component is gone. An error at any step is logged and ends
 * the chain. The loaded form stays in _consentForm, which ShowFormAgain uses later.
 */
#include "game/ads/GDPRScript.hpp"

#include "engine/ads/local_ads_sdk.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/game_settings.hpp"

namespace game {

template <class... Args>
std::function<void(Args...)> GDPRScript::OnMainThread(void (GDPRScript::*handler)(Args...)) {
    std::shared_ptr<engine::MainThreadQueue> queue = engine::World::Current().mainThreadQueue();
    engine::Ref<GDPRScript> self(this);
    return [queue, self, handler](Args... args) {
        queue->Post([self, handler, args...] {
            // The handler's parameter types fix Args, so one wrapper serves handlers with
            // different signatures. The Ref is checked on the main thread, just before the call.
            if (GDPRScript* g = self.get()) (g->*handler)(args...);
        });
    };
}

void GDPRScript::Start() {
    engine::ads::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.debugSettings.geography = engine::ads::DebugGeography::EEA;
    request.debugSettings.testDeviceHashedIds = {
        engine::GameSettings::GetString("ads.consentTestDeviceId")};
    engine::ads::Sdk().consent().RequestConsentInfoUpdate(
        request, OnMainThread(&GDPRScript::OnConsentInfoUpdated));
}

void GDPRScript::OnConsentInfoUpdated(std::optional<engine::ads::AdError> error) {
    if (error) {
        engine::Log::Error(error->message);
        return;
    }
    // With no form available the chain ends here without a log line, and _consentForm stays empty.
    if (engine::ads::Sdk().consent().IsConsentFormAvailable()) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() {
    engine::ads::Sdk().consent().LoadConsentForm(OnMainThread(&GDPRScript::OnLoadConsentForm));
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<engine::ads::ConsentForm> form,
                                   std::optional<engine::ads::AdError> error) {
    if (error) {
        engine::Log::Error(error->message);
        return;
    }
    // Kept even when consent is not required, because ShowFormAgain can show only a form that was
    // stored here.
    _consentForm = std::move(form);
    if (engine::ads::Sdk().consent().consentStatus() == engine::ads::ConsentStatus::Required)
        _consentForm->Show(OnMainThread(&GDPRScript::OnShowForm));
}

void GDPRScript::OnShowForm(std::optional<engine::ads::AdError> error) {
    // After an error no new form is loaded, and the one already held stays in place.
    if (error) {
        engine::Log::Error(error->message);
        return;
    }
    LoadConsentForm();  // a fresh form, shown again while consent is still required
}

void GDPRScript::ShowFormAgain() {
    if (!_consentForm) {
        engine::Log::Info("GDPRScript: no consent form loaded to show");
        return;
    }
    // Completion goes through OnShowForm as well, so a successful showing loads a fresh form for
    // the next request.
    _consentForm->Show(OnMainThread(&GDPRScript::OnShowForm));
}

void GDPRScript::Describe(engine::TypeBuilder<GDPRScript>& t) {
    t.Summary(
        "The consent prompt for personalised ads: asks the SDK and shows its form when consent is "
        "needed.");
    t.Op("ShowFormAgain", &GDPRScript::ShowFormAgain)
        .CalledBy(
            "the options screen's privacy button, in code (the consent prompt lives on the first "
            "scene's surviving object)");
}

namespace {
const engine::Registration<GDPRScript> kGDPRScript("GDPRScript");
}

}  // namespace game
