/*
 * Plays the game without a window: sets up a world, steps it in a plain loop and prints a summary.
 * The script acts before each step, so its input is there for the frame about to run. The result
 * is 2 for an unusable script, 1 when the setup fails and 0 otherwise.
 */
#include "app/headless.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/frame_stats.hpp"
#include "app/game_setup.hpp"
#include "app/input_script.hpp"
#include "engine/core/file_read.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace app {

int RunHeadless(const PlayOptions& options) {
    std::optional<InputScript> script;
    if (!options.script.empty() && !(script = LoadInputScript(options.script))) return 2;
    engine::World world;
    if (!SetupGame(world, options)) return 1;
    // Frames are counted, not game time, which stands still while the game is paused. A script
    // without --seconds plays to its end, and one second more.
    const float seconds = options.seconds > 0 ? options.seconds : 10.0f;
    // At 0.02 s a step, 10 seconds make 500 frames; rounding absorbs the small error of the float
    // division.
    const long frames = std::lround(seconds / engine::World::kFixedDeltaTime);
    const bool toTheEnd = script && options.seconds <= 0;
    long after = std::lround(1.0 / engine::World::kFixedDeltaTime);
    FrameStats stats;
    for (long f = 0; !engine::Application::isQuitRequested(); ++f) {
        // The count in `after` starts at 50 and goes down only once the script has finished, as &&
        // skips it until then.
        if (toTheEnd ? script->finished() && after-- <= 0 : f >= frames) break;
        if (script) script->Run(world);
        world.Step(engine::World::kFixedDeltaTime);
        if (options.stats) {
            const engine::FrameTimings& t = world.lastFrameTimings();
            FrameSample s;
            s.frame = t.total;
            s.physics = t.fixedSteps;
            s.drawing = t.drawing;
            // Update time is what remains of the total; the clamp keeps timer error from making it
            // negative.
            s.update = std::max(0.0, t.total - t.fixedSteps - t.drawing);
            stats.Add(s);
        }
    }
    world.Quit();
    const engine::Scene scene = world.scenes().active;
    std::printf(
        "headless run: %ld frames, %.2f game seconds, %d objects, scene '%s' (build index %d), "
        "seed %llu\n",
        world.frameCount(), static_cast<double>(world.timeUs()) / 1e6, world.objectCount(),
        scene.name.c_str(), scene.buildIndex, options.seed);
    if (options.stats) std::printf("%s", stats.Report("headless, nothing drawn").c_str());
    return 0;
}

}  // namespace app
