// The bonus code: only the exact code pays, every time it is entered, and the box is cleared;
// the code is the game setting, whatever a scene says.

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/text/culture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "game/state/DataGame.hpp"
#include "game/state/dinheirocodigo.hpp"

namespace {

using game::DataGame;

// Types codes into the bonus box, clicks its button and checks the money, the box, the message and
// the log. The fixture installs a settings table, puts an input field, a button and the
// dinheirocodigo component on one object, and steps the world once so that a click reaches the
// component. The last test builds the same parts from scene text, to see which source of the code
// wins. Payment goes to the static DataGame::Result, which is reset around the tests.
class BonusCode : public ::testing::Test {
  protected:
    // The order counts: the settings are installed before the component exists, and gerar is
    // assigned before the step in which the component connects to it.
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

    // The text has to be in place before the click, because the click is what has it checked; no
    // frame is needed in between.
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
    // The wrong entries differ by case, a trailing space, a leading space, a missing last letter
    // and having no text at all, so neither trimming nor case folding may creep into the
    // comparison.
    for (const char* wrong :
         {"QZT250WPESOX", "qzt250wpesox ", " qzt250wpesox", "qzt250wpeso", ""}) {
        Enter(wrong);
        EXPECT_EQ(DataGame::Result, 0.0f) << "'" << wrong << "'";
        EXPECT_EQ(field->text(), "");
    }
    // Two entries at 100000 each give the 200000 below. The captured log lines must not contain
    // the code even when it is accepted.
    engine::LogCapture log;
    Enter("qzt250wpesox");
    Enter("qzt250wpesox");
    EXPECT_EQ(DataGame::Result, 200000.0f) << "a redeemed code is not remembered";
    EXPECT_EQ(field->text(), "");
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find("qzt250wpesox"), std::string::npos);
}

TEST_F(BonusCode, WithAMessageTextTheBoxSaysWhatItPaidOrThatTheCodeIsWrong) {
    // The amount in the message is formatted by culture, so the culture is fixed to get
    // "$100,000".
    engine::ScopedCulture culture("en-US");
    auto& message = world.CreateObject("message").AddComponent<engine::Text>();
    // The message text is optional: the other tests leave it unset and the code still works.
    code->mensagem = message;
    Enter("QZT250WPESOX");
    EXPECT_EQ(message.text, "Código inválido");
    Enter("qzt250wpesox");
    EXPECT_EQ(message.text, "Código aceito: +$100,000");
    EXPECT_EQ(DataGame::Result, 100000.0f);
    // A refused entry after an accepted one must replace the old message.
    Enter("");
    EXPECT_EQ(message.text, "Código inválido");
}

TEST_F(BonusCode, AnEmptyCodeNeverPays) {
    // With the stored code cleared too, box and code are equal, so a bare comparison would pay
    // out. An unset code has to be refused separately.
    code->cdg.clear();
    Enter("");
    EXPECT_EQ(DataGame::Result, 0.0f);
}

TEST(BonusCodeSetting, OnlyTheSettingDecidesTheCode) {
    // The box as a scene file builds it; the project's settings, then a player's file on top.
    struct Case {
        const char* name;
        const char* playerFile;  // null: none
        const char* sceneCode;   // what an older scene still gives as "cdg"; null: nothing
        const char* pays;
        const char* doesNotPay;
        int errorLines;
    };
    // In the last case the scene names a code, yet the settings' code still pays and the scene's
    // does not; the scene's value costs one log line.
    const Case cases[] = {
        {"the project's code", nullptr, nullptr, "qzt250wpesox", "praia2024", 0},
        {"a player's own code", R"({"bonusCode": "praia2024"})", nullptr, "praia2024",
         "qzt250wpesox", 0},
        {"an older scene that names the code", nullptr, "praia2024", "qzt250wpesox", "praia2024",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataGame::ResetStatics();
        engine::World world;
        engine::GameSettingsTable table;
        std::vector<std::string> errors;
        table.Merge(R"({"bonusCode": "qzt250wpesox"})", "settings.json", errors);
        // Merged second, so a key in the player's file replaces the same key from the project's
        // settings.
        if (c.playerFile) table.Merge(c.playerFile, "user.json", errors);
        ASSERT_TRUE(errors.empty());
        engine::GameSettings::Install(world, std::move(table));

        std::string fields = R"("codigo": "#field/InputField", "gerar": "#redeem/Button")";
        if (c.sceneCode) fields += std::string(R"(, "cdg": ")") + c.sceneCode + "\"";
        const std::string scene = R"({"objects": [
            {"id": "field", "components": [{"type": "InputField"}]},
            {"id": "redeem", "components": [{"type": "Button"}]},
            {"id": "keeper", "components": [{"type": "dinheirocodigo", "fields": {)" +
                                  fields + "}}]}]}";
        // Capturing starts before the scene loads, so that a complaint made during loading is
        // counted as well.
        engine::LogCapture log;
        ASSERT_TRUE(engine::LoadSceneText(world, scene, "menu.json"));
        world.Step(0.02f);
        auto* field = world.Find("field")->GetComponent<engine::InputField>();
        auto* redeem = world.Find("redeem")->GetComponent<engine::Button>();
        // The refused code goes first, while the money is still zero, so the 100000 afterwards can
        // come from the right code alone.
        field->SetText(c.doesNotPay);
        redeem->Click();
        EXPECT_EQ(DataGame::Result, 0.0f);
        field->SetText(c.pays);
        redeem->Click();
        EXPECT_EQ(DataGame::Result, 100000.0f);
        EXPECT_EQ(log.lines().size(), static_cast<std::size_t>(c.errorLines));
        for (const auto& line : log.lines()) {
            // The log line has to point to the setting that counts, without quoting the code found
            // in the scene.
            EXPECT_NE(line.text.find("\"bonusCode\""), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("praia2024"), std::string::npos) << "never quoted";
        }
    }
    DataGame::ResetStatics();
}

}  // namespace
