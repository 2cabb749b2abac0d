// The fuel station with a real car in a real trigger volume, stepped at the fixed physics step:
// filling, the charge while filling, the departure charge, repeated visits, two stations, and
// colliders that belong to no car.

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "game/jobs/testegasolina.hpp"
#include "game/state/DataGame.hpp"
#include "tests/game/jobs/jobs_fixture.hpp"

namespace jobs_test {
namespace {

using game::DataGame;
using game::testegasolina;

// The volume made at the origin reaches 4 m from its centre along x and z and from 0 to 4 m up, so
// kInside lies within it and kOutside is 36 m past its edge.
const Vec3 kInside(0, 0.05f, 0);
const Vec3 kOutside(0, 0.05f, 40);

// One station on flat ground; cars wait outside until a test drives or puts them in.
class Fuel : public JobsTest {
  protected:
    void SetUp() override {
        JobsTest::SetUp();
        MakeGround();
        station = &MakeStationVolume("posto", Vec3(0)).AddComponent<testegasolina>();
        // Set after the base SetUp, which resets the DataGame statics. The tests measure payments
        // as differences from this 1000.
        DataGame::Result = 1000;
    }

    // Puts the car inside; its first frame there is the contact's start, which fills nothing.
    static void Enter(const TestCar& car, Vec3 at = kInside) {
        car.MoveTo(at);
        // A move alone changes only the transform. The contact with the volume is found during
        // this step, so callers can read the fuel and money right afterwards as the values at the
        // start of the visit.
        Steps(1);
    }
    static void Leave(const TestCar& car, Vec3 to = kOutside) {
        car.MoveTo(to);
        Steps(1);
    }

