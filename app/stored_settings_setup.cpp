// Opening the stored-settings file: the one given with --data-dir, or the default folder. A bad
// or unwritable file is reported and the game runs from memory.

#include "app/game_setup.hpp"
#include "engine/settings/settings_store.hpp"

namespace app {

void OpenStoredSettings(engine::World& world, const std::string& dataDir) {
    auto& stored = world.Service<engine::SettingsStore>();
    if (!dataDir.empty())
        stored.OpenFolder(dataDir);
    else
        stored.OpenDefault();
}

}  // namespace app
