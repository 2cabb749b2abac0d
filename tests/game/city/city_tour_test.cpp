// A player's tour of the city's services, through their zones and buttons: the workshop's
// counters, the fuel station, the dealership's pick, the jet ski from purchase to the water, the
// house and the clothes, the truck, egg and tow jobs, the trailer, the motorcycle and the menu.
// Each step checks what the player would see or pay, and no step may log an error line.

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "engine/vehicles/car_controller.hpp"
#include "engine/vehicles/motorcycle_controller.hpp"
#include "game/state/DataGame.hpp"
#include "game/stores/SelectionCar.hpp"
#include "game/stores/escolhercarro.hpp"
#include "tests/game/city/city_fixture.hpp"
#include "tools/citygen/city.hpp"

namespace city_test {
namespace {

using engine::Vec3;

// Drives the city the way a player does: a test lets the scene settle for a second, brings a car,
// the motorcycle or the walker into a zone, presses buttons by object name, and then reads the
// outcome from the shown objects, the balance and the stored settings. Money() is a reference to
// the static balance, so a test can both check it and set it to make something affordable. Steps
// within a test depend on the ones before them: the zone must be reached before its buttons are
// pressed, and expected balances add up from kStartMoney. Each test closes by requiring an empty
// error log.
class CityTour : public CityFixture {
  protected:
    float& Money() { return game::DataGame::Result; }
};

// One visit runs through three counters of the workshop in turn, so the expected balance
// accumulates: 1200 for the sound, then 900 more for the wheels. Every page is left before the
// next is opened.
TEST_F(CityTour, TheWorkshopFitsSoundWheelsAndPaintAndTheStationSellsFuel) {
    Seconds(1);
    GetIn("car0");
    auto& body = Get<engine::Rigidbody>("car0");
    DriveTo("car0", "workshop-zone", 270);
    Press("car0-ws-enter");
    EXPECT_TRUE(body.isKinematic()) << "the car is held still in the workshop";
    EXPECT_FALSE(Get<engine::Button>("car0-exit").enabled()) << "no getting out in the bay";
    Press("car0-ws-sound");
    EXPECT_TRUE(Shown("car0-som"));
    EXPECT_TRUE(Shown("workshop-cam-sound"));
    // The sound page replaces car0-rig with its own camera. The check after leaving the page makes
    // sure the swap is undone, since the rest of the visit needs the normal view.
    EXPECT_FALSE(Shown("car0-rig"));
    Press("car0-som-next");
    EXPECT_EQ(Get<engine::Text>("car0-som-model").text, "1");
    Press("car0-som-buy");
    EXPECT_EQ(Money(), kStartMoney - 1200);
    // One press of next selects model 1, and the bought model appears as the object with the same
    // number.
    EXPECT_TRUE(Shown("car0-sound-box1"));
    Press("car0-som-leave");
    EXPECT_TRUE(Shown("car0-oficina"));
    EXPECT_TRUE(Shown("car0-rig"));
    Press("car0-ws-wheels");
    Press("car0-rodas-next");
    Press("car0-rodas-buy");
    EXPECT_EQ(Money(), kStartMoney - 1200 - 900);
    EXPECT_TRUE(Shown("car0-wheel-fl-s1"));
    Press("car0-caps-on");
    EXPECT_TRUE(Shown("car0-wheel-fl-cap0"));
    Press("car0-rodas-leave");
    Press("car0-ws-paint");
    EXPECT_TRUE(Shown("car0-paint"));
    Press("car0-paint1");
    // The button's number is not the paint's number: paint1 applies Paint(3). The material is
    // compared by name, so a change to the palette's order has to be matched here.
    EXPECT_EQ(Get<engine::MeshRenderer>("car0-body").sharedMaterial->name(),
              citygen::mat::Paint(3));
    Press("car0-paint-leave");
    Press("car0-ws-leave");
    EXPECT_FALSE(body.isKinematic());

    // The fuel station fills a car that stands at the pumps and charges for it.
    auto& car = Get<engine::CarController>("car0");
    car.fuel = 20;
    // Read afresh instead of worked out from kStartMoney, so the fuel check does not depend on
    // what the caps and the paint cost.
    const float before = Money();
    DriveTo("car0", "fuel-zone");
    Seconds(3);
    // Three seconds at 2 litres a second give at least 6 litres, from 20 to about 26, so 24 leaves
    // some slack. The charge is about 30 by then, against the 20 demanded; the car has not left
    // yet, so the payment for the free tank is not part of it.
    EXPECT_GT(car.fuel, 24.0f);
    EXPECT_LT(Money(), before - 20) << "10 a second while filling";
    EXPECT_TRUE(Shown("fuel-info"));
    DriveTo("car0", "place-home");
    EXPECT_FALSE(Shown("fuel-info"));
    EXPECT_EQ(Errors(), "");
}

TEST_F(CityTour, OneStopAtThePumpsFillsAndChargesOnce) {
    // The station fills 2 litres a second and charges 10 a second of filling, then 5 a litre of
    // free tank at the departure: a stop from 20 of 62 litres costs 5 x 42 = 210 however long it
    // lasts. A car met through two of its colliders was filled twice a step and paid about 386.
    // First the car standing parked at the station's own spot (where the tow drops it), then
    // driven there by the player.
    Seconds(1);
    auto& car = Get<engine::CarController>("car0");
    // The parked case has to come first, because GetIn in the second pass leaves the player in the
    // car. Both passes use the same car, which is why fuel, balance and arrival time are set again
    // in each.
    for (bool driven : {false, true}) {
        SCOPED_TRACE(driven ? "driven" : "parked");
        if (driven) GetIn("car0");
        car.fuel = 20;
        const float before = Money();
        // Taken before the car is placed, so that filling during any steps of the placing is
        // counted too. The stay is measured on the game clock, not assumed to be exactly three
        // seconds.
        const double arrived = engine::Time::timeAsDouble();
        const engine::Transform& spot = Object("place-fuel").transform();
        Place("car0", spot.position(), spot.eulerAngles().y);
        Seconds(3);
        const double stayed = engine::Time::timeAsDouble() - arrived;
        const float litres = car.fuel - 20;
        // The tolerance is two fixed steps of 0.02 s at 2 litres a second, 0.08 litre. Filling
        // twice a step would give about 12 litres instead of 6 and fail clearly.
        EXPECT_NEAR(litres, 2 * stayed, 2 * 2 * 0.02) << "2 litres a second, to a step or two";
        const engine::Transform& home = Object("place-car-home").transform();
        Place("car0", home.position(), home.eulerAngles().y);
        Seconds(0.5f);
        // A three second stop shows why the total is constant: 10 x 3 = 30 while filling, then 62
        // - 26 = 36 litres free at 5 each = 180, together 210. Each further second adds 10 to the
        // first part and takes 2 x 5 = 10 from the second.
        EXPECT_NEAR(before - Money(), 5 * (62 - 20), 0.05) << "charged once, for one car";
        // Half a second has passed since the car was moved away; filling that went on would have
        // added about a litre.
        EXPECT_NEAR(car.fuel - 20, litres, 0.01) << "nothing more after leaving";
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(CityTour, TheDealershipPicksACarAndTheJetSkiGoesToTheWaterAndBack) {
    Seconds(1);
    WalkTo("showroom-zone");
    ASSERT_TRUE(Shown("dealer-screen"));
    EXPECT_TRUE(Shown("dealer-cam"));
    // A vehicle that costs more than the player has: the notice, and no change.
    Press("dealer-next");
    EXPECT_FALSE(Shown("dealer-start1")) << "vehicle 2 is not owned";
    Press("dealer-buy1");
    Press("dealer-confirm1-yes");
    EXPECT_TRUE(Shown("dealer-nomoney1"));
    EXPECT_EQ(Money(), kStartMoney);
    Press("dealer-nomoney1-ok");
    Press("dealer-next");
    EXPECT_TRUE(Shown("dealer-model2"));
    // Two presses of next lead from the first vehicle to number 2. This is an ASSERT because the
    // whole jet ski part below needs the pickup to be picked.
    ASSERT_TRUE(Shown("dealer-start2")) << "the stored pickup is owned";
    Press("dealer-start2");
    // The choice is held in two statics of different classes, and both must name the same vehicle.
    EXPECT_EQ(game::SelectionCar::carroatual, 2);
    EXPECT_EQ(game::escolhercarro::indentificador, 2);
    EXPECT_TRUE(Shown("car2"));
    EXPECT_FALSE(Shown("car0"));
    EXPECT_FALSE(Shown("dealer-screen")) << "picking closes the screen";

    // The jet ski: bought at the beach shop, hitched behind the picked car, put on the water.
    Money() = 20000;
    GetIn("car2");
    DriveTo("car2", "jet-buy-point");
    Press("jet-buy");
    // The jet ski costs 15000, so the 20000 set above leaves 5000.
    EXPECT_EQ(Money(), 5000);
    Seconds(0.5f);
    // Buying retires the buying point and brings up the hitching point in its place; the half
    // second gives the scene time to make that change.
    EXPECT_FALSE(Shown("jet-buy-point"));
    EXPECT_TRUE(Shown("jet-hitch-point"));
    Press("jet-hitch");
    // Hitching shows the trailer and the ski that belong to the car and hides the shop's own
    // trailer, so only one trailer is to be seen.
    EXPECT_TRUE(Shown("car2-jet-trailer"));
    EXPECT_TRUE(Shown("car2-jet"));
    EXPECT_FALSE(Shown("jet-shop-trailer"));
    DriveTo("car2", "jet-launch-point", 180);
    Press("jet-launch");
    EXPECT_TRUE(Shown("jetski"));
    // While the player rides the jet ski, the car's view and buttons must be off; leaving the
    // water brings the view back.
    EXPECT_FALSE(Shown("car2-rig"));
    EXPECT_FALSE(Shown("car2-canvas"));
    Seconds(2);
    // In two seconds of free fall under ordinary gravity a body drops almost 20 m, so staying
    // above -1.5 means the water carries it.
    EXPECT_GT(Object("jetski").transform().position().y, -1.5f) << "it floats";
    Press("jet-leave");
    EXPECT_FALSE(Shown("jetski"));
    EXPECT_TRUE(Shown("car2-rig"));
    // This flag is stored as a float, so it has to be read with GetFloat.
    EXPECT_EQ(engine::StoredSettings::GetFloat("jetbool"), 1.0f);
    EXPECT_EQ(Errors(), "");
}

// Covers two ways a car becomes the current one without a visit to the dealership: by being the
// car driven at the start, and by being restored from the stored settings.
TEST_F(CityTour, TheJetSkiHitchesBehindTheCarDrivenAndTheNextRunBringsThatCarOut) {
    Seconds(1);
    Money() = 20000;
    GetIn("car0");  // no visit to the dealership
    DriveTo("car0", "jet-buy-point");
    Press("jet-buy");
    Seconds(0.5f);
    Press("jet-hitch");
    EXPECT_TRUE(Shown("car0-jet-trailer"));
    EXPECT_TRUE(Shown("car0-jet"));
    EXPECT_EQ(game::SelectionCar::carroatual, 0);

    // The player last drove the stored pickup; a new run starts with it at home.
    engine::StoredSettings::SetInt("carroatual", 2);
    engine::StoredSettings::SetInt("indentificador", 2);
    // Statics outlive a scene load. Clearing them after the settings are written and before the
    // city is loaded imitates a new start of the program, so the values checked below must come
    // from the stored settings.
    game::SelectionCar::ResetStatics();
    game::escolhercarro::ResetStatics();
    ASSERT_TRUE(world.LoadSceneNow("city"));
    Seconds(0.5f);
    EXPECT_EQ(game::SelectionCar::carroatual, 2);
    EXPECT_EQ(game::escolhercarro::indentificador, 2);
    EXPECT_TRUE(Shown("car2"));
    EXPECT_FALSE(Shown("car0"));
    const Vec3 home = Object("place-car-home").transform().position();
    // Half a metre leaves room for the car to settle on its wheels after it is put at home.
    EXPECT_LT(engine::math::Distance(Object("car2").transform().position(), home), 0.5f);
    EXPECT_EQ(Errors(), "");
}

// The same purchase is tried twice, first with too little money and then with 60000, so the
// refusal and the success are both seen at one counter.
TEST_F(CityTour, TheHouseAndTheClothesAreBoughtOnFoot) {
    Seconds(1);
    WalkTo("house-buy-zone");
    Press("house-buy");
    EXPECT_TRUE(Shown("house-nomoney")) << "the house costs more than the player has";
    Press("house-nomoney-ok");
    Money() = 60000;
    WalkTo("house-buy-zone");
    Press("house-buy");
    EXPECT_EQ(engine::StoredSettings::GetInt("casa0"), 1);
    EXPECT_EQ(Money(), 60000) << "the price is a threshold, nothing is charged";
    // The house changes from for sale to owned shortly after the purchase, not within the press
    // itself.
    Seconds(0.2f);
    EXPECT_TRUE(Shown("house-entry"));
    EXPECT_FALSE(Shown("house-buy-point"));

    WalkTo("clothes-zone");
    ASSERT_TRUE(Shown("clothes-screen"));
    Press("clothes-shirt-next");
    Press("clothes-shorts-next");
    Press("clothes-pay");
    // Shirt and shorts are paid together, 500 for both, and one step of next on each is stored as
    // 1.
    EXPECT_EQ(Money(), 60000 - 500);
    EXPECT_EQ(engine::StoredSettings::GetInt("camisaperson"), 1);
    EXPECT_EQ(engine::StoredSettings::GetInt("shortperson"), 1);
    EXPECT_FALSE(Shown("clothes-screen"));
    EXPECT_EQ(Errors(), "");
}

// The three jobs share one running balance: 2500 for the box, 2 x 400 for the eggs and 2500 for
// the tow, which makes 5800 above the start.
TEST_F(CityTour, TheTruckEggAndTowJobsPayAndTheTrailerHitches) {
    Seconds(1);
    // The pickup carries these jobs: the player takes it out at the dealership.
    WalkTo("showroom-zone");
    Press("dealer-next");
    Press("dealer-next");
    Press("dealer-start2");
    GetIn("car2");
    // Every job begins with a drive back to the board, because the previous one ended somewhere
    // else in the city.
    auto job = [&](const std::string& offer) {
        DriveTo("car2", "job-board-zone");
        Press(offer);
    };
    job("job-box");
    EXPECT_TRUE(Shown("car2-body-box"));
    EXPECT_TRUE(Shown("car2-load-box"));
    // The load takes the place of the pickup's sound equipment, which must return once the box is
    // delivered.
    EXPECT_FALSE(Shown("car2-sound"));
    // The destination is found through the GPS target object, not by a fixed place. The same id
    // then serves both egg stops, so the test follows the target wherever the job has set it.
    DriveTo("car2", citygen::ids::kGpsTarget);
    Press("delivery-truck-done");
    EXPECT_EQ(Money(), kStartMoney + 2500);
    EXPECT_FALSE(Shown("car2-load-box"));
    EXPECT_TRUE(Shown("car2-sound"));

    job("job-eggs");
    EXPECT_TRUE(Shown("car2-eggs"));
    DriveTo("car2", citygen::ids::kGpsTarget);
    // Next carries on with another delivery and stop ends the round, so this run makes exactly two
    // deliveries at 400 each.
    Press("delivery-eggs-next");
    DriveTo("car2", citygen::ids::kGpsTarget);
    Press("delivery-eggs-stop");
    EXPECT_EQ(Money(), kStartMoney + 2500 + 2 * 400);
    EXPECT_FALSE(Shown("car2-eggs"));

    job("job-tow");
    EXPECT_TRUE(Shown("tow-pickup"));
    DriveTo("car2", "tow-pickup");
    Press("tow-load");
    EXPECT_TRUE(Shown("hud-towing"));
    // Any of the three broken-down cars may be the one loaded, so the test counts those shown and
    // asks for exactly one.
    int loaded = 0;
    for (int n = 0; n < 3; ++n)
        loaded += Shown("car2-towed" + std::to_string(n));
    EXPECT_EQ(loaded, 1) << "the broken-down car is on the pickup";
    DriveTo("car2", "tow-dropoff");
    Press("tow-deliver");
    EXPECT_EQ(Money(), kStartMoney + 2500 + 800 + 2500);
    Seconds(4);
    EXPECT_FALSE(Shown("hud-towing"));

    // The trailer: hitched where it stands, it follows the car.
    DriveTo("car2", "trailer-zone", 180);
    Press("car2-trailer-hitch");
    EXPECT_TRUE(Shown("trailer-joint2"));
    // Noted before the throttle is pressed. The pedal stays down until the matching pointer-up, so
    // the car pulls for the full three seconds and the trailer must be dragged more than 3 m by
    // its joint.
    const Vec3 trailer = Object("trailer").transform().position();
    engine::SendPointerDown(Object("car2-throttle"), {});
    Seconds(3);
    engine::SendPointerUp(Object("car2-throttle"), {});
    EXPECT_GT(engine::math::Distance(Object("trailer").transform().position(), trailer), 3.0f);
    Press("car2-trailer-unhitch");
    EXPECT_FALSE(Shown("trailer-joint2"));
    EXPECT_EQ(Errors(), "");
}

TEST_F(CityTour, TheMotorcycleStartsRidesAndItsWorkshopCharges) {
    Seconds(1);
    GetIn("moto");
    auto& bike = Get<engine::MotorcycleController>("moto");
    EXPECT_FALSE(bike.controlEnabled) << "the engine is off";
    Press("moto-engine-button");
    // The engine does not start at once: control is given only after a short delay, so riding
    // before this wait would move nothing.
    Seconds(0.6f);
    EXPECT_TRUE(Shown("moto-audio1"));
    EXPECT_TRUE(bike.controlEnabled);
    const Vec3 start = Object("moto").transform().position();
    engine::SendPointerDown(Object("moto-throttle"), {});
    Seconds(2);
    engine::SendPointerUp(Object("moto-throttle"), {});
    EXPECT_GT(engine::math::Distance(Object("moto").transform().position(), start), 5.0f);
    Press("moto-camera");
    EXPECT_TRUE(Shown("moto-cam-low"));

    DriveTo("moto", "motoshop-zone");
    ASSERT_TRUE(Shown("motoshop-prompt"));
    Press("motoshop-enter");
    // The 350 is taken on entering the workshop, before any part is chosen.
    EXPECT_EQ(Money(), kStartMoney - 350);
    EXPECT_TRUE(Shown("motoshop-screen"));
    EXPECT_TRUE(Shown("motoshop-cam"));
    EXPECT_FALSE(Shown("moto-canvas"));
    Press("motoshop-tail-next");
    EXPECT_TRUE(Shown("moto-tail1"));
    EXPECT_FALSE(Shown("moto-tail0"));
    Press("motoshop-save");
    // The tail is already changed on the motorcycle by next; save is what writes the choice to the
    // stored settings.
    EXPECT_EQ(engine::StoredSettings::GetInt("motoRabeta"), 1);
    Press("motoshop-leave");
    EXPECT_TRUE(Shown("moto-canvas"));
    EXPECT_TRUE(Shown("moto-rig"));
    Press("moto-tow-button");
    Press("moto-tow-home");
    // The tow home costs 250 on top of the workshop's 350, so 600 is gone in all.
    EXPECT_EQ(Money(), kStartMoney - 350 - 250);
    EXPECT_EQ(Errors(), "");
}

TEST_F(CityTour, TheMenuButtonAsksBeforeGoingToTheMenuAndPlayComesBack) {
    Seconds(1);
    Press("hud-menu");
    // The helper goes on stepping the world while it is paused, so the menu can open and react
    // although game time stands still.
    Seconds(0.2f);
    EXPECT_TRUE(world.paused()) << "the Menu button opens the pause menu";
    Press("options-leave");
    Press("options-leave-no");
    Seconds(0.2f);
    EXPECT_EQ(world.scenes().active.name, "city") << "leaving is asked first";
    Press("options-leave");
    Press("options-leave-yes");
    Seconds(0.2f);
    EXPECT_EQ(world.scenes().active.name, "menu");
    EXPECT_FALSE(world.paused()) << "the menu does not start paused";
    Seconds(1);
    Press("menu-play");
    Seconds(1);
    EXPECT_EQ(world.scenes().active.name, "city");
    // The game state must survive the way to the menu and back without a second copy appearing
    // beside it, and the balance must be unchanged.
    EXPECT_EQ(world.CountActiveWithTag("DATA"), 1) << "one game state";
    EXPECT_EQ(game::DataGame::Result, kStartMoney);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace city_test
