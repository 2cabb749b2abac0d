// libFuzzer target for the user's settings override: each input is written as the override file
// and loaded over the project's config/settings.json, as the game does at start. Nothing may
// crash, leak or hang.

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/game_settings.hpp"
#include "tests/fuzz/fuzz_files.hpp"

namespace {
std::filesystem::path g_project;  // $AVENIDA_SOURCE_DIR/config/settings.json
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* source = std::getenv("AVENIDA_SOURCE_DIR"))
        g_project = std::filesystem::path(source) / "config" / "settings.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = fuzz::FreshScratch("override");
    const std::filesystem::path user = folder / "settings.json";
    fuzz::WriteFile(user, std::string_view(reinterpret_cast<const char*>(data), size));
    engine::LogCapture quiet;
    engine::World world;
    engine::GameSettings::Load(world, g_project, user);
    engine::GameSettings::GetString("links.videoChannel");
    return 0;
}
