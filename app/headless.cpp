#include "app/headless.hpp"

#include <cstdio>

#include "app/game_setup.hpp"
#include "app/input_script.hpp"
#include "engine/core/file_read.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace app {

namespace {

constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;

std::optional<InputScript> LoadScript(const std::string& path) {
    std::string text, error;
    if (!engine::ReadWholeFile(path, text, error, kMaxScriptBytes, "an input script")) {
        engine::Log::Error("script " + path + " " + error);
        return std::nullopt;
    }
    std::vector<std::string> errors;
    auto steps = ParseInputScript(text, path, errors);
    for (const auto& e : errors)
        engine::Log::Error(e);
    if (!steps) return std::nullopt;
    return InputScript(std::move(*steps));
}

}  // namespace

int RunHeadless(const PlayOptions& options) {
    std::optional<InputScript> script;
    if (!options.script.empty() && !(script = LoadScript(options.script))) return 2;
    engine::World world;
    if (!SetupGame(world, options)) return 1;
    const float seconds = options.seconds > 0 ? options.seconds : 10.0f;
    const int64_t end = world.timeUs() + static_cast<int64_t>(double(seconds) * 1e6 + 0.5);
    while (world.timeUs() < end && !engine::Application::isQuitRequested()) {
        if (script) script->Run(world);
        world.Step(engine::World::kFixedDeltaTime);
    }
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
