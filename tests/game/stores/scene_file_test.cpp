// The stores as a scene file gives them: fields and operations bound by the game's own names.

#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/scene_file.hpp"
#include "game/stores/Sistemacomprarcasa.hpp"
#include "tests/game/stores/store_fixture.hpp"

namespace store_test {
namespace {

// A scene is written as JSON text, loaded, and played through two buttons whose targets and
// operations are given by name. AddObjects builds two strings in step, the objects and the
// references to them, which the scene text then joins with the fields of the dealer and the house.
// The checks read the loaded components to see that the references reached the right list entries.
class StoreScene : public StoreFixture {};

// `count` objects "<id>1" ... as scene objects, and the list of their references.
void AddObjects(std::string& objects, std::string& list, const std::string& id, int count) {
    // Ids count from 1 and list positions from 0, so start25 lands at index 24. Every object ends
    // with a comma, which is valid because more objects follow in the scene, whereas the reference
    // list has commas between entries only.
    for (int n = 1; n <= count; ++n) {
        objects += R"({"id": ")" + id + std::to_string(n) + R"(", "active": false},)";
        list += (n > 1 ? ", " : "") + ("\"#" + id + std::to_string(n) + "\"");
    }
}

TEST_F(StoreScene, ButtonsBoundByNameBuyTheLastVehicleAndTheHouse) {
    std::string objects, starts, buys;
    AddObjects(objects, starts, "start", 25);
    AddObjects(objects, buys, "buy", 25);
    std::string prices;
    for (int n = 1; n <= 25; ++n)
        prices += (n > 1 ? ", " : "") + std::to_string(n * 100);
    const std::string scene = R"({"objects": [)" + objects + R"(
        {"id": "dealer", "components": [{"type": "SelectionCar", "fields": {
          "BotaoComeçar": [)" +
                              starts + R"(], "BotoesComprar": [)" + buys + R"(],
          "ValorCarros": [)" + prices +
                              R"(], "QuantidadeVeiculos": 24}}]},
        {"id": "buy-last", "components": [{"type": "Button", "fields": {"onClick": [
          {"target": "#dealer/SelectionCar", "op": "ComprarVeiculo25"}]}}]},
        {"id": "house", "components": [{"type": "Sistemacomprarcasa", "fields": {
          "cubocomprarcasa": ["#house-buy-point"], "cubosentrarcasa": ["#house-entry"],
          "valores": [1000], "casas": [0]}}]},
        {"id": "house-buy-point"}, {"id": "house-entry", "active": false},
        {"id": "buy-house", "components": [{"type": "Button", "fields": {"onClick": [
          {"target": "#house/Sistemacomprarcasa", "op": "compracasa0"}]}}]}]})";
    engine::LogCapture log;  // the dealer's screen objects are left out of this scene
    ASSERT_TRUE(engine::LoadSceneText(world(), scene));
    world().Step(0.02f);
    // Vehicle n costs n * 100, so this is exactly the price of the 25th.
    DataGame::Result = 2500;
    auto click = [this](const char* id) {
        return world().Find(id)->GetComponent<engine::Button>()->Click();
    };
    // The house must come first: buying the vehicle leaves 2500 - 2500 = 0, below the house's
    // threshold of 1000. The final 0 also shows that the house took nothing.
    EXPECT_TRUE(click("buy-house"));  // reaches the threshold without paying
    EXPECT_TRUE(click("buy-last"));
    world().Step(0.02f);
    EXPECT_EQ(DataGame::Result, 0.0f);
    const auto& dealer = *world().Find("dealer")->GetComponent<game::SelectionCar>();
    EXPECT_EQ(dealer.BotaoComeçar[24]->name(), "start25");
    // The scene file made this object inactive, so being shown is the result of the purchase.
    EXPECT_TRUE(Shown(dealer.BotaoComeçar[24]));
    const auto& house = *world().Find("house")->GetComponent<game::Sistemacomprarcasa>();
    EXPECT_FALSE(Shown(house.cubocomprarcasa[0]));
    EXPECT_TRUE(Shown(house.cubosentrarcasa[0]));
}

}  // namespace
}  // namespace store_test
