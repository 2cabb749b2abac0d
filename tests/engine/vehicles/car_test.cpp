// The car: acceleration and top speed as tuned, braking, reverse, steering, fuel kept within the
// tank, the dashboard readout. Real physics on a flat plane, fixed steps.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "engine/vehicles/car_dashboard.hpp"
#include "tests/engine/vehicles/vehicle_fixture.hpp"

namespace vehicles_test {
namespace {

using namespace engine;

class CarTest : public VehicleTest {
  protected:
    void SetUp() override {
        MakeGround();
        car = TestCar::Make(Vec3(0, 0.1f, -800));
        Seconds(1);  // settles on its springs
    }
    CarController& c() { return *car.controller; }
    float Z() const { return car.root->transform().position().z; }
    TestCar car;
};

TEST_F(CarTest, FullThrottleMeetsTheTunedAccelerationAndTopSpeed) {
    EXPECT_LT(c().speed(), 0.5f);
    c().throttleInput = 1;
    float reached100 = -1;
    for (int i = 1; i <= 500; ++i) {
        Steps(1);
        if (reached100 < 0 && c().speed() >= 100) reached100 = i * World::kFixedDeltaTime;
    }
    // Promised in docs/vehicles.md: 0-100 km/h in about 7 s, 115-135 km/h after 10 s.
    EXPECT_GT(reached100, 6.0f);
    EXPECT_LT(reached100, 8.0f);
    EXPECT_GT(c().speed(), 115);
    EXPECT_LT(c().speed(), 135);
    EXPECT_GE(c().gear(), 3);
    // Straight ahead, on its wheels.
    EXPECT_NEAR(car.root->transform().position().x, 0, 0.2f);
    EXPECT_GT(car.root->transform().up().y, 0.99f);

    Seconds(20);  // the governor holds the top speed
    EXPECT_GT(c().speed(), 180);
    EXPECT_LE(c().speed(), c().topSpeed + 1);
}

TEST_F(CarTest, BrakingFrom100StopsInARoadCarsDistanceAndStaysStopped) {
    c().throttleInput = 1;
    while (c().speed() < 100)
        Steps(1);
    c().throttleInput = 0;
    c().brakeInput = 1;
    const float from = Z();
    int steps = 0;
    while (c().speed() > 0.5f && steps < 1000) {
        Steps(1);
        ++steps;
    }
    EXPECT_GT(Z() - from, 30);  // about 38 m: the tyres' grip, no locking
    EXPECT_LT(Z() - from, 50);
    EXPECT_GT(car.root->transform().up().y, 0.99f);
    // Let go of every pedal: a stopped car stays where it is.
    c().brakeInput = 0;
    const float stoppedAt = Z();
    Seconds(3);
    EXPECT_NEAR(Z(), stoppedAt, 0.3f);
    EXPECT_LT(c().speed(), 0.5f);
}

TEST_F(CarTest, HoldingTheBrakeAtAStandstillBacksUpAndTheThrottleStopsIt) {
    c().brakeInput = 1;
    Seconds(3);
    EXPECT_EQ(c().gear(), -1);
    EXPECT_LT(c().forwardSpeed(), -15);
    EXPECT_GE(c().speed(), 15);  // the speed readout never goes negative
    EXPECT_LE(c().speed(), c().reverseTopSpeed + 1);
    c().brakeInput = 0;
    c().throttleInput = 1;  // brakes first, then drives forward again
    Seconds(4);
    EXPECT_GE(c().gear(), 1);
    EXPECT_GT(c().forwardSpeed(), 10);
}

TEST(CarSteeringTest, TurnsTheCarTowardsTheInputWithoutTippingIt) {
    struct Case {
        float steer;
        float kmh;
    };
    for (Case k : {Case{1, 30}, Case{-1, 30}, Case{1, 100}}) {
        SCOPED_TRACE(testing::Message() << "steer " << k.steer << " at " << k.kmh << " km/h");
        World w;
        MakeGround();
        TestCar t = TestCar::Make(Vec3(0, 0.1f, -800));
        Seconds(1);
        t.controller->throttleInput = 1;
        while (t.controller->speed() < k.kmh)
            Steps(1);
        t.controller->throttleInput = 0.3f;
        t.controller->steerInput = k.steer;
        float lowestUp = 1;
        for (int i = 0; i < 100; ++i) {
            Steps(1);
            lowestUp = std::min(lowestUp, t.root->transform().up().y);
        }
        const float heading = Heading(t.root->transform());
        EXPECT_GT(heading * k.steer, 20);  // turned the way it was steered
        EXPECT_GT(t.root->transform().position().x * k.steer, 2);
        EXPECT_GT(lowestUp, 0.98f);  // on its wheels
    }
}

TEST(CarSteeringTest, AFullTurnAt40CornersOnItsLineWhateverTheThrottle) {
    for (float throttle : {0.0f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "throttle " << throttle);
        World w;
        MakeGround();
        TestCar t = TestCar::Make(Vec3(0, 0.1f, -800));
        Seconds(1);
        t.controller->throttleInput = 1;
        while (t.controller->speed() < 40)
            Steps(1);
        t.controller->throttleInput = throttle;
        t.controller->steerInput = 1;
        float turned = 0, previous = Heading(t.root->transform()), widestSlip = 0;
        for (int i = 0; i < 100; ++i) {
            Steps(1);
            const float heading = Heading(t.root->transform());
            turned += std::remainder(heading - previous, 360.0f);
            previous = heading;
            // The angle between where the car points and where it goes: a spin makes it large.
            const Vec3 v = t.body->velocity();
            const float travel = glm::degrees(std::atan2(v.x, v.z));
            widestSlip = std::max(widestSlip, std::fabs(std::remainder(heading - travel, 360.0f)));
        }
        // About 0.85 g round a curve of some 15 m: a U-turn takes well over 2 s.
        EXPECT_GT(turned, 40);
        EXPECT_LT(turned, 120);
        EXPECT_LT(widestSlip, 10) << "the tail stays behind the nose";
        EXPECT_GT(t.root->transform().up().y, 0.98f);
    }
}

TEST_F(CarTest, OffThePedalsTheEngineSlowsTheCarToRestAndItStaysThere) {
    c().throttleInput = 1;
    while (c().speed() < 40)
        Steps(1);
    c().throttleInput = 0;
    Seconds(2);
    EXPECT_GT(car.wheels[2]->rpm(), 100) << "the engine slows the car; the wheels keep rolling";
    Seconds(5);
    // Promised in docs/vehicles.md: from 40 km/h, about 17 km/h 7 s after letting go.
    EXPECT_LT(c().speed(), 22);
    EXPECT_GT(c().speed(), 12);
    Seconds(6);
    EXPECT_LT(c().speed(), 4) << "a slow car left alone stops instead of creeping";
    Seconds(2);
    const float restedAt = Z();
    Seconds(5);
    EXPECT_NEAR(Z(), restedAt, 0.02f);
    EXPECT_LT(c().speed(), 0.1f);
}

TEST_F(CarTest, TheLockNarrowsWithSpeed) {
    c().steerInput = 1;
    Seconds(0.5f);
    const float outer = car.wheels[0]->steerAngle(), inner = car.wheels[1]->steerAngle();
    EXPECT_GT(inner, outer);  // turning right the right wheel is inner and turns more
    EXPECT_LT(outer, c().maxSteerAngle);
    EXPECT_GT(inner, c().maxSteerAngle);
    c().steerInput = 0;
    c().throttleInput = 1;
    while (c().speed() < 120)
        Steps(1);
    c().steerInput = 1;
    Seconds(0.5f);
    EXPECT_LT(car.wheels[1]->steerAngle(), outer / 3);
}

TEST_F(CarTest, FuelFallsWithLoad) {
    const float start = c().fuel;
    Seconds(10);  // idling
    const float idle = start - c().fuel;
    EXPECT_GT(idle, 0);
    c().throttleInput = 1;
    Seconds(10);
    const float pulling = start - idle - c().fuel;
    EXPECT_GT(pulling, 5 * idle);
    // Litres per hour as tuned: idling, and at most the full-load rate.
    EXPECT_NEAR(idle, c().idleFuelRate * 10 / 3600, 1e-3f);
    EXPECT_LT(pulling, c().fullLoadFuelRate * 10 / 3600);
}

// Adds fuel from its trigger as fast as a station with a broken pump could.
class GushingPump : public Behaviour {
  public:
    float litresPerSecond = 40;
    void OnTriggerStay(Collider& other) override {
        if (auto* car = other.GetComponentInParent<CarController>())
            car->fuel += litresPerSecond * World::kFixedDeltaTime;
    }
};

TEST_F(CarTest, AStationFillingFasterThanTheTankHoldsNeverOverfillsIt) {
    SceneObject& station = MakeBox("station", car.root->transform().position(), Vec3(6, 3, 8));
    station.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& pump = station.AddComponent<GushingPump>();
    c().fuel = 50;
    int filled = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        EXPECT_LE(c().fuel, c().fuelCapacity) << "frame " << i;
        EXPECT_GE(c().fuel, 0) << "frame " << i;
        if (c().fuel == c().fuelCapacity) ++filled;
    }
    EXPECT_GT(filled, 80);  // full from the 16th frame on
    // A smaller tank clamps the same way.
    c().fuelCapacity = 40;
    Steps(1);
    EXPECT_EQ(c().fuel, 40);
    pump.SetEnabled(false);
}

TEST_F(CarTest, AnEmptyTankStopsTheEnginePullingAndFuelNeverGoesNegative) {
    c().fuel = 0.002f;
    c().throttleInput = 1;
    Seconds(3);
    EXPECT_EQ(c().fuel, 0);
    EXPECT_TRUE(c().outOfFuel());
    const float speed = c().speed();
    Seconds(3);
    EXPECT_LE(c().speed(), speed + 0.1f);  // no more pull: it rolls out
    c().fuel = -5;                         // bad data from elsewhere is brought back into the tank
    Steps(1);
    EXPECT_EQ(c().fuel, 0);
    c().fuel = 20;  // refilled: it pulls again
    Seconds(2);
    EXPECT_GT(c().speed(), speed + 10);
}

TEST_F(CarTest, WithConsumptionOffFuelIsLeftAsTheGameSetsIt) {
    c().consumeFuel = false;
    c().fuel = 80;  // above the capacity, on purpose
    c().throttleInput = 1;
    Seconds(3);
    EXPECT_EQ(c().fuel, 80);
    EXPECT_GT(c().speed(), 30);
}

TEST_F(CarTest, TheDashboardShowsTheControllersSpeedEveryFrame) {
    SceneObject& panel = world.CreateObject("dashboard");
    auto& dash = panel.AddComponent<CarDashboard>();
    auto& speedText = panel.AddComponent<Text>();
    dash.car.Reset(&c());
    dash.speedText.Reset(&speedText);
    c().throttleInput = 1;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        ASSERT_FLOAT_EQ(dash.speed, c().speed()) << "frame " << i;
    }
    EXPECT_GT(dash.speed, 40);
    EXPECT_EQ(dash.gear, c().gear());
    EXPECT_FLOAT_EQ(dash.fuel, c().fuel);
    EXPECT_EQ(speedText.text, std::to_string(std::lround(dash.speed)) + " km/h");

