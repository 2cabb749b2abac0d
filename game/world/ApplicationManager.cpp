/*
 * Passes a quit request on to the engine and describes the operation under the name Quit.
 */
#include "game/world/ApplicationManager.hpp"

#include "engine/core/application.hpp"
#include "engine/core/registration.hpp"

namespace game {

void ApplicationManager::Describe(engine::TypeBuilder<ApplicationManager>& t) {
    t.Summary("The menu's quit button: ends the game.");
    t.Op("Quit", &ApplicationManager::Quit);
}

namespace {
const engine::Registration<ApplicationManager> kApplicationManager("ApplicationManager");
}  // namespace

void ApplicationManager::Quit() {
    // The qualified name matters: a plain Quit() here would call this method again without end.
    engine::Application::Quit();
}

}  // namespace game