    testegasolina* station = nullptr;
};

// Steps last 0.02 s, so 800 of them cover 16 seconds and all three phases: 550 paid steps from 50
// to 61 litres, about 50 free ones up to 62, then a full tank. A paid step costs 10 * 0.02 = 0.2,
// and 550 * 0.2 = 110.
TEST_F(Fuel, FromFiftyLitresTheTankFillsAndTenASecondIsChargedUntilItPasses61) {
    TestCar car = TestCar::Make(kOutside, 50);
    Steps(1);
    Enter(car);
    EXPECT_EQ(car.fuel(), 50.0f);
    EXPECT_EQ(DataGame::Result, 1000.0f);
    int charged = 0;
    for (int n = 0; n < 800; ++n) {
        const float money = DataGame::Result;
        const float fuel = car.fuel();
        Steps(1);
        const float paid = money - DataGame::Result;
        // The level after the step decides which price is expected. Rounding in the running sum
        // can move the crossing of 61 by a step, hence the margin of 1 on the count and of 0.3 on
        // the money below.
        if (car.fuel() <= 61.0f) {
            ASSERT_NEAR(paid, 10 * kStep, 1e-4f) << "at " << car.fuel() << " litres";
            ++charged;
        } else {
            ASSERT_EQ(paid, 0.0f) << "at " << car.fuel() << " litres";
        }
        // A litre a second, up to the tank's capacity.
        ASSERT_NEAR(std::min(car.fuel(), 62.0f), std::min(fuel + kStep, 62.0f), 1e-4f);
    }
    EXPECT_NEAR(charged, 550, 1);  // eleven seconds to go from 50 to 61 litres
    EXPECT_NEAR(1000 - DataGame::Result, 110, 0.3f);
}

// Starting at 61.5 keeps the whole visit above the 61 litre limit for paying. Departure costs five
// times capacidade, so a negative value would hand out money: at 62.02 litres, an unclamped 62 -
// 62.02 = -0.02 would credit 0.1.
TEST_F(Fuel, AFullTankIsFilledFreeAndLeavingWithItNeverPaysThePlayer) {
    TestCar car = TestCar::Make(kOutside, 61.5f);
    Steps(1);
    Enter(car);
    Steps(100);  // two seconds: the tank reached its capacity after half a second
    EXPECT_NEAR(car.fuel(), 62, kStep + 1e-4f);
    EXPECT_EQ(DataGame::Result, 1000.0f);
    EXPECT_EQ(station->capacidade, 0.0f) << "free space is never below nothing";
    Leave(car);
    EXPECT_EQ(DataGame::Result, 1000.0f);
    EXPECT_EQ(car.fuel(), 62.0f);
}

TEST_F(Fuel, TwelveLitresFreeAtTheLastContactCostExactly60OnDeparture) {
    station->refillSpeed = 0;  // the tank stays at 50 of 62 litres
    TestCar car = TestCar::Make(kOutside, 50);
    Steps(1);
    Enter(car);
    Steps(10);
    EXPECT_EQ(station->capacidade, 12.0f);
    EXPECT_EQ(station->litros.get(), car.controller);
    // The charge by the second does not depend on refillSpeed, as the rates test shows, so the
    // stay may have cost money although no fuel flowed. Resetting here leaves the departure alone
    // to be measured: 1000 - 5 * 12 = 940.
    DataGame::Result = 1000;
    Leave(car);
    EXPECT_EQ(DataGame::Result, 940.0f);
    EXPECT_EQ(station->capacidade, 0.0f);
    EXPECT_EQ(station->litros.get(), nullptr);
    EXPECT_EQ(station->targetVehicle.get(), nullptr);
}

TEST_F(Fuel, ASecondVisitOfTheSameCarFillsAndChargesExactlyLikeTheFirst) {
    TestCar car = TestCar::Make(kOutside, 50);
    Steps(1);
    struct Visit {
        float fuel, money;
    };
    // Each visit starts from the same fuel and money. The entering step fills nothing and 150 more
    // steps add 3 litres, giving 43. The fuel is read before leaving, since the free space at that
    // moment, 62 - 43 = 19, sets the departure price.
    auto visit = [&] {
        car.controller->fuel = 40;
        DataGame::Result = 1000;
        Enter(car);
        Steps(150);
        const float fuel = car.fuel();
        Leave(car);
        EXPECT_EQ(station->litros.get(), nullptr);
        return Visit{fuel, DataGame::Result};
    };
    const Visit first = visit();
    Steps(20);
    const Visit second = visit();
    EXPECT_NEAR(first.fuel, 43, 1e-3f);
    EXPECT_NEAR(first.money, 1000 - 30 - 5 * (62 - 43), 1e-2f);
    // Compared exactly, not within a tolerance: equal starting values must go through equal
    // arithmetic, so anything the station kept from the first visit would show up here.
    EXPECT_EQ(second.fuel, first.fuel);
    EXPECT_EQ(second.money, first.money);
}

// The stations stand 60 m apart and each volume reaches only 4 m from its centre, so neither car
// can touch the other's station. Different starting levels, 40 and 30 litres, make a mixed-up car
// or capacidade visible.
TEST_F(Fuel, TwoStationsLearnAndForgetTheirCarsEachByItself) {
    testegasolina& other =
        MakeStationVolume("posto 2", Vec3(60, 0, 0)).AddComponent<testegasolina>();
    TestCar a = TestCar::Make(kOutside, 40);
    TestCar b = TestCar::Make(Vec3(60, 0.05f, 40), 30);
    Steps(1);
    Enter(a);
    Enter(b, Vec3(60, 0.05f, 0));
    Steps(50);
    EXPECT_EQ(station->litros.get(), a.controller);
    EXPECT_EQ(other.litros.get(), b.controller);
    const float freeInA = station->capacidade;
    EXPECT_NEAR(freeInA, 62 - a.fuel(), 1e-4f);
    EXPECT_NEAR(other.capacidade, 62 - b.fuel(), 1e-4f);

    // The one step inside Leave carries both amounts. A has filled for 51 steps, one of them while
    // B entered, so it holds 41.02 litres and departs for 5 * 20.98 = 104.9, and B's filling adds
    // 0.2.
    const float money = DataGame::Result;
    Leave(a);
    // A's departure, and one more step of B's filling.
    EXPECT_NEAR(money - DataGame::Result, 5 * freeInA + 10 * kStep, 1e-3f);
    EXPECT_EQ(station->litros.get(), nullptr);
    EXPECT_EQ(other.litros.get(), b.controller);
    const float fuelA = a.fuel(), fuelB = b.fuel();
    Steps(50);
    EXPECT_EQ(a.fuel(), fuelA);
    EXPECT_NEAR(b.fuel(), fuelB + 1, 1e-3f);
    EXPECT_NEAR(other.capacidade, 62 - b.fuel(), 1e-4f);
}

// Fifty steps are one second. Filling and charging happen for each collider reported, so a car
// with two colliders inside gets double the litres at double the cost, while refillSpeed scales
// only the litres. From 20 litres no case comes near the limits at 61 and 62.
TEST_F(Fuel, RatesPerSecondByRefillSpeedAndByCollidersInside) {
    struct Case {
        const char* name;
        float refillSpeed;
        bool roofCollider;  // a second collider of the car, inside the volume too
        float litres, money;
    };
    const Case cases[] = {
        {"default speed", 1, false, 1, 10},
        {"double speed, same price", 2, false, 2, 10},
        {"two colliders, two reports a step", 1, true, 2, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        station->refillSpeed = c.refillSpeed;
        TestCar car = TestCar::Make(kOutside, 20);
        if (c.roofCollider) {
            SceneObject& roof = Make("roof", true, car.root);
            roof.transform().SetLocalPosition(Vec3(0, 1.5f, 0));
            roof.AddComponent<engine::BoxCollider>().SetSize(Vec3(1.2f, 0.3f, 2));
        }
        Steps(1);
        Enter(car);
        const float money = DataGame::Result;
        Steps(50);
        EXPECT_NEAR(car.fuel() - 20, c.litres, 1e-3f);
        EXPECT_NEAR(money - DataGame::Result, c.money, 1e-2f);
        Leave(car);
        // Each case makes its car at kOutside, so the old one has to be gone first or the two
        // would overlap. It leaves the station before that, so the next case starts with no car
        // known there.
        engine::Destroy(*car.root);
        Steps(1);
    }
}

TEST_F(Fuel, ADriveThroughPaysFiveForEachFreeLitreOnTopOfItsShortStay) {
    TestCar car = TestCar::Make(Vec3(0, 0.05f, -25), 20);
    car.controller->engineOn = true;
    Steps(50);
    car.controller->throttleInput = 0.6f;
    int filled = 0;
    for (int n = 0; n < 1500 && car.root->transform().position().z < 20; ++n) {
        const float fuel = car.fuel();
        Steps(1);
        // Counts the steps in which the fuel rose, which measures the stay without knowing the
        // car's speed or length.
        filled += car.fuel() > fuel;
    }
    ASSERT_GT(filled, 0);
    ASSERT_LT(filled, 150) << "it drove through, it did not stop";
    const float stay = filled * kStep;
    // At a litre a second, stay is both seconds and litres. With 100 filled steps it is 2, and the
    // cost is 5 * (42 - 2) + 10 * 2 = 220. Fuel burned by the running engine is left out of the
    // formula.
    EXPECT_NEAR(1000 - DataGame::Result, 5 * (62 - 20 - stay) + 10 * stay, 0.1f);
    EXPECT_EQ(station->litros.get(), nullptr);
}

TEST_F(Fuel, CollidersOfNoCarAreNeitherFilledNorChargedNorChargeTheCarOnLeaving) {
    SceneObject& box = Make("loose box");
    box.transform().SetPosition(Vec3(2.5f, 0.5f, 2.5f));
    box.AddComponent<engine::BoxCollider>().SetSize(Vec3(0.8f));
    box.AddComponent<engine::Rigidbody>().SetMass(20);
    Steps(20);
    EXPECT_EQ(DataGame::Result, 1000.0f);
    EXPECT_EQ(station->litros.get(), nullptr);

    TestCar car = TestCar::Make(kInside, 30);
    Steps(20);
    const float free = station->capacidade;
    // With more than 30 litres free, a departure wrongly charged when the box leaves would cost
    // over 150 and could not pass for the 0.2 of one filling step.
    ASSERT_GT(free, 30);
    const float money = DataGame::Result;
    box.transform().SetPosition(Vec3(20, 0.5f, 20));  // it leaves while the car fills
    Steps(1);
    EXPECT_NEAR(money - DataGame::Result, 10 * kStep, 1e-3f) << "only the car's filling";
    EXPECT_EQ(station->litros.get(), car.controller);
    Leave(car);
    // The car filled for one more step while the box left, so its departure is priced at free -
    // kStep.
    EXPECT_NEAR(money - DataGame::Result, 10 * kStep + 5 * (free - kStep), 1e-2f);
}

}  // namespace
}  // namespace jobs_test
