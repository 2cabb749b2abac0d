#include "game/world/Menu.hpp"

#include "engine/core/scene_manager.hpp"

namespace game {

void Menu::Describe(engine::TypeBuilder<Menu>& t) {
    t.Op("ChangeScene", &Menu::ChangeScene);
}

static const engine::Registration<Menu> kReg("Menu");

void Menu::ChangeScene(std::string value) {
    engine::SceneManager::LoadScene(value);
}

}  // namespace game