    // A dashboard whose car is gone keeps its last reading and says so once.
    LogCapture log;
    world.Destroy(*car.root);
    Steps(1);  // gone at the end of this frame
    const float last = dash.speed;
    Steps(3);
    EXPECT_EQ(dash.speed, last);
    EXPECT_EQ(log.CountContaining("car"), 1);
}

TEST_F(CarTest, KeyboardInputAddsToThePedals) {
    c().keyboardInput = true;
    Input::SetKey(Key::W, true);
    Seconds(2);
    Input::SetKey(Key::W, false);
    EXPECT_GT(c().speed(), 20);
    EXPECT_EQ(c().throttleInput, 0);  // the written input is the game's, left as it was
    c().keyboardInput = false;
    Input::SetKey(Key::S, true);  // not read any more
    c().throttleInput = 1;
    Seconds(1);
    Input::SetKey(Key::S, false);
    EXPECT_GT(c().forwardSpeed(), 25);
}

TEST_F(CarTest, OffTheDriversSeatTheCarIgnoresItsInputsAndStaysParked) {
    SceneObject& seat = world.CreateObject("driving side");
    c().driverObject.Reset(&seat);
    c().keyboardInput = true;
    seat.SetActive(false);  // the player is on foot, walking with the same keys
    c().throttleInput = 1;
    Input::SetKey(Key::W, true);
    Seconds(2);
    EXPECT_LT(c().speed(), 0.5f);
    EXPECT_FALSE(c().isDriven());
    seat.SetActive(true);  // at the wheel
    Seconds(2);
    Input::SetKey(Key::W, false);
    EXPECT_GT(c().speed(), 20);
}

