// The shared game state, money and its text, the player's name and the quality buttons.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/input.hpp"
#include "engine/core/quality.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/text/culture.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "game/state/DataGame.hpp"
#include "game/state/Dinheiro.hpp"
#include "game/state/QualityMark.hpp"
#include "game/state/graficos2.hpp"
#include "game/state/nomedoplayer.hpp"

namespace {

using engine::StoredSettings;
using game::DataGame;

// Checks how the static DataGame values, the stored settings and the on-screen texts follow one
// another. State supplies a world and resets the statics around each test, and MakeStore adds the
// object whose DataGame component loads the settings on the first frame. Money builds on State
// with a Dinheiro component that writes the balance to a text and to the settings each frame. Most
// checks therefore follow the same path: set a static or call an operation, step the world, then
// read the text or the stored key.
class State : public ::testing::Test {
  protected:
    void SetUp() override { DataGame::ResetStatics(); }
    void TearDown() override { DataGame::ResetStatics(); }

    // The DATA tag is what the scene-load test counts, so a store without it would not be seen
    // there.
    engine::SceneObject& MakeStore(const char* name = "data") {
        engine::SceneObject& o = world.CreateObject(name);
        o.SetTag("DATA");
        o.AddComponent<DataGame>();
        return o;
    }
    engine::World world;
};

TEST_F(State, EmptySettingsGetEveryKeyOfTheTableWithItsDefaultInTableOrder) {
    MakeStore();
    world.Step(0.02f);
    // The order is part of the check. Four keys, 25 cars and nine more keys make the 38 expected
    // at the end.
    std::vector<std::string> order = {"Suspension", "WheelTransform", "SomObject", "Dinheiro"};
    for (int n = 1; n <= 25; ++n)
        order.push_back("Carro" + std::to_string(n));
    for (const char* k : {"jetbool", "SuspFixa", "SuspMedia", "SuspBaixa", "SuspOriginal",
                          "UsarFixa", "UsarBaixa", "UsarMedia", "UsarOriginal"})
        order.push_back(k);
    EXPECT_EQ(world.Service<engine::SettingsStore>().pendingKeys(), order);
    // These are the keys whose default is read back as a float. WheelTransform is stored as an int
    // elsewhere in these tests, so for it, as for SomObject, just the presence of the key is
    // checked.
    const char* floats[] = {"Suspension", "Dinheiro",  "jetbool",      "SuspFixa",
                            "SuspMedia",  "SuspBaixa", "SuspOriginal", "UsarFixa",
                            "UsarBaixa",  "UsarMedia", "UsarOriginal"};
    for (const char* k : floats) {
        EXPECT_TRUE(StoredSettings::HasKey(k)) << k;
        EXPECT_EQ(StoredSettings::GetFloat(k), 0.0f) << k;
    }
    for (int n = 1; n <= 25; ++n)
        EXPECT_TRUE(StoredSettings::HasKey("Carro" + std::to_string(n)));
    EXPECT_TRUE(StoredSettings::HasKey("WheelTransform"));
    EXPECT_TRUE(StoredSettings::HasKey("SomObject"));
    EXPECT_EQ(world.Service<engine::SettingsStore>().keyCount(), 38);
}

TEST_F(State, StoredValuesAreLoadedUnchangedAndNotRewritten) {
    auto& store = world.Service<engine::SettingsStore>();
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("avenida-state-" + std::to_string(::getpid()));
    // A run that was cut short may have left files under the same process id; they would add
    // stored keys and spoil the count.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(store.OpenFolder(folder));
    StoredSettings::SetFloat("Dinheiro", 1234.5f);
    StoredSettings::SetFloat("Carro5", 1.0f);
    StoredSettings::SetFloat("Carro3", 0.5f);
    StoredSettings::SetInt("WheelTransform", 7);
    StoredSettings::SetFloat("Suspension", 0.25f);
    // Flushing empties the list of pending writes, so what is pending later was written by the
    // data store: 38 keys less the 5 set here leaves 33.
    store.Flush();
    MakeStore();
    world.Step(0.02f);
    EXPECT_EQ(DataGame::Result, 1234.5f);
    EXPECT_EQ(DataGame::Carro5Float, 1.0f);
    // The raw number is kept, even though the dealership counts just 1.0 as owned.
    EXPECT_EQ(DataGame::Carro3Float, 0.5f);
    EXPECT_EQ(DataGame::RodasIndex, 7);
    // One stored key, Suspension, fills both the rear and the front value.
    EXPECT_EQ(DataGame::SuspensionRear, 0.25f);
    EXPECT_EQ(DataGame::SuspensionFront, 0.25f);
    EXPECT_EQ(store.pendingCount(), 38 - 5) << "only the absent keys were written";
    // The store is closed before its folder is deleted from under it.
    store.Close();
    std::filesystem::remove_all(folder);
}

TEST_F(State, TwoStoreObjectsLeaveExactlyOneThatSurvivesLoads) {
    world.scenes().list = {{"a", "", 0}, {"b", "", 1}};
    // The preparer hands back a builder that adds a data store, so both scene loads bring one of
    // their own.
    world.scenes().preparer =
        [this](const engine::SceneInfo& s) -> std::optional<engine::SceneBuild> {
        return [this](engine::World&) { MakeStore("data of the new scene"); };
    };
    world.LoadSceneNow("a");
    world.Step(0.02f);
    EXPECT_EQ(world.CountActiveWithTag("DATA"), 1);
    // No frame runs between this and the load, so the 99 is never stored. The new store then reads
    // the stored 0 back over it.
    DataGame::Result = 99;
    world.LoadSceneNow("b");  // brings a second store: one of the two goes
    world.Step(0.02f);
    EXPECT_EQ(world.CountActiveWithTag("DATA"), 1);
    // One more frame shows that the remaining store is not removed late, which would leave none.
    world.Step(0.02f);
    EXPECT_EQ(world.CountActiveWithTag("DATA"), 1);
    EXPECT_EQ(DataGame::Result, 0.0f) << "the surviving new store reloaded the stored money";
}

class Money : public State {
  protected:
    // The base set-up resets the statics first. No data store is made, so nothing but the test and
    // Dinheiro touches the balance.
    void SetUp() override {
        State::SetUp();
        engine::SceneObject& ui = world.CreateObject("money");
        text = &ui.AddComponent<engine::Text>();
        dinheiro = &ui.AddComponent<game::Dinheiro>();
        dinheiro->MoneyUI = *text;
    }
    engine::Text* text = nullptr;
    game::Dinheiro* dinheiro = nullptr;
};

TEST_F(Money, TheTextFollowsTheCultureAndTheValueIsStoredEveryFrame) {
    struct Case {
        const char* culture;
        float money;
        const char* text;
    };
    // The text is rounded to whole units, so 1500.6 shows as 1.501 or 1,501, while the stored
    // float is not rounded. The minus sign stands before the currency symbol, and pt-BR puts a
    // no-break space after it.
    for (Case c : {Case{"pt-BR", 1500, "R$\u00A01.500"}, Case{"pt-BR", -125, "-R$\u00A0125"},
                   Case{"pt-BR", 1500.6f, "R$\u00A01.501"}, Case{"en-US", 1500, "$1,500"},
                   Case{"en-US", -125, "-$125"}, Case{"en-US", 1500.6f, "$1,501"}}) {
        engine::ScopedCulture culture(c.culture);
        DataGame::Result = c.money;
        world.Step(0.02f);
        EXPECT_EQ(text->text, c.text) << c.culture << " " << c.money;
        EXPECT_EQ(StoredSettings::GetFloat("Dinheiro"), c.money)
            << "the stored float keeps the fraction";
    }
}

TEST_F(Money, PaymentsChangeMoneyByTheirFixedAmounts) {
    struct Case {
        void (game::Dinheiro::*op)();
        float change;
    };
    // Go by the amounts and not the names: ANUNCIO500 pays 50. The costs are charged from a
    // balance of zero, so these operations do not ask whether the player can pay.
    for (Case c :
         {Case{&game::Dinheiro::DINHEIROPOW, 35000}, Case{&game::Dinheiro::VIAGEMpraia, 3500},
          Case{&game::Dinheiro::VIAGEMloja, 3400}, Case{&game::Dinheiro::VIAGEMposto, 3200},
          Case{&game::Dinheiro::lojadesom, -1200}, Case{&game::Dinheiro::oficina, -1500},
          Case{&game::Dinheiro::ANUNCIO500, 50}, Case{&game::Dinheiro::ONIBUSQUEBRADO, 300},
          Case{&game::Dinheiro::VIAGEM4900, 4900}, Case{&game::Dinheiro::AGUA1, -2},
          Case{&game::Dinheiro::GASOLINA, -125}, Case{&game::Dinheiro::CAPA50, -50},
          Case{&game::Dinheiro::CELULAR, -400}, Case{&game::Dinheiro::PEDAGIO130, -130}}) {
        // Reset for each case, so the balance afterwards is exactly the change. No frame is
        // needed, as the operations act at once.
        DataGame::Result = 0;
        (dinheiro->*c.op)();
        EXPECT_EQ(DataGame::Result, c.change);
    }
}

TEST_F(Money, TheMoneyKeysWorkOnlyWithTheDevelopmentSettingOn) {
    struct Case {
        const char* settings;
        float afterE, afterT;
    };
    // A missing setting counts as off. With it on, E adds 10000 and T takes 1000000, which gives
    // 10000 - 1000000 = -990000.
    for (Case c : {Case{R"({})", 0, 0}, Case{R"({"development": {"moneyKeys": false}})", 0, 0},
                   Case{R"({"development": {"moneyKeys": true}})", 10000, -990000}}) {
        engine::GameSettingsTable table;
        std::vector<std::string> errors;
        table.Merge(c.settings, "test", errors);
        ASSERT_TRUE(errors.empty()) << c.settings;
        engine::GameSettings::Install(world, std::move(table));
        DataGame::Result = 0;
        // This frame stores the zero balance, the value the settings still hold right after E is
        // pressed.
        world.Step(0.02f);
        engine::Input::TapKey("e");
        world.Step(0.02f);
        EXPECT_EQ(DataGame::Result, c.afterE) << c.settings;
        // Within a frame the balance is saved before the keys are read, so the stored value runs
        // one frame behind.
        EXPECT_EQ(StoredSettings::GetFloat("Dinheiro"), 0.0f)
            << "a key's change is saved the next frame";
        engine::Input::TapKey("t");
        // The first step acts on the key and the second saves the result.
        world.Step(0.02f);
        world.Step(0.02f);
        EXPECT_EQ(DataGame::Result, c.afterT) << c.settings;
        EXPECT_EQ(StoredSettings::GetFloat("Dinheiro"), c.afterT);
    }
}

TEST_F(State, TheNameIsShownAndStored) {
    engine::SceneObject& o = world.CreateObject("name");
    auto& field = o.AddComponent<engine::InputField>();
    auto& shown = o.AddComponent<engine::Text>();
    auto& screen = o.AddComponent<game::nomedoplayer>();
    screen.DIGITADORDETEXTO = field;
    screen.MOSTRARNOME = shown;
    // Text left in the label shows that the first frame really overwrites it, even with no name
    // stored.
    shown.SetText("left over");
    world.Step(0.02f);
    EXPECT_EQ(shown.text, "") << "first run: no stored name";
    field.SetText("Zé Motorista");
    screen.salvar();
    EXPECT_EQ(shown.text, "Zé Motorista");
    EXPECT_EQ(StoredSettings::GetString("nomedoplayer"), "Zé Motorista");
    // An empty name is stored as an empty value; the key is not removed.
    field.SetText("");
    screen.salvar();
    EXPECT_EQ(shown.text, "");
    EXPECT_TRUE(StoredSettings::HasKey("nomedoplayer"));
    EXPECT_EQ(StoredSettings::GetString("nomedoplayer"), "");
}

TEST_F(State, TheQualityButtonsPickFixedLevels) {
    auto& g = world.CreateObject("g").AddComponent<game::graficos2>();
    // The buttons count from one and the levels from zero, so Graficos6 picks level 5.
    g.Graficos6();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 5);
    g.Graficos1();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    g.Graficos4();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
}

TEST_F(State, TheQualityButtonOfTheLevelInUseIsMarked) {
    auto& mark = world.CreateObject("mark").AddComponent<game::QualityMark>();
    auto& g = mark.gameObject().AddComponent<game::graficos2>();
    std::vector<engine::Text*> labels;
    for (int n = 0; n < 6; ++n) {
        labels.push_back(
            &world.CreateObject("gfx" + std::to_string(n)).AddComponent<engine::Text>());
        // Position in this list is the quality level, so the labels must be added in level order.
        mark.labels.push_back(*labels.back());
    }
    // The second press matters too: label 5 has to go back to the plain colour when label 1 is
    // marked.
    for (auto [press, level] :
         {std::pair{&game::graficos2::Graficos6, 5}, std::pair{&game::graficos2::Graficos2, 1}}) {
        (g.*press)();
        world.Step(0.02f);
        for (int n = 0; n < 6; ++n)
            EXPECT_EQ(labels[n]->color, n == level ? mark.markColour : mark.plainColour) << n;
    }
}

}  // namespace
