// The interface font is the game's own, read from data/fonts/, and has every letter the game's
// texts use; without it one line says so and ImGui's built-in font is used.

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/project_files.hpp"
#include "engine/ui/imgui/ui_fonts.hpp"

namespace {

// The code points above ASCII in the game's scene files (every text a player reads is in one).
std::set<unsigned> SceneLetters() {
    std::set<unsigned> letters;
    const auto scenes = engine::FindProjectFolder("scenes");
    EXPECT_TRUE(scenes);
    for (const auto& entry : std::filesystem::directory_iterator(*scenes)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        // UTF-8 by hand: a lead byte's high bits give the length, continuation bytes 6 bits each.
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            unsigned c = length == 1 ? lead : lead & (0x7F >> length);
            for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
                c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            if (c > 0x7F) letters.insert(c);
            i += length;
        }
    }
    return letters;
}

class InterfaceFont : public ::testing::Test {
  protected:
    void SetUp() override { ImGui::CreateContext(); }
    void TearDown() override { ImGui::DestroyContext(); }
};

TEST_F(InterfaceFont, TheGamesOwnFontHasEveryLetterOfItsTexts) {
    const std::filesystem::path file = engine::imgui::InterfaceFontFile();
    EXPECT_EQ(file.parent_path().filename(), "fonts");
    EXPECT_EQ(file.parent_path().parent_path(), *engine::FindProjectFolder("data"))
        << "the project's data folder, never a system one";
    engine::LogCapture log;
    ImFont* font = engine::imgui::LoadInterfaceFont();
    ASSERT_TRUE(ImGui::GetIO().Fonts->Build());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    ASSERT_TRUE(font);
    const std::set<unsigned> letters = SceneLetters();
    EXPECT_FALSE(letters.empty()) << "the scenes hold accented texts";
    for (unsigned c : letters)
        EXPECT_TRUE(font->FindGlyphNoFallback(static_cast<ImWchar>(c))) << "U+" << std::hex << c;
    EXPECT_TRUE(font->FindGlyphNoFallback(0x20AC)) << "the euro sign";
}

TEST_F(InterfaceFont, AMissingFontIsOneLineAndTheBuiltInFont) {
    engine::LogCapture log;
    ImFont* font = engine::imgui::LoadInterfaceFont("/nonexistent/fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "Interface font: '/nonexistent/fonts/DejaVuSans.ttf' cannot be used (no such file); "
              "the built-in font is used");
    EXPECT_TRUE(ImGui::GetIO().Fonts->Build());
}

}  // namespace
