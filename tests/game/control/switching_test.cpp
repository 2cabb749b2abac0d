// Getting into and out of vehicles: the switch and the player marker, the enter panel, the exit
// button's speed rule and the no-exit zones, with real colliders and fixed steps.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/character/character_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/vehicles/car_dashboard.hpp"
#include "engine/vehicles/motorcycle_controller.hpp"
#include "game/control/Descerdamoto.hpp"
#include "game/control/ENTRARCAR.hpp"
#include "game/control/bloquearsairdocarro.hpp"
#include "game/control/descerdocarro.hpp"
#include "game/control/entraresaircarro.hpp"
#include "tests/game/control/scene_kit.hpp"

namespace game_test {
namespace {

using engine::Button;
using engine::Quat;
using engine::SceneObject;
namespace math = engine::math;

// A drivable car as the scenes wire it: a kinematic body with a solid "Player" box on a child,
// the entry zone with its enter panel, the exit point beside the driver's door, the driving-side
// object and camera below the car, and the driving controls holding the exit button.
struct Vehicle {
    // The pointers do not own anything, as the world creates the objects. The driving side,
    // camera, entry zone and exit point are children of this root and move with it, while the
    // controls and the enter panel stand apart from it.
    SceneObject* root = nullptr;
    SceneObject* drivingSide = nullptr;
    SceneObject* camera = nullptr;
    SceneObject* entryZone = nullptr;
    SceneObject* exitPoint = nullptr;
    SceneObject* controls = nullptr;
    SceneObject* enterPanel = nullptr;
    Button* exitButton = nullptr;
    Button* enterButton = nullptr;
    game::entraresaircarro* sw = nullptr;
};

// Shared scene for the switch tests: a ground, a walking character inside an "on foot" group, and
// a marker that starts without a parent. Vehicles are added by the tests, since some need two of
// them and some need one that wakes up late.
class Switching : public ::testing::Test {
  protected:
    void SetUp() override {
        // Centred at -0.5 with a height of 1, so its top is at y = 0, the height at which the
        // vehicles and the character are placed.
        Box("ground", Vec3(0, -0.5f, 0), Vec3(400, 1, 400), Kind::Scenery);
        onFoot = &world.CreateObject("on foot");
        character = &world.CreateObject("character", onFoot);
        character->SetTag("PERSON");
        // Turned by 30 degrees so that a test can tell whether getting out keeps the character's
        // own rotation.
        character->transform().SetRotation(math::AngleAxis(30, math::kUp));
        character->AddComponent<engine::CharacterController>().keyboardInput = false;
        marker = &world.CreateObject("marker");
        // The switch finds the marker by this tag, as the test that removes the tag shows.
        marker->SetTag("cuboplayer");
        marker->transform().SetPosition(Vec3(0.5f, 1.0f, 0));
    }

