// The fixed payments of the city as a player meets them: the toll booths charge the car the
// player drives each time it passes, in both directions of both avenues, and say so; the kiosk,
// the station's shop and the workshop take their fixed prices (money may go below zero); the
// taxi fares pay once at their stop; the broken-down bus pays for help; the quick advert asks for
// an interstitial and pays 50.

#include <gtest/gtest.h>

#include "engine/ads/local_ads_sdk.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/text.hpp"
#include "game/gps/GPS.hpp"
#include "game/state/DataGame.hpp"
#include "tests/game/city/city_fixture.hpp"
#include "tools/citygen/city.hpp"

namespace city_test {
namespace {

class Payments : public CityFixture {
  protected:
    float& Money() { return game::DataGame::Result; }
};

TEST_F(Payments, EachTollBoothChargesTheDrivenCarEachPassAndSaysSo) {
    Seconds(1);
    GetIn("car0");
    const char* booths[] = {"toll-north-pay0", "toll-north-pay1", "toll-east-pay0",
                            "toll-east-pay1"};
    for (const char* booth : booths) {
        SCOPED_TRACE(booth);
        const float before = Money();
        const engine::Transform& at = Object(booth).transform();
        DriveTo("car0", booth, at.eulerAngles().y);
        EXPECT_EQ(Money(), before - 130);
        EXPECT_TRUE(Shown("hud-toll"));
        EXPECT_EQ(Get<engine::Text>("hud-toll-text").text, "Pedágio da avenida: -130");
        DriveTo("car0", "place-car-home");
        DriveTo("car0", booth, at.eulerAngles().y);
        EXPECT_EQ(Money(), before - 260) << "every pass pays";
        DriveTo("car0", "place-car-home");
    }
    Seconds(4.5f);
    EXPECT_FALSE(Shown("hud-toll")) << "the notice goes after a few seconds";

    // On foot, and a parked car, pay nothing: only the vehicle the player drives is "Player".
    Press("car0-exit");
    const float before = Money();
    WalkTo("toll-north-pay0");
    DriveTo("car1", "toll-east-pay0");
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(Errors(), "");
}

TEST_F(Payments, CountersTakeTheirFixedPricesEvenBelowZero) {
    Seconds(1);
    Money() = 30;
    WalkTo("kiosk-zone");
    ASSERT_TRUE(Shown("kiosk-panel"));
    Press("kiosk-water");
    EXPECT_EQ(Money(), 28);
    Press("kiosk-cover");
    EXPECT_EQ(Money(), -22) << "fixed costs do not look at the balance";
    Press("kiosk-phone");
    EXPECT_EQ(Money(), -422);
    Press("kiosk-close");
    EXPECT_FALSE(Shown("kiosk-panel"));

    WalkTo("fuel-shop-counter-zone");
    EXPECT_FALSE(Shown("fuel-can"));
    Press("fuel-shop-can");
    EXPECT_EQ(Money(), -547);
    EXPECT_TRUE(Shown("fuel-can")) << "the can waits at the door";
    WalkTo("kiosk-zone");
    EXPECT_FALSE(Shown("fuel-shop-counter-panel"));

    Money() = 5000;
    GetIn("car0");
    DriveTo("car0", "workshop-zone", 270);
    Press("car0-ws-enter");
    Press("car0-ws-service");
    EXPECT_EQ(Money(), 3500);
    Press("car0-ws-tuning");
    EXPECT_EQ(Money(), 2300);
    EXPECT_EQ(Errors(), "");
}

TEST_F(Payments, ATaxiFarePaysOnceAtItsStopAndTheGpsShowsTheWay) {
    Seconds(1);
    GetIn("car0");
    DriveTo("car0", "taxi-zone");
    ASSERT_TRUE(Shown("taxi-panel"));
    Press("taxi-beach");
    EXPECT_FALSE(Shown("taxi-panel")) << "choosing a fare closes the stand's panel";
    EXPECT_TRUE(Shown("taxi-beach-stop"));
    auto& gps = Get<game::GPS>(citygen::ids::kGps);
    EXPECT_TRUE(gps.GpsAtivado());
    EXPECT_GE(gps.Rota().size(), 2u);

    const float before = Money();
    DriveTo("car0", "taxi-beach-stop", 90);
    ASSERT_TRUE(Shown("taxi-beach-stop-panel"));
    Press("taxi-beach-stop-pay");
    EXPECT_EQ(Money(), before + 3500);
    EXPECT_FALSE(Shown("taxi-beach-stop")) << "the stop goes once the fare is paid";
    EXPECT_FALSE(Shown("taxi-beach-stop-panel"));
    DriveTo("car0", "place-car-home");
    DriveTo("car0", "taxi-beach-stop", 90);
    EXPECT_EQ(Money(), before + 3500) << "no second fare without a second passenger";

    // "Agora não" closes the stand until the car comes back.
    DriveTo("car0", "taxi-zone");
    ASSERT_TRUE(Shown("taxi-panel"));
    Press("taxi-later");
    EXPECT_FALSE(Shown("taxi-panel"));
    EXPECT_EQ(Errors(), "");
}

TEST_F(Payments, TheBusDriverPaysForHelpOnceAndTheQuickAdvertPaysFifty) {
    Seconds(1);
    const float before = Money();
    WalkTo("bus-zone");
    ASSERT_TRUE(Shown("bus-panel"));
    Press("bus-help");
    EXPECT_EQ(Money(), before + 300);
    EXPECT_FALSE(Shown("bus")) << "the bus is on its way";
    EXPECT_FALSE(Shown("bus-panel"));

    Seconds(1);  // the interstitial loads
    Press("hud-advert");
    EXPECT_EQ(Money(), before + 350);
    ASSERT_TRUE(engine::ads::Local()->fullScreen()) << "the advert is shown";
    EXPECT_EQ(engine::ads::Local()->fullScreen()->format, engine::ads::AdFormat::Interstitial);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace city_test
