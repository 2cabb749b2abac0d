#include "app/game_setup.hpp"

#include <algorithm>

#include "app/demo_scene.hpp"
#include "engine/core/file_read.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/scene/json_text.hpp"
#include "engine/scene/project_files.hpp"
#include "engine/scene/scene_list.hpp"

namespace app {

bool SetupGame(engine::World& world, const PlayOptions& options) {
    world.random().Seed(options.seed);

    // Stored settings first: the first scene's components read them on their first frame. A
    // bad or unwritable file is reported and the game runs from memory.
    if (!OpenStoredSettings(world, options.dataDir)) return false;

    const auto config = engine::FindProjectFolder("config");
    engine::GameSettings::Load(world,
                               config ? std::optional(*config / "settings.json") : std::nullopt,
                               engine::UserSettingsFile());

    // The scenes of scenes/scenes.json when the project has a list; the small world built in
    // code when it has none (or an empty one).
    const auto scenes = engine::FindProjectFolder("scenes");
    // A list that is there but cannot be read is refused like a bad one, never taken for none.
    if (scenes && engine::FileFault(*scenes / "scenes.json") != engine::kNoSuchFile)
        if (!engine::InstallSceneFiles(world, *scenes)) return false;
    if (world.scenes().list.empty()) InstallDemoScene(world);

    if (!options.scene.empty() && !engine::IsPlainSceneName(options.scene)) {
        engine::Log::Error("scene " + engine::json_text::Quote(options.scene) +
                           " is not a scene name (names never hold paths or \"..\"); scenes load "
                           "by their name in scenes/scenes.json; nothing loaded");
        return false;
    }
    std::string scene = options.scene;
    if (scene.empty()) {
        const auto& list = world.scenes().list;
        scene = std::min_element(list.begin(), list.end(), [](const auto& a, const auto& b) {
                    return a.buildIndex < b.buildIndex;
                })->name;
    }
    return world.LoadSceneNow(scene);
}

}  // namespace app
