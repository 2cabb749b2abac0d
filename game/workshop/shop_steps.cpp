/*
 * Carries out the small steps the shops are built from: swapping two panels, charging the balance
 * in DataGame::Result, asking for an ad and storing a choice. It holds no state of its own.
 * PayAbove tells its caller by the return value whether money was taken, and StoreChoice writes
 * only after KeyGiven accepts the key.
 */
#include "game/workshop/shop_steps.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/settings/stored_settings.hpp"
#include "game/ads/ControlAd.hpp"
#include "game/state/DataGame.hpp"

namespace game::shop {

void Open(engine::Ref<engine::SceneObject>& workshopPanel,
          engine::Ref<engine::SceneObject>& shopPanel) {
    workshopPanel->SetActive(false);
    shopPanel->SetActive(true);
}

void Close(engine::Ref<engine::SceneObject>& workshopPanel,
           engine::Ref<engine::SceneObject>& shopPanel) {
    workshopPanel->SetActive(true);
    shopPanel->SetActive(false);
}

bool PayAbove(float price) {
    // Negated so that a NaN price, which fails any comparison, is refused as well. At a price of
    // 500 a balance of 500 is refused, while 501 pays and leaves 1.
    if (!(DataGame::Result > price)) return false;
    DataGame::Result -= price;
    return true;
}

void RequestAd(engine::Ref<ControlAd>& ads, engine::Ref<engine::SceneObject>& notice) {
    ads->PremioCaller(0);
    notice->SetActive(false);
}

bool KeyGiven(const engine::Component& owner, const std::string& key) {
    if (!key.empty()) return true;
    engine::Log::Error(owner.TypeName() + " on '" + owner.name() +
                       "': no stored-settings key given; the choice is not stored");
    return false;
}

void StoreChoice(const engine::Component& owner, const std::string& key, int value) {
    if (KeyGiven(owner, key)) engine::StoredSettings::SetInt(key, value);
}

}  // namespace game::shop
