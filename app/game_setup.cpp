#include "app/game_setup.hpp"

#include "app/demo_scene.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"

namespace app {

bool SetupGame(engine::World& world, const PlayOptions& options) {
    world.random().Seed(options.seed);
    InstallDemoScene(world);
    const std::string scene =
        options.scene.empty() ? world.scenes().list.front().name : options.scene;
    return world.LoadSceneNow(scene);
}

}  // namespace app
