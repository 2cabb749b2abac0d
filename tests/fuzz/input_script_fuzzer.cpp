// libFuzzer target for input scripts: each input is read as a script for the headless runner and,
// when accepted, played for two seconds of game time against the button demo scene (keys,
// axes, clicks, operation calls and scene loads by name). Nothing may crash, leak or hang.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/input_script.hpp"
#include "engine/core/file_read.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/scene_file.hpp"

namespace {

std::string g_scene;  // scenes/button-demo.json, read once

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* source = std::getenv("AVENIDA_SOURCE_DIR")) {
        std::string error;
        engine::ReadWholeFile(std::filesystem::path(source) / "scenes" / "button-demo.json",
                              g_scene, error, std::size_t{16} << 20);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture quiet;
    std::vector<std::string> errors;
    auto steps = app::ParseInputScript(text, "fuzz.txt", errors);
    if (!steps) return 0;
    engine::World world;
    if (auto build = engine::PrepareSceneText(g_scene, "button-demo.json", errors)) (*build)(world);
    app::InputScript script(std::move(*steps));
    for (int frame = 0; frame < 100; ++frame) {
        script.Run(world);
        world.Step(engine::World::kFixedDeltaTime);
    }
    return 0;
}