    // Builds and wires one vehicle. With `active` false its root stays off, so its switch does not
    // run until the test turns the root on.
    Vehicle MakeVehicle(const std::string& name, Vec3 at, bool active = true) {
        Vehicle v;
        v.root = &world.CreateObject(name);
        // Kept off during the wiring, so that no component wakes up before its links are set. The
        // requested state is applied as the last step.
        v.root->SetActive(false);
        v.root->transform().SetPosition(at);
        v.root->AddComponent<engine::Rigidbody>().SetKinematic(true);
        // The collider and the "Player" tag are on a child, while the rigidbody is on the root, so
        // zones meet a collider whose object is not the one carrying the switch.
        Box("body", Vec3(0, 0.75f, 0), Vec3(2, 1.5f, 4), Kind::Scenery, "Player", v.root);
        v.drivingSide = &world.CreateObject("driving side", v.root);
        v.drivingSide->transform().SetLocalPosition(Vec3(-0.4f, 1.1f, 0.2f));
        v.drivingSide->SetActive(false);
        v.camera = &world.CreateObject("camera", v.root);
        v.camera->SetActive(false);
        // Spans x from -3 to -1 in the car's space, next to the body, whose side is at x = -1. A
        // walker can stand in it without being inside the car.
        v.entryZone =
            &Box("entry zone", Vec3(-2, 1, 0), Vec3(2, 2, 3), Kind::Zone, "Untagged", v.root);
        v.exitPoint = &world.CreateObject("exit point", v.root);
        // Lies within the entry zone's footprint, so a character who gets out is standing where it
        // can get in again.
        v.exitPoint->transform().SetLocalPosition(Vec3(-2.5f, 0, 0.5f));

        v.controls = &world.CreateObject(name + " controls");
        v.controls->SetActive(false);
        v.exitButton = &world.CreateObject("exit", v.controls).AddComponent<Button>();
        v.enterPanel = &world.CreateObject(name + " enter panel");
        v.enterPanel->SetActive(false);
        v.enterButton = &world.CreateObject("enter", v.enterPanel).AddComponent<Button>();
        v.entryZone->AddComponent<game::ENTRARCAR>().Canvas1 = v.enterPanel;

        v.sw = &v.root->AddComponent<game::entraresaircarro>();
        v.sw->Player = character;
        v.sw->conjuntodoplayer = onFoot;
        v.sw->Player_carro_moto = v.drivingSide;
        v.sw->botaosaircarro = v.exitButton;
        v.sw->botaoentrarcarro = v.enterButton;
        v.sw->cuboentrarcarro = v.entryZone;
        v.sw->cubosaircarro = v.exitPoint;
        v.sw->cameracarro = v.camera;
        v.sw->canvascarro = v.controls;
        // Last, once all links are set, because this is what wakes the vehicle's components.
        v.root->SetActive(active);
        return v;
    }

    // Walks the character into the car's entry zone and presses the enter button there.
    void GetIn(const Vehicle& v) {
        // The zone's centre is 1 above the ground, so this puts the character at ground height.
        // For a car at x = 10 the centre is (8, 1, 0) and the character goes to (8, 0, 0).
        character->transform().SetPosition(v.entryZone->transform().position() - Vec3(0, 1, 0));
        // The panel opens through a trigger contact, which needs the physics to step after the
        // character was moved.
        Frames(2);
        ASSERT_TRUE(v.enterPanel->activeInHierarchy()) << "the enter panel shows in the zone";
        ASSERT_TRUE(v.enterButton->Click());
    }

    // Every object of the switch in its on-foot (false) or driving (true) activation.
    void ExpectDriving(const Vehicle& v, bool driving) {
        // The on-foot group and the entry zone are on together while walking. The driving side,
        // camera and controls are their exact opposite.
        EXPECT_EQ(onFoot->activeSelf(), !driving);
        EXPECT_EQ(v.drivingSide->activeSelf(), driving);
        EXPECT_EQ(v.camera->activeSelf(), driving);
        EXPECT_EQ(v.controls->activeSelf(), driving);
        EXPECT_EQ(v.entryZone->activeSelf(), !driving);
    }

