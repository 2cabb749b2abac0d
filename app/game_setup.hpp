#pragma once
// Puts a new world into the state the game starts in: stored settings, the game's settings,
// the scene list and the first scene.

#include <string>

#include "app/options.hpp"

namespace engine {
class World;
}

namespace app {

// False (with an error line written) when the game cannot start, e.g. an unknown scene name.
bool SetupGame(engine::World& world, const PlayOptions& options);

// Opens the stored settings in `dataDir` (empty: the default folder). A bad or unwritable file
// is reported and the game runs from memory. False (with an error line) when another running
// game holds the folder: the game must not start.
bool OpenStoredSettings(engine::World& world, const std::string& dataDir);

}  // namespace app
