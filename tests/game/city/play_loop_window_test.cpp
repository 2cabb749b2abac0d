// The play loop's script in the game's window (under the test's own Xvfb when there is no
// display): it plays to its end as it does headless, and each of its `shot` steps writes a
// picture of the game that is not blank. The pictures stay in play-loop-shots/ beside this test
// program in the build folder, to be looked at.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "engine/scene/project_files.hpp"
#include "tests/app/display.hpp"
#include "tests/app/program_run.hpp"

namespace {

namespace fs = std::filesystem;

// The files the script's `shot` steps name, and its marks, in the order of the script.
void ReadScript(const fs::path& script, std::vector<std::string>& shots,
                std::vector<std::string>& marks) {
    std::ifstream in(script);
    const std::regex step(R"(^\s*[0-9.]+\s+(shot|mark)\s+(\S+))");
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, step)) (m[1] == "shot" ? shots : marks).push_back(m[2]);
}

// A picture a player would call empty: one colour (or nearly) over the whole frame.
bool Blank(const fs::path& png, std::string& why) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    if (!pixels) {
        why = "cannot be read";
        return true;
    }
    double sum = 0, squares = 0;
    const long count = static_cast<long>(w) * h * 3;
    for (long n = 0; n < count; ++n) {
        sum += pixels[n];
        squares += double(pixels[n]) * pixels[n];
    }
    stbi_image_free(pixels);
    const double mean = sum / count, spread = std::sqrt(squares / count - mean * mean);
    why = std::to_string(w) + "x" + std::to_string(h) + ", spread " + std::to_string(spread);
    return w != 1280 || h != 720 || spread < 12;
}

TEST(PlayLoopWindow, TheScriptPlaysInTheWindowAndEachStepsPictureShowsTheGame) {
    std::string why;
    if (!app_test::EnsureDisplay(why)) GTEST_SKIP() << why;
    const auto tests = engine::FindProjectFolder("tests");
    ASSERT_TRUE(tests);
    const fs::path script = *tests / "game" / "city" / "play_loop.txt";
    std::vector<std::string> shots, marks;
    ReadScript(script, shots, marks);
    ASSERT_GE(shots.size(), 10u);

    const fs::path out = fs::read_symlink("/proc/self/exe").parent_path() / "play-loop-shots";
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path data = app_test::TempFolder("play-loop-window");
    const app_test::ProgramRun run =
        app_test::RunProgram("cd " + out.string() + " && SDL_AUDIODRIVER=dummy", AVENIDA_PROGRAM,
                             "play --script " + script.string() + " --data-dir " + data.string());
    fs::remove_all(data);
    ASSERT_EQ(run.status, 0) << run.output;
    std::size_t at = 0;
    for (const std::string& mark : marks) {
        const std::size_t found = run.output.find("mark: " + mark + "\n", at);
        EXPECT_NE(found, std::string::npos) << "the window's run reached " << mark;
        if (found != std::string::npos) at = found;
    }
    EXPECT_EQ(run.output.find("did not reach"), std::string::npos) << run.output;
    for (const std::string& shot : shots) {
        SCOPED_TRACE(shot);
        EXPECT_NE(run.output.find("shot: " + shot), std::string::npos);
        EXPECT_FALSE(Blank(out / shot, why)) << why;
    }
}

}  // namespace
