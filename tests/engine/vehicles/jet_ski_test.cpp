// The jet ski: floats on a water volume tagged "Agua", rides and turns on it, and is a plain
// falling body out of the water. Real physics, fixed steps.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/text.hpp"
#include "engine/vehicles/speed_readout.hpp"
#include "tests/engine/vehicles/vehicle_fixture.hpp"

namespace vehicles_test {
namespace {

using namespace engine;

class JetSkiTest : public VehicleTest {
  protected:
    void SetUp() override {
        MakeGround();
        TestJetSki::MakeWater(Vec3(0, 1, 0), Vec3(400, 4, 400));  // the surface at y = 3
        ski = TestJetSki::Make(Vec3(0, 3.5f, 0));
        Seconds(4);
    }
    JetSkiController& j() { return *ski.controller; }
    TestJetSki ski;
};

TEST_F(JetSkiTest, FloatsLevelAtItsDraft) {
    EXPECT_TRUE(j().inWater());
    EXPECT_NEAR(ski.root->transform().position().y, 3 - j().draft, 0.03f);
    EXPECT_GT(ski.root->transform().up().y, 0.999f);
    EXPECT_LT(math::Magnitude(ski.body->velocity()), 0.05f);
}

TEST_F(JetSkiTest, RidesAndTurnsOnTheWater) {
    j().throttleInput = 1;
    Seconds(6);
    EXPECT_GT(j().speed(), 55);
    EXPECT_LE(j().speed(), j().topSpeed + 1);
    EXPECT_NEAR(ski.root->transform().position().x, 0, 0.1f);
    EXPECT_GT(ski.root->transform().position().y, 3 - j().draft - 0.05f);  // on the water
    j().steerInput = -1;
    float lowestUp = 1;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        lowestUp = std::min(lowestUp, ski.root->transform().up().y);
    }
    EXPECT_LT(Heading(ski.root->transform()), -45);  // turned left
    EXPECT_GT(lowestUp, 0.9f);                       // leaning in, not capsizing
    const Transform& t = ski.root->transform();
    const Vec3 level = math::Normalized(glm::cross(math::kUp, t.forward()));  // right, level
    EXPECT_LT(glm::dot(t.up(), level), -0.1f);  // leaning into the turn
    j().throttleInput = 0;
    j().steerInput = 0;
    Seconds(15);
    EXPECT_LT(j().speed(), 5);  // the water slows it
}

TEST(JetSkiAshoreTest, OutOfTheWaterItFallsAndTheJetDoesNothing) {
    World dry;
    MakeGround();
    TestJetSki beached = TestJetSki::Make(Vec3(0, 2, 0));
    beached.controller->throttleInput = 1;
    Seconds(3);
    EXPECT_FALSE(beached.controller->inWater());
    EXPECT_LT(beached.root->transform().position().y, 0.1f);
    EXPECT_LT(beached.controller->speed(), 1);
}

}  // namespace
}  // namespace vehicles_test

namespace vehicles_test {
namespace {

// The speed readout of the two vehicles without a dashboard: the rounded km/h on their screen.
TEST(SpeedReadoutTest, TheMotorcycleAndTheJetSkiShowTheirSpeed) {
    for (bool bike : {true, false}) {
        SCOPED_TRACE(bike ? "motorcycle" : "jet ski");
        engine::World w;
        MakeGround();
        engine::SpeedReadout* readout = nullptr;
        auto& text = w.CreateObject("speed").AddComponent<engine::Text>();
        if (bike) {
            TestBike b = TestBike::Make(Vec3(0, 0.1f, -800));
            readout = &b.root->AddComponent<engine::SpeedReadout>();
            readout->motorcycle.Reset(b.controller);
            b.controller->throttleInput = 1;
        } else {
            TestJetSki::MakeWater(Vec3(0, 1, 0), Vec3(400, 4, 400));
            TestJetSki s = TestJetSki::Make(Vec3(0, 3.5f, 0));
            readout = &s.root->AddComponent<engine::SpeedReadout>();
            readout->jetSki.Reset(s.controller);
            s.controller->throttleInput = 1;
        }
        readout->speedText = text;
        Seconds(3);
        EXPECT_GT(readout->speed(), 20.0f);
        EXPECT_EQ(text.text,
                  std::to_string(static_cast<int>(std::lround(readout->speed()))) + " km/h");
    }
}

}  // namespace
}  // namespace vehicles_test
