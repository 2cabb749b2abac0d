/*
 * Offers one bindable operation that passes a scene name on to the scene manager; the component
 * holds no state, so several buttons can share it.
 */
#include "game/world/Menu.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/scene_manager.hpp"

namespace game {

void Menu::Describe(engine::TypeBuilder<Menu>& t) {
    t.Summary(
        "Loads a scene of the scene list by name (the menu's Jogar, the way back to the main "
        "menu).");
    t.Op("ChangeScene", &Menu::ChangeScene);
}

namespace {
const engine::Registration<Menu> kMenu("Menu");
}  // namespace

void Menu::ChangeScene(std::string value) {
    engine::SceneManager::LoadScene(value);
}

}  // namespace game
