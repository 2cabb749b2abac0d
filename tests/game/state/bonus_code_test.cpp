// The bonus code: only the exact code pays, every time it is entered, and the box is cleared.

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "game/state/DataGame.hpp"
#include "game/state/dinheirocodigo.hpp"

namespace {

using game::DataGame;

class BonusCode : public ::testing::Test {
  protected:
    void SetUp() override {
        DataGame::ResetStatics();
        engine::GameSettingsTable table;
        std::vector<std::string> errors;
        table.Merge(R"({"bonusCode": "qzt250wpesox"})", "test", errors);
        engine::GameSettings::Install(world, std::move(table));
        engine::SceneObject& box = world.CreateObject("bonus");
        field = &box.AddComponent<engine::InputField>();
        button = &box.AddComponent<engine::Button>();
        code = &box.AddComponent<game::dinheirocodigo>();
        code->codigo = *field;
        code->gerar = *button;
        world.Step(0.02f);  // the component connects itself to the button
    }
    void TearDown() override { DataGame::ResetStatics(); }

    void Enter(const char* text) {
        field->SetText(text);
        button->Click();
    }

    engine::World world;
    engine::InputField* field = nullptr;
    engine::Button* button = nullptr;
    game::dinheirocodigo* code = nullptr;
};

TEST_F(BonusCode, OnlyTheExactCodePaysAndTheBoxIsAlwaysCleared) {
    EXPECT_EQ(code->cdg, "qzt250wpesox") << "the code comes from the game settings";
    for (const char* wrong :
         {"QZT250WPESOX", "qzt250wpesox ", " qzt250wpesox", "qzt250wpeso", ""}) {
        Enter(wrong);
        EXPECT_EQ(DataGame::Result, 0.0f) << "'" << wrong << "'";
        EXPECT_EQ(field->text(), "");
    }
    engine::LogCapture log;
    Enter("qzt250wpesox");
    Enter("qzt250wpesox");
    EXPECT_EQ(DataGame::Result, 200000.0f) << "a redeemed code is not remembered";
    EXPECT_EQ(field->text(), "");
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find("qzt250wpesox"), std::string::npos);
}

TEST_F(BonusCode, AnEmptyCodeNeverPays) {
    code->cdg.clear();
    Enter("");
    EXPECT_EQ(DataGame::Result, 0.0f);
}

}  // namespace
