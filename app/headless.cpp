#include "app/headless.hpp"

#include <cstdio>

#include "app/game_setup.hpp"
#include "engine/core/world.hpp"

namespace app {

int RunHeadless(const PlayOptions& options) {
    engine::World world;
    if (!SetupGame(world, options)) return 1;
    const float seconds = options.seconds > 0 ? options.seconds : 10.0f;
    world.Advance(seconds, engine::World::kFixedDeltaTime);
    world.Quit();
    const engine::Scene scene = world.scenes().active;
    std::printf(
        "headless run: %ld frames, %.2f game seconds, %d objects, scene '%s' (build index %d), "
        "seed %llu\n",
        world.frameCount(), static_cast<double>(world.timeUs()) / 1e6, world.objectCount(),
        scene.name.c_str(), scene.buildIndex, options.seed);
    return 0;
}

}  // namespace app
