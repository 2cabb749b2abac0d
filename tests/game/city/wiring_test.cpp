// The parts of the city that the other tours do not reach: the chooser's five cars (the SUV and
// the saloon brought out by name), the car camera's views with the driver's head hidden in the
// driver's eye, the boot and the radio, the jet ski's cameras and metallic finish and putting it
// away with the jobs gate kept closed, the free wheel catalogue of the last two cars, the yard's
// cargo trailer, and the jet-ski trailer on the beach.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/slider.hpp"
#include "engine/vehicles/car_camera.hpp"
#include "game/state/DataGame.hpp"
#include "game/stores/escolhercarro.hpp"
#include "tests/game/city/city_fixture.hpp"
#include "tools/citygen/city.hpp"

namespace city_test {
namespace {

using engine::Vec3;

class Wiring : public CityFixture {
  protected:
    float& Money() { return game::DataGame::Result; }
    // Buys dealership vehicle `index` (0-based) and plays with it.
    void BuyAndStart(int index) {
        const std::string n = std::to_string(index);
        Money() = 100000;
        WalkTo("place-home");  // a pick closes the screen until the player comes in again
        WalkTo("showroom-zone");
        for (int i = 0; i < 25 && !Shown("dealer-car" + n); ++i)
            Press("dealer-next");
        Press("dealer-buy" + n);
        Press("dealer-confirm" + n + "-yes");
        Press("dealer-start" + n);
    }
};

TEST_F(Wiring, TheSuvAndTheSaloonComeOutByNameAndDrive) {
    Seconds(1);
    struct Case {
        int vehicle, car;
    };
    for (const Case c : {Case{3, 3}, Case{4, 4}, Case{8, 3}}) {
        SCOPED_TRACE("vehicle " + std::to_string(c.vehicle + 1));
        BuyAndStart(c.vehicle);
        EXPECT_EQ(game::escolhercarro::indentificador, c.car);
        for (int k = 0; k < citygen::kCars; ++k)
            EXPECT_EQ(Shown(citygen::CarId(k)), k == c.car) << citygen::CarId(k);
        Seconds(1.5f);  // the pick's interstitial is loaded again before the next pick
    }
    GetIn("car3");
    EXPECT_TRUE(Shown("car3-canvas"));
    EXPECT_TRUE(Shown("car3-driver"));
    EXPECT_EQ(Errors(), "");
}

TEST_F(Wiring, TheCameraButtonCyclesTheViewsAndTheDriversHeadHidesInTheDriversEye) {
    Seconds(1);
    GetIn("car0");
    auto& camera = Get<engine::CarCamera>("car0-cam-chase");
    engine::Transform& head = Object("car0-driver-head").transform();
    const Vec3 size = head.localScale();
    const engine::CarCameraView views[] = {
        engine::CarCameraView::FarChase, engine::CarCameraView::Hood, engine::CarCameraView::Chase};
    for (const engine::CarCameraView view : views) {
        Press("car0-camera");
        EXPECT_EQ(camera.view, view);
        const bool eye = view == engine::CarCameraView::Hood;
        EXPECT_EQ(camera.cameraprimeirapessoa, eye);
        EXPECT_EQ(head.localScale().x, eye ? 0.001f : size.x);
    }
    // The boot: open, the radio plays out loud; closed again, softly.
    auto& radio = Get<engine::AudioSource>("car0-radio");
    EXPECT_FLOAT_EQ(radio.volume(), 0.15f);
    Press("car0-boot-button");
    EXPECT_FLOAT_EQ(radio.volume(), 0.8f);
    Seconds(3);
    EXPECT_GT(Object("car0-boot").transform().localEulerAngles().x, 60.0f) << "the lid swung up";
    Press("car0-boot-button");
    EXPECT_FLOAT_EQ(radio.volume(), 0.15f);
    EXPECT_EQ(Errors(), "");
}

TEST_F(Wiring, TheJetSkiHasThreeCamerasAFinishAndStaysBehindTheGateWithTheSoundTrailer) {
    Seconds(1);
    Money() = 20000;
    GetIn("car0");
    DriveTo("car0", "jet-buy-point");
    Press("jet-buy");
    Seconds(0.5f);
    // The finish, seen on the customisation screen: every jet ski model shares it.
    Press("jet-custom");
    ASSERT_TRUE(Shown("jet-custom-panel"));
    ASSERT_TRUE(Get<engine::Slider>("jet-metal").UserSetValue(0.9f));
    Seconds(0.1f);
    const engine::Material* material =
        Get<engine::MeshRenderer>("jet-shop-trailer-jet").sharedMaterial.get();
    ASSERT_TRUE(material);
    EXPECT_FLOAT_EQ(material->GetFloat("_Metallic"), 0.9f);
    EXPECT_EQ(Get<engine::MeshRenderer>("jetski-hull").sharedMaterial.get(), material);
    Press("jet-custom-back");
    EXPECT_FALSE(Shown("jet-custom-panel"));

    Press("jet-hitch");
    DriveTo("car0", "jet-launch-point", 180);
    Press("jet-launch");
    ASSERT_TRUE(Shown("jetski-cam"));
    Press("jetski-camera");
    EXPECT_TRUE(Shown("jetski-cam-low"));
    EXPECT_FALSE(Shown("jetski-cam"));
    Press("jetski-camera");
    EXPECT_TRUE(Shown("jetski-cam-high"));
    Press("jetski-camera");
    EXPECT_TRUE(Shown("jetski-cam"));
    Press("jet-leave");

    // With the sound trailer hitched as well, putting the jet ski away keeps the gate closed.
    DriveTo("car0", "sound-trailer-zone");
    Press("car0-paredao-hitch");
    DriveTo("car0", "jet-unhitch-point");
    EXPECT_FALSE(Shown("jet-store"));
    Press("jet-store-keep");
    EXPECT_TRUE(Shown("jet-shop-trailer")) << "the jet ski is back at the shop";
    EXPECT_FALSE(Shown("car0-jet"));
    EXPECT_TRUE(Shown("jobs-gate-closed")) << "the sound trailer still closes the jobs";
    EXPECT_EQ(Errors(), "");
}

TEST_F(Wiring, TheLastTwoCarsTryEveryWheelForFree) {
    Seconds(1);
    BuyAndStart(3);
    GetIn("car3");
    DriveTo("car3", "workshop-zone", 270);
    Press("car3-ws-enter");
    Press("car3-ws-wheels");
    ASSERT_TRUE(Shown("car3-rodas"));
    EXPECT_FALSE(Shown("car3-rodas-buy")) << "nothing to buy in the catalogue";
    const float money = Money();
    for (int m = 1; m <= 13; ++m)
        Press("car3-rodas-next");
    Press("car3-rodas-next");  // the last model is the last
    for (const char* wheel : {"fl", "fr", "rl", "rr"}) {
        EXPECT_TRUE(Shown(std::string("car3-wheel-") + wheel + "-s13")) << wheel;
        EXPECT_FALSE(Shown(std::string("car3-wheel-") + wheel + "-s0")) << wheel;
    }
    EXPECT_EQ(game::DataGame::RodasIndex, 13);
    EXPECT_EQ(Money(), money);
    Press("car3-rodas-leave");
    EXPECT_TRUE(Shown("car3-oficina"));
    EXPECT_EQ(Errors(), "");
}

TEST_F(Wiring, TheYardsBayHitchesACargoTrailerToThePickedCarAndItsButtonLetsItGo) {
    Seconds(1);
    BuyAndStart(1);
    GetIn("car1");
    DriveTo("car1", "cargo-bay-zone", 0);
    ASSERT_TRUE(Shown("cargo-bay-panel"));
    Press("cargo-bay-take");
    EXPECT_FALSE(Shown("cargo-bay-panel"));
    engine::SceneObject* trailer = nullptr;
    engine::SceneObject& car = Object("car1");
    for (int i = 0; i < car.childCount(); ++i)
        if (car.child(i)->name() == "cargo-trailer") trailer = car.child(i);
    ASSERT_NE(trailer, nullptr) << "the copy rides under the car";
    const Vec3 bay = Object("cargo-bay-zone").transform().position();
    EXPECT_LT(trailer->transform().position().z, bay.z - 2.0f) << "behind the car, on the bay";
    ASSERT_TRUE(world.Find("cargo-trailer-release"));
    ASSERT_TRUE(Click("cargo-trailer-release"));
    Seconds(0.1f);
    EXPECT_FALSE(trailer->activeSelf()) << "let go";
    EXPECT_EQ(Errors(), "");
}

TEST_F(Wiring, TheBeachTrailerHitchesToTheCarThatDrivesUpAndLetsGo) {
    Seconds(1);
    GetIn("car0");
    DriveTo("car0", "beach-trailer-zone", 180);
    ASSERT_TRUE(Shown("car0-beach-trailer-panel"));
    Press("car0-beach-trailer-hitch");
    ASSERT_TRUE(Shown("beach-trailer-joint0"));
    EXPECT_EQ(Get<engine::Joint>("beach-trailer-joint0").connectedBody(),
              &Get<engine::Rigidbody>("car0"));
    EXPECT_TRUE(Shown("car0-beach-trailer-unhitch"));
    Press("car0-beach-trailer-unhitch");
    EXPECT_FALSE(Shown("beach-trailer-joint0"));
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace city_test
