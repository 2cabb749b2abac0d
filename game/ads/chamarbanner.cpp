/*
 * Asks the ad manager found through AdManager::Dev for a banner when the component starts; with no
 * manager the request is dropped, not retried.
 */
#include "game/ads/chamarbanner.hpp"

#include "engine/core/registration.hpp"
#include "game/ads/AdManager.hpp"

namespace game {

void chamarbanner::Start() {
    if (AdManager* manager = AdManager::Dev.get()) manager->BannerView();
}

void chamarbanner::Describe(engine::TypeBuilder<chamarbanner>& t) {
    t.Summary("Makes a banner ad when its scene starts (the menu).");
}

namespace {
const engine::Registration<chamarbanner> kchamarbanner("chamarbanner");
}

}  // namespace game
