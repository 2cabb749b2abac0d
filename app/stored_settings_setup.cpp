// Opening the stored-settings file. Kept in its own file: engine/settings and engine/scene both
// declare a class named engine::SettingsTable, so their headers cannot meet in one file.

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
