// What the city tells the player: the fuel station's true rates, where a picked car waits (a
// notice and a mark on the minimap), the motorcycle's and the jet ski's speed, and the minimap
// following the jet ski out to sea.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "game/state/DataGame.hpp"
#include "tests/game/city/city_fixture.hpp"
#include "tools/citygen/city.hpp"

namespace city_test {
namespace {

using engine::Vec3;

// A case-sensitive substring match, so a test pins just the words that matter. Callers stream the
// full text, because the bool alone would not show what the panel said.
bool Says(const engine::Text& t, const std::string& part) {
    return t.text.find(part) != std::string::npos;
}

TEST_F(CityFixture, TheFuelPanelSaysItsLitresAndMoneyAsTheyAre) {
    Seconds(1);
    GetIn("car0");
    DriveTo("car0", "fuel-zone");
    ASSERT_TRUE(Shown("fuel-info"));
    const engine::Text& info = Get<engine::Text>("fuel-info-text");
    // The three figures have to agree: 2 litres per second at 5 per litre is 10 per second. A new
    // rate or price changes two of these lines together.
    EXPECT_TRUE(Says(info, "2 litros por segundo")) << info.text;
    EXPECT_TRUE(Says(info, "10 por segundo")) << info.text;
    EXPECT_TRUE(Says(info, "5 por litro")) << info.text;
}

TEST_F(CityFixture, APickedCarSaysWhereItWaitsAndShowsOnTheMinimap) {
    Seconds(1);
    EXPECT_TRUE(Shown("car0-map-icon")) << "the car at home is on the minimap";
    EXPECT_EQ(Object("car0-map-icon").layer(), citygen::layer::kMapIcon);
    WalkTo("showroom-zone");
    // Two steps take the chooser from vehicle 0 to vehicle 2. Buttons count from 0 and the stored
    // keys from 1, so dealer-start2 goes with Carro3, which SetUp stores as owned.
    Press("dealer-next");
    Press("dealer-next");
    ASSERT_TRUE(Shown("dealer-start2")) << "the stored pickup is owned";
    Press("dealer-start2");
    ASSERT_TRUE(Shown("hud-notice"));
    EXPECT_EQ(Get<engine::Text>("hud-notice-text").text,
              "Seu Picape espera em frente à concessionária");
    EXPECT_TRUE(Shown("car2-map-icon"));
    Seconds(6);
    EXPECT_FALSE(Shown("hud-notice")) << "a passing notice";
    EXPECT_EQ(Errors(), "");
}

TEST_F(CityFixture, TheMotorcycleShowsItsSpeed) {
    Seconds(1);
    GetIn("moto");
    Press("moto-engine-button");
    Seconds(0.6f);
    engine::SendPointerDown(Object("moto-throttle"), {});
    Seconds(2);
    // Copied while the throttle is still down, so both checks judge the speed under way. The
    // second check is needed because an empty text would also differ from "0 km/h".
    const std::string shown = Get<engine::Text>("moto-speed").text;
    EXPECT_NE(shown, "0 km/h");
    EXPECT_NE(shown.find(" km/h"), std::string::npos);
    engine::SendPointerUp(Object("moto-throttle"), {});
}

TEST_F(CityFixture, TheMinimapFollowsTheJetSkiOutToSea) {
    Seconds(1);
    // Written after the city has loaded its stored state, which would otherwise leave the player
    // with the 5000 of kStartMoney.
    game::DataGame::Result = 20000;
    GetIn("car0");
    DriveTo("car0", "jet-buy-point");
    Press("jet-buy");
    Seconds(0.5f);
    Press("jet-hitch");
    DriveTo("car0", "jet-launch-point", 180);
    Press("jet-launch");
    ASSERT_TRUE(Shown("jetski"));
    engine::SceneObject& marker = Object(citygen::ids::kMarker);
    EXPECT_EQ(marker.parent(), &Object("jetski")) << "the player is on the jet ski now";
    // Out to sea, fast: the minimap camera goes along.
    engine::SendPointerDown(Object("jet-throttle"), {});
    Seconds(6);
    engine::SendPointerUp(Object("jet-throttle"), {});
    const Vec3 ski = Object("jetski").transform().position();
    const Vec3 map = Object("minimap").transform().position();
    // Heights are zeroed on both sides, so the 2 m limit applies across the ground alone: a map at
    // (11, 50, 30) and a ski at (10, 0, 30) count as 1 m apart.
    EXPECT_LT(engine::math::Distance(Vec3(ski.x, 0, ski.z), Vec3(map.x, 0, map.z)), 2.0f);
    EXPECT_NE(Get<engine::Text>("jetski-speed").text, "0 km/h");
    Press("jet-leave");
    EXPECT_EQ(marker.parent(), &Object("car0-driver")) << "back on the car";
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace city_test
