// The bonus code is a setting: config/settings.json holds it, and no scene, generator or game
// source repeats it (a scene's copy would win over a player's own settings file).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Falls back to the working directory when AVENIDA_SOURCE_DIR is unset, so the test must then be
// started from the source root.
fs::path Root() {
    const char* dir = std::getenv("AVENIDA_SOURCE_DIR");
    return fs::absolute(dir ? dir : ".").lexically_normal();
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BonusCodePlace, OnlyTheSettingsFileHoldsTheCode) {
    const std::string settings = Read(Root() / "config/settings.json");
    std::smatch found;
    // Stops the test when nothing matches, since found[1] is read next. The pattern asks for at
    // least one character, because an empty code would be found in every text.
    ASSERT_TRUE(
        std::regex_search(settings, found, std::regex(R"re("bonusCode"\s*:\s*"([^"]+)")re")))
        << "config/settings.json has no bonusCode";
    const std::string code = found[1];
    // Counts the files read, so that empty folders cannot let the test pass without checking
    // anything.
    int files = 0;
    for (const char* folder : {"scenes", "tools", "game"}) {
        for (const auto& entry : fs::recursive_directory_iterator(Root() / folder)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            const std::string text = Read(entry.path());
            EXPECT_EQ(text.find(code), std::string::npos)
                << fs::relative(entry.path(), Root()).string() << " holds the bonus code";
            // Catches a scene that sets some other code, which the search above would miss. It
            // matches only this exact spelling, with no space around the colon.
            EXPECT_EQ(text.find("\"cdg\":\""), std::string::npos)
                << fs::relative(entry.path(), Root()).string() << " sets the code in a scene";
        }
    }
    EXPECT_GT(files, 0) << "no files found under " << Root();
}

}  // namespace