    engine::World world;
    SceneObject* onFoot = nullptr;
    SceneObject* character = nullptr;
    SceneObject* marker = nullptr;
};

TEST_F(Switching, TheMarkerRidesWithTheCarAndTheCharacterStepsOutAtTheExitPoint) {
    const Vehicle car = MakeVehicle("car", Vec3(10, 0, 0));
    Frames(1);
    EXPECT_EQ(marker->parent(), character) << "the first frame hangs the marker on the character";
    // Hanging the marker on the character must not move it in the world, so its local offset is
    // worked out from where it stood.
    EXPECT_TRUE(Near(marker->transform().position(), Vec3(0.5f, 1.0f, 0)));
    const Vec3 markerOnFoot = marker->transform().localPosition();

    GetIn(car);
    ExpectDriving(car, true);
    EXPECT_EQ(marker->parent(), car.drivingSide);
    const Quat characterRotation = character->transform().rotation();
    // Measured against the car's root, so that the same point can be worked out again after the
    // car has moved and turned.
    const Vec3 markerInCar =
        car.root->transform().InverseTransformPoint(marker->transform().position());

    // Moves and turns the car. With a turn of 90 degrees, a marker that kept just its distance
    // along the world axes would end up in the wrong place.
    car.root->transform().SetPositionAndRotation(Vec3(60, 0, 25), math::AngleAxis(90, math::kUp));
    Frames(3);
    EXPECT_TRUE(
        Near(marker->transform().position(), car.root->transform().TransformPoint(markerInCar)))
        << "the marker keeps the offset it had in the car when the player got in";

    ASSERT_TRUE(car.exitButton->Click());
    ExpectDriving(car, false);
    EXPECT_EQ(character->transform().position(), car.exitPoint->transform().position());
    // The car has turned by 90 degrees, but getting out sets just the character's position and
    // leaves its rotation alone.
    EXPECT_EQ(character->transform().rotation(), characterRotation);
    EXPECT_EQ(marker->parent(), character);
    EXPECT_TRUE(Near(marker->transform().localPosition(), markerOnFoot))
        << "the marker is back beside the character, not where the car has taken it";

    // Lets the walking controller run for 0.2 s, so that one which still held an older position
    // and moved the character back there would be noticed.
    Frames(10);
    EXPECT_TRUE(
        Near(character->transform().position(), car.exitPoint->transform().position(), 1e-3f))
        << "the walking character starts where it was put";

    car.sw->sair_carro();  // calling it twice sets the same state
    ExpectDriving(car, false);
    EXPECT_EQ(marker->parent(), character);
    EXPECT_TRUE(Near(marker->transform().localPosition(), markerOnFoot));
}

TEST_F(Switching, WithoutAMarkerInTheSceneTheSwitchStillRunsSilently) {
    // Done before the vehicle exists, so its switch never sees a tagged marker.
    marker->SetTag("Untagged");
    const Vehicle car = MakeVehicle("car", Vec3(10, 0, 0));
    // Started before the first frame, so it covers the search for the marker as well as both
    // switches.
    engine::LogCapture log;
    Frames(1);
    car.sw->entrar_carro();
    ExpectDriving(car, true);
    car.sw->sair_carro();
    ExpectDriving(car, false);
    EXPECT_EQ(marker->parent(), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Switching, AVehicleThatWakesUpWhileThePlayerDrivesLeavesTheMarkerInTheCar) {
    const Vehicle car = MakeVehicle("car", Vec3(10, 0, 0));
    const Vehicle later = MakeVehicle("later", Vec3(-10, 0, 0), false);
    Frames(1);
    GetIn(car);
    // The new vehicle's first frame would normally hang the marker on the character, as in the
    // test above. While the player drives another car, it must leave the marker where it is.
    later.root->SetActive(true);  // bought or chosen while driving
    Frames(1);
    EXPECT_EQ(marker->parent(), car.drivingSide);

    car.sw->sair_carro();
    // Called directly, without walking to the zone, since only the marker's new parent matters
    // here.
    later.sw->entrar_carro();
    EXPECT_EQ(marker->parent(), later.drivingSide) << "and it follows into the new vehicle";
}

TEST_F(Switching, TheEnterPanelShowsWhileTheWalkerIsInTheZoneAndHidesWithTheZone) {
    const Vehicle car = MakeVehicle("car", Vec3(10, 0, 0));
    const auto* panel = car.entryZone->GetComponent<game::ENTRARCAR>();
    Frames(1);
    // Carries the tag of a vehicle's body, so entering the zone shows that the panel looks at the
    // tag and not at just any collider.
    SceneObject& other = Box("vehicle", Vec3(20, 0.5f, 20), Vec3(1), Kind::Mover, "Player");
    Glide(other, car.entryZone->transform().position(), 5);
    EXPECT_FALSE(car.enterPanel->activeSelf()) << "only \"PERSON\" opens it";
    // Takes the box out again, so that the walker is alone in the zone for what follows.
    Glide(other, Vec3(20, 0.5f, 20), 5);

    GetIn(car);  // the entry zone goes off with the walker inside
    // No frame has passed since the click, so the panel is hidden as the zone goes off, not by a
    // later update.
    EXPECT_FALSE(car.enterPanel->activeSelf()) << "hidden at once";
    // Switching the zone off does not count as the walker leaving, so the flag stays set. The next
    // steps depend on this.
    EXPECT_TRUE(panel->ToDentro);

    character->transform().SetPosition(Vec3(-30, 0, 0));
    car.entryZone->SetActive(true);
    Frames(1);
    EXPECT_TRUE(car.enterPanel->activeSelf())
        << "the flag was kept: the panel shows in the zone's first frame, walker or not";

    onFoot->SetActive(true);
    // Puts the walker really inside before it leaves, so that the zone has a contact that can end
    // and clear the flag.
    character->transform().SetPosition(car.entryZone->transform().position() - Vec3(0, 1, 0));
    Frames(2);
    Glide(*character, Vec3(-30, 0, 0), 4);
    EXPECT_FALSE(panel->ToDentro);
    EXPECT_FALSE(car.enterPanel->activeSelf());
}

TEST(ExitButton, ShowsOnlyWhileTheCarIsAlmostStopped) {
    engine::World world;
    SceneObject& button = world.CreateObject("exit");
    auto& dashboard = world.CreateObject("dashboard").AddComponent<engine::CarDashboard>();
    dashboard.SetEnabled(false);  // no car behind it: the test sets the readout
    auto& rule = world.CreateObject("car").AddComponent<game::descerdocarro>();
    rule.botaosair = button;
    rule.velocimetro = dashboard;
    struct Case {
        float kmh;
        bool shown;
    };
    // The limit itself still shows the button: 4.0 does, 4.01 does not. The rows alternate, so the
    // button is also brought back after being hidden, which works because the rule sits on the car
    // and not on the button.
    for (Case c : {Case{0, true}, Case{4.01f, false}, Case{4.0f, true}, Case{60, false},
                   Case{3.99f, true}}) {
        dashboard.speed = c.kmh;
        world.Step(0.02f);
        EXPECT_EQ(button.activeSelf(), c.shown) << c.kmh << " km/h";
    }
}

TEST(ExitButton, ShowsOnlyWhileTheMotorcycleIsAlmostStopped) {
    engine::World world;
    SceneObject& button = world.CreateObject("exit");
    SceneObject& bike = world.CreateObject("bike");
    auto& body = bike.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    bike.AddComponent<engine::BoxCollider>().SetSize(Vec3(0.6f, 1.1f, 2.0f));
    auto& moto = bike.AddComponent<engine::MotorcycleController>();
    moto.keyboardInput = false;
    // With no drag and no gravity, the velocity set below reaches the speed value unchanged. The
    // test needs this, because its two closest speeds differ by a single float step.
    moto.airDrag = 0;
    auto& rule = bike.AddComponent<game::Descerdamoto>();
    rule.velocimetro = moto;
    rule.botaosair = button;

    // The body speed whose speed value (m/s x 2.7) is exactly 2.0, and the next float above it.
    float atTwo = 2.0f / 2.7f;
    // The division may round to either side. The first loop climbs until the product reaches 2.0
    // and the second steps back while it is above, which leaves a speed that does not exceed the
    // limit.
    while (atTwo * 2.7f < 2.0f)
        atTwo = std::nextafter(atTwo, 1.0f);
    while (atTwo * 2.7f > 2.0f)
        atTwo = std::nextafter(atTwo, 0.0f);
    const float aboveTwo = std::nextafter(atTwo, 1.0f);
    struct Case {
        float ms;
        bool shown;
    };
    engine::LogCapture log;  // the bike has no wheels to drive
    for (Case c : {Case{atTwo, true}, Case{aboveTwo, false}, Case{0, true}, Case{20, false}}) {
        // Set anew for each row. At 20 m/s the speed value is 20 x 2.7 = 54, far above the limit
        // of 2.0.
        body.SetVelocity(Vec3(c.ms, 0, 0));
        world.Step(0.02f);
        // Checks the test's own input first: the controller's speed value must fall on the
        // intended side of 2.0, or the check of the button would mean nothing.
        ASSERT_EQ(moto.speedValue() <= 2.0f, c.shown) << "speed value " << moto.speedValue();
        EXPECT_EQ(button.activeSelf(), c.shown) << "speed value " << moto.speedValue();
    }
}

// Two overlapping no-exit zones along x: A from 0 to 10, B from 6 to 16.
class NoExitZones : public Switching {
  protected:
    // The car starts at x = -10, clear of both zones, and the player gets in by a direct call,
    // which turns on the controls holding the exit button.
    void SetUp() override {
        Switching::SetUp();
        car = MakeVehicle("car", Vec3(-10, 0, 40));
        zoneA = &Box("zone A", Vec3(5, 1, 40), Vec3(10, 4, 10), Kind::Zone);
        zoneB = &Box("zone B", Vec3(11, 1, 40), Vec3(10, 4, 10), Kind::Zone);
        zoneA->AddComponent<game::bloquearsairdocarro>();
        zoneB->AddComponent<game::bloquearsairdocarro>();
        Frames(1);
        car.sw->entrar_carro();
    }
    bool Responsive() const { return car.exitButton->IsClickable(); }

    Vehicle car;
    SceneObject* zoneA = nullptr;
    SceneObject* zoneB = nullptr;
};

TEST_F(NoExitZones, LeavingEitherOfTwoOverlappingZonesMakesTheButtonRespondAgain) {
    // The body is 2 wide, so at x = 3 it covers 2 to 4, inside A and short of B, which begins at
    // 6.
    Glide(*car.root, Vec3(3, 0, 40), 10);  // into A
    EXPECT_FALSE(Responsive());
    EXPECT_TRUE(car.exitButton->gameObject().activeInHierarchy()) << "still shown";
    EXPECT_FALSE(car.exitButton->Click());
    EXPECT_EQ(onFoot->activeSelf(), false) << "the click did nothing";
    // The zone has found the vehicle's switch by itself, although the test never set this field.
    EXPECT_EQ(zoneA->GetComponent<game::bloquearsairdocarro>()->scriptsair, car.sw);

    // The body now covers 7 to 9, inside both zones.
    Glide(*car.root, Vec3(8, 0, 40), 10);  // into A and B
    EXPECT_FALSE(Responsive());
    // The body covers 13 to 15, past A's end at 10 and still within B. Leaving A alone is enough
    // to free the button, although B has not been left.
    Glide(*car.root, Vec3(14, 0, 40), 10);  // out of A, still in B
    EXPECT_TRUE(Responsive()) << "the zone counts nothing";
    EXPECT_TRUE(car.exitButton->Click());
    EXPECT_TRUE(onFoot->activeSelf());
}

TEST_F(NoExitZones, TheWalkingCharacterChangesNothing) {
    Glide(*car.root, Vec3(3, 0, 40), 10);
    ASSERT_FALSE(Responsive());
    SceneObject& walker =
        Box("walker", Vec3(5, 1, 60), Vec3(0.6f, 1.8f, 0.6f), Kind::Mover, "PERSON");
    // Walks into A beside the parked car and out again. At x = 5 the walker reaches no further
    // than 5.3, so it stays out of B.
    Glide(walker, Vec3(5, 1, 42), 10);
    Glide(walker, Vec3(5, 1, 60), 10);
    EXPECT_FALSE(Responsive()) << "a \"PERSON\" leaving does not unblock";

    // The path is slanted but skips A: the eighth frame is at (9.8, 45.6), still in front of the
    // zones, and the ninth at (10.4, 43.8), already past A's end. So B is the zone being tested.
    Glide(walker, Vec3(11, 1, 42), 10);  // into B, which has seen no vehicle yet
    EXPECT_EQ(zoneB->GetComponent<game::bloquearsairdocarro>()->scriptsair, nullptr);
    EXPECT_FALSE(Responsive());
}

TEST_F(NoExitZones, SwitchingTheZoneOffMakesTheButtonRespond) {
    Glide(*car.root, Vec3(3, 0, 40), 10);
    ASSERT_FALSE(Responsive());
    // The car is still inside and no frame follows, so the block must be lifted by the switching
    // off itself and not by the car leaving.
    zoneA->SetActive(false);
    EXPECT_TRUE(Responsive());
}

}  // namespace
}  // namespace game_test