int PlayingOn(const SceneObject& o) {
    std::vector<AudioSource*> sources;
    o.GetComponents(sources);
    int playing = 0;
    for (AudioSource* s : sources)
        playing += s->isPlaying() ? 1 : 0;
    return playing;
}

TEST_F(CarTest, TheEngineHumsWhileItRunsAndTheHornSoundsWhileHeld) {
    auto hum = std::make_shared<AudioClip>();
    hum->sound = GeneratedSound::EngineHum;
    auto horn = std::make_shared<AudioClip>();
    horn->sound = GeneratedSound::Horn;
    SceneObject& engineBay = world.CreateObject("engine", car.root);
    auto& engine = engineBay.AddComponent<AudioSource>();
    engine.clip = AssetRef<AudioClip>(hum);
    SceneObject& hornObject = world.CreateObject("horn", car.root);
    auto& hornSource = hornObject.AddComponent<AudioSource>();
    hornSource.clip = AssetRef<AudioClip>(horn);
    hornSource.loop = true;
    c().engineSound.Reset(&engine);
    c().hornSound.Reset(&hornSource);

    Steps(1);
    EXPECT_GE(PlayingOn(engineBay), 1);  // idling
    EXPECT_EQ(PlayingOn(hornObject), 0);
    c().hornInput = true;
    Steps(1);
    EXPECT_TRUE(hornSource.isPlaying());
    c().hornInput = false;
    Steps(1);
    EXPECT_FALSE(hornSource.isPlaying());

    c().StopEngine();
    Steps(1);
    EXPECT_EQ(PlayingOn(engineBay), 0);
    c().StartEngine();
    c().fuel = 0;  // a dry tank stalls it
    Steps(1);
    EXPECT_EQ(PlayingOn(engineBay), 0);
}

}  // namespace
}  // namespace vehicles_test
