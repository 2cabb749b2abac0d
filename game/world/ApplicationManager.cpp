#include "game/world/ApplicationManager.hpp"

#include "engine/core/application.hpp"

namespace game {

void ApplicationManager::Describe(engine::TypeBuilder<ApplicationManager>& t) {
    t.Op("Quit", &ApplicationManager::Quit);
}

static const engine::Registration<ApplicationManager> kReg("ApplicationManager");

void ApplicationManager::Quit() {
    engine::Application::Quit();
}

}  // namespace game
