/*
 * Forwards ad requests from screens to the manager in AdManager::Dev, and does nothing when there
 * is none. A granted reward sets the static flag visualizacaoreward, and a routine on this
 * component clears it five seconds later.
 */
#include "game/ads/ControlAd.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "game/ads/AdManager.hpp"

namespace game {

bool ControlAd::visualizacaoreward = false;

void ControlAd::InterCaller() {
    if (AdManager* manager = AdManager::Dev.get()) manager->ShowInterstitial();
}

void ControlAd::PremioCaller(float) {
    AdManager* manager = AdManager::Dev.get();
    if (!manager) return;
    engine::Ref<ControlAd> self(this);
    // The reward may arrive after this component's scene is gone, so the callback holds a Ref and
    // checks it. The flag is static and can be raised either way.
    manager->ShowRewardedAd([self] {
        visualizacaoreward = true;
        // Without this component (its scene was left) the flag waits for a button to take it.
        if (ControlAd* c = self.get(); c && c->gameObject().activeInHierarchy())
            c->StartRoutine(c->desativarvizualizacao());
    });
}

engine::Routine ControlAd::desativarvizualizacao() {
    co_await engine::Wait(5.0f);
    // Clears the flag whether or not something has already taken it.
    visualizacaoreward = false;
    engine::Log::Info("visualizador desativado");
}

void ControlAd::Describe(engine::TypeBuilder<ControlAd>& t) {
    t.Summary(
        "The screens' way to the ad manager: an interstitial, or a rewarded ad that raises the "
        "reward flag for five seconds.");
    t.Op("InterCaller", &ControlAd::InterCaller).Op("PremioCaller", &ControlAd::PremioCaller);
}

namespace {
const engine::Registration<ControlAd> kControlAd("ControlAd");
}

}  // namespace game
