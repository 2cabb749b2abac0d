// The workshop's counters (their cameras for the chosen car) and the car held still inside.

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/workshop/entraresairoficina.hpp"
#include "game/workshop/oficinafuncional.hpp"
#include "tests/game/workshop/workshop_fixture.hpp"

namespace workshop_test {
namespace {

using game::escolhercarro;
using game::oficinafuncional;

// Builds the counters with one button to open and one to leave each shop. Both camera lists hold
// four entries, for cars 0 to 3, and start hidden, so a camera that shows in a test was switched
// on by a click.
class Counters : public WorkshopFixture {
  protected:
    void SetUp() override {
        WorkshopFixture::SetUp();
        oficinafuncional& c = Add<oficinafuncional>("workshop");
        counters = &c;
        c.oficinamecanica = Button("mechanic");
        c.oficinapintura = Button("paint shop");
        c.lojadesom = Button("sound shop");
        c.sairsom = Button("leave sound shop");
        c.sairmecanica = Button("leave mechanic");
        c.sairpintura = Button("leave paint shop");
        c.cameraVDR = Object("driving camera");
        c.camerasom = Objects("sound camera ", 4, false);
        c.camerapintura = Objects("paint camera ", 4, false);
    }
    // The chosen car is a static value that outlives a single workshop object, so each test
    // chooses its car before the first click. The frames give the components a chance to react to
    // the change.
    void Choose(int car) {
        escolhercarro::indentificador = car;
        Frames();
    }
    oficinafuncional* counters = nullptr;
};

TEST_F(Counters, EachCounterShowsTheChosenCarsCameraAndLeavingGivesTheDrivingViewBack) {
    struct Case {
        const char* open;
        const char* leave;
        bool soundCameras;
    };
    const Case cases[] = {{"sound shop", "leave sound shop", true},
                          {"paint shop", "leave paint shop", false},
                          {"mechanic", "leave mechanic", false}};  // the paint cameras
    for (int car = 0; car < 4; ++car) {
        for (Case c : cases) {
            SCOPED_TRACE(std::string(c.open) + ", car " + std::to_string(car));
            Choose(car);
            // The mechanic has no list of its own and shares the paint cameras, so only the sound
            // shop swaps the two lists.
            ObjectList& cameras = c.soundCameras ? counters->camerasom : counters->camerapintura;
            ObjectList& others = c.soundCameras ? counters->camerapintura : counters->camerasom;
            EXPECT_TRUE(world().Find(c.open)->GetComponent<engine::Button>()->Click());
            EXPECT_FALSE(Shown(counters->cameraVDR));
            EXPECT_EQ(ShownEntries(cameras), OnlyEntry(4, car));
            EXPECT_EQ(ShownEntries(others), "0000");
            EXPECT_TRUE(world().Find(c.leave)->GetComponent<engine::Button>()->Click());
            EXPECT_TRUE(Shown(counters->cameraVDR));
            EXPECT_EQ(ShownEntries(cameras), "0000") << "car 3's camera goes off too";
        }
    }
}

TEST_F(Counters, ChoosingAnotherCarWhileACounterIsOpenChangesOnlyTheNextOpening) {
    Choose(1);
    EXPECT_TRUE(counters->lojadesom->Click());
    // Car 1's camera must stay on here although car 2 is now chosen. Leaving then has to switch
    // off the camera that was opened, not the one at the current number; otherwise the last check
    // would read 0110 instead of 0010.
    Choose(2);
    EXPECT_EQ(ShownEntries(counters->camerasom), "0100");
    EXPECT_TRUE(counters->sairsom->Click());
    EXPECT_TRUE(counters->lojadesom->Click());
    EXPECT_EQ(ShownEntries(counters->camerasom), "0010");
}

TEST_F(Counters, ACarWithoutACounterCameraKeepsTheDrivingView) {
    // Number 4 is one past the end of the four cameras. The driving view must stay on in that
    // case, or the player would be left without a camera.
    Choose(4);
    engine::LogCapture log;
    EXPECT_TRUE(counters->oficinapintura->Click());
    EXPECT_TRUE(Shown(counters->cameraVDR));
    EXPECT_EQ(ShownEntries(counters->camerapintura), "0000");
    EXPECT_EQ(log.CountContaining("no counter camera for car 4"), 1);

    // A fifth entry makes the same number valid. No new choice is made in between, so the click
    // itself has to look at the list as it is now.
    counters->camerapintura.push_back(Object("paint camera 4", false));
    EXPECT_TRUE(counters->oficinapintura->Click());
    EXPECT_FALSE(Shown(counters->cameraVDR));
    EXPECT_EQ(ShownEntries(counters->camerapintura), "00001");
}

class HeldCar : public WorkshopFixture {};

TEST_F(HeldCar, EnteringTheWorkshopHoldsTheCarStillAndLeavingLetsItFall) {
    SceneObject& car = world().CreateObject("car");
    car.transform().SetPosition(engine::Vec3(0, 10, 0));
    car.AddComponent<engine::BoxCollider>();
    auto& body = car.AddComponent<engine::Rigidbody>();
    auto& workshop = Add<game::entraresairoficina>("workshop");
    // The body starts out dynamic with no ground below it, so only the workshop's hold can keep it
    // at height 10 during the first 25 frames.
    workshop.carro = body;

    Press(workshop, "entraroficina");
    Frames(25);
    EXPECT_TRUE(body.isKinematic());
    // Compared exactly, because a kinematic body is not moved by gravity at all, not even
    // slightly.
    EXPECT_EQ(car.transform().position().y, 10.0f);

    Press(workshop, "sairoficina");
    Frames(25);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_LT(car.transform().position().y, 9.0f);
}

}  // namespace
}  // namespace workshop_test
