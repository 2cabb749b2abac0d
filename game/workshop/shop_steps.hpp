#pragma once
// Steps the workshop's shops share (wheels, sound boxes, motorcycle parts): paging an index
// between fixed ends, swapping the workshop's main panel for a shop's, paying for a browsed
// model and storing the fitted one under the car's own key.

#include <string>

#include "engine/core/ref.hpp"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

class ControlAd;

namespace shop {

// One step within 0 to `highest`; at either end the index stays.
inline void Next(int& index, int highest) {
    if (index < highest) index += 1;
}
inline void Previous(int& index) {
    if (index > 0) index -= 1;
}

// Hides the workshop's main panel and shows the shop's, or the other way round.
void Open(engine::Ref<engine::SceneObject>& workshopPanel,
          engine::Ref<engine::SceneObject>& shopPanel);
void Close(engine::Ref<engine::SceneObject>& workshopPanel,
           engine::Ref<engine::SceneObject>& shopPanel);

// Takes `price` from the player's money when the balance is strictly above it: in the paid shops
// of the workshop an equal balance is not enough. False, and nothing taken, otherwise.
bool PayAbove(float price);

// Asks for a rewarded ad and hides the not-enough-money notice. The caller grants the model at
// once, whatever the ad does.
void RequestAd(engine::Ref<ControlAd>& ads, engine::Ref<engine::SceneObject>& notice);

// False, with an error line, when the scene gave `owner` no stored-settings key: such a choice
// is not stored, so cars never share the empty key.
bool KeyGiven(const engine::Component& owner, const std::string& key);

// Stores a choice as an int under the car's key from the scene, when one is given.
void StoreChoice(const engine::Component& owner, const std::string& key, int value);

}  // namespace shop
}  // namespace game
