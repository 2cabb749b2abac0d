// The engine boundary: game/ and app/ reach SDL, Bullet, GL, SQLite, ICU, ImGui and the other
// libraries the engine wraps only through engine headers that name none of them, directly or
// through any project header they include.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tree/include_scan.hpp"

namespace tree_test {
namespace {

namespace fs = std::filesystem;

// Every library an engine module wraps (its LIBS in cmake/modules.cmake terms). A module that
// wraps a new library adds it here.
const std::vector<WrappedLibrary> kWrapped = {
    {"SDL", {"SDL"}},
    {"Bullet", {"bt", "BulletCollision/", "BulletDynamics/", "BulletSoftBody/", "LinearMath/"}},
    {"GL", {"GL/", "GLES", "EGL/", "KHR/"}},
    {"SQLite", {"sqlite3"}},
    {"ICU", {"unicode/"}},
    {"ImGui", {"imgui"}},
    {"tinygltf", {"tiny_gltf"}},
    {"meshoptimizer", {"meshoptimizer"}},
};

fs::path Root() {
    const char* dir = std::getenv("AVENIDA_SOURCE_DIR");
    return fs::absolute(dir ? dir : ".").lexically_normal();
}

std::string Describe(const LibraryInclude& found) {
    std::string s = found.chain.front() + " reaches " + found.library + " (<" + found.header + ">)";
    for (std::size_t i = 1; i < found.chain.size(); ++i)
        s += (i == 1 ? " through " : " -> ") + found.chain[i];
    return s;
}

TEST(IncludeBoundary, HeaderNamesAreToldApartFromOtherIncludes) {
    struct Case {
        const char* header;
        const char* library;
    };
    const Case cases[] = {
        {"SDL.h", "SDL"},
        {"SDL2/SDL_events.h", "SDL"},
        {"btBulletDynamicsCommon.h", "Bullet"},
        {"BulletCollision/BroadphaseCollision/btDbvt.h", "Bullet"},
        {"GL/glcorearb.h", "GL"},
        {"GLES3/gl3.h", "GL"},
        {"sqlite3.h", "SQLite"},
        {"unicode/numberformatter.h", "ICU"},
        {"imgui.h", "ImGui"},
        {"imgui_impl_sdl.h", "ImGui"},
        {"bitset", ""},
        {"glm/glm.hpp", ""},
        {"nlohmann/json.hpp", ""},
        {"engine/core/world.hpp", ""},
        {"engine/render/gl/gl_api.hpp", ""},  // found by following it, not by its name
    };
    for (const Case& c : cases)
        EXPECT_EQ(LibraryOf(c.header, kWrapped), c.library) << c.header;
}

// A small tree: a game file that includes an engine header which includes SDL, and one that
// includes only a clean engine header.
TEST(IncludeBoundary, ALibraryReachedThroughAnEngineHeaderIsFoundWithItsChain) {
    const fs::path root =
        fs::temp_directory_path() / ("avenida-boundary-" + std::to_string(getpid()));
    fs::remove_all(root);
    auto write = [&](const char* name, const char* text) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    };
    write("engine/platform/window.hpp", "#pragma once\n#include <SDL.h>\n");
    write("engine/core/clean.hpp", "#pragma once\n#include <vector>\n#include \"detail.hpp\"\n");
    write("engine/core/detail.hpp", "#pragma once\n#include \"clean.hpp\"\n");  // a cycle
    write("game/leaky.cpp",
          "#include \"engine/core/clean.hpp\"\n #  include \"engine/platform/window.hpp\"\n");
    write("game/clean.cpp", "#include \"engine/core/clean.hpp\"\n#include <string>\n");

    const auto leaky = ScanIncludes(root, root / "game/leaky.cpp", kWrapped);
    ASSERT_EQ(leaky.size(), 1u);
    EXPECT_EQ(Describe(leaky[0]),
              "game/leaky.cpp reaches SDL (<SDL.h>) through engine/platform/window.hpp");
    EXPECT_TRUE(ScanIncludes(root, root / "game/clean.cpp", kWrapped).empty());
    fs::remove_all(root);
}

TEST(IncludeBoundary, GameAndAppIncludeNoWrappedLibrary) {
    const fs::path root = Root();
    int files = 0;
    for (const char* folder : {"game", "app"}) {
        ASSERT_TRUE(fs::is_directory(root / folder)) << "run from the repository";
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
            ++files;
            for (const LibraryInclude& found : ScanIncludes(root, entry.path(), kWrapped))
                ADD_FAILURE() << Describe(found)
                              << ": wrap it in an engine module whose headers name no library";
        }
    }
    EXPECT_GT(files, 100) << "the scan saw the game's sources";
}

}  // namespace
}  // namespace tree_test
