// Opening the stored-settings file: the one given with --data-dir, or the default folder. A bad
// or unwritable file is reported and the game runs from memory; a folder another running game
// holds is refused, so the two cannot overwrite each other's progress.

#include "app/game_setup.hpp"
#include "engine/core/log.hpp"
#include "engine/settings/data_folder_lock.hpp"
#include "engine/settings/settings_store.hpp"

namespace app {

bool OpenStoredSettings(engine::World& world, const std::string& dataDir) {
    auto& stored = world.Service<engine::SettingsStore>();
    const std::filesystem::path folder =
        dataDir.empty() ? engine::SettingsStore::DefaultFolder() : std::filesystem::path(dataDir);
    if (folder.empty()) {
        stored.OpenDefault();  // says why there is no folder
        return true;
    }
    // Held for the whole run; the system drops it when the process ends, however it ends.
    static engine::DataFolderLock lock;
    std::string message;
    switch (lock.Acquire(folder, message)) {
        case engine::DataFolderLock::Result::Locked:
            break;
        case engine::DataFolderLock::Result::HeldElsewhere:
            engine::Log::Error("Stored settings: " + message +
                               "; this game does not start, so the two cannot overwrite each "
                               "other's progress (close the other one, or give this one another "
                               "--data-dir)");
            return false;
        case engine::DataFolderLock::Result::Failed:
            break;  // a read-only folder: the store reports what it can do with the file
    }
    stored.OpenFolder(folder);
    return true;
}

}  // namespace app
