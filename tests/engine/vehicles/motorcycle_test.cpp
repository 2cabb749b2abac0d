// The motorcycle: upright through turns with the rider leaning in, the game's speed value, the
// control flag, and boost lifting the front wheel. Real physics on a flat plane, fixed steps.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/vehicles/vehicle_fixture.hpp"

namespace vehicles_test {
namespace {

using namespace engine;

float Pitch(const Transform& t) {
    return glm::degrees(std::asin(std::clamp(t.forward().y, -1.0f, 1.0f)));
}

class MotorcycleTest : public VehicleTest {
  protected:
    void SetUp() override {
        MakeGround();
        bike = TestBike::Make(Vec3(0, 0.1f, -800));
        Seconds(1);
    }
    MotorcycleController& m() { return *bike.controller; }
    void RideUpTo(float kmh) {
        m().throttleInput = 1;
        while (m().speed() < kmh)
            Steps(1);
    }
    TestBike bike;
};

TEST(MotorcycleTurnTest, StaysUprightWithTheRiderLeaningIn) {
    struct Case {
        float kmh;
        float steer;
        float turnsAtLeast;  // degrees in the 4 s of the turn
    };
    for (Case k : {Case{15, 1, 180}, Case{40, 1, 120}, Case{40, -1, 120}, Case{90, 1, 60}}) {
        SCOPED_TRACE(testing::Message() << "steer " << k.steer << " at " << k.kmh << " km/h");
        World w;
        MakeGround();
        TestBike b = TestBike::Make(Vec3(0, 0.1f, -800));
        SceneObject& rider = w.CreateObject("rider", b.root);
        b.controller->leanRoot.Reset(&rider.transform());
        Seconds(1);
        b.controller->throttleInput = 1;
        while (b.controller->speed() < k.kmh)
            Steps(1);
        b.controller->throttleInput = 0.3f;
        b.controller->steerInput = k.steer;
        float lowestUp = 1;
        float turned = 0, last = Heading(b.root->transform());
        for (int i = 0; i < 200; ++i) {
            Steps(1);
            lowestUp = std::min(lowestUp, b.root->transform().up().y);
            const float h = Heading(b.root->transform());
            turned += std::remainder(h - last, 360.0f);
            last = h;
            ASSERT_TRUE(b.front->isGrounded() && b.rear->isGrounded()) << "step " << i;
        }
        EXPECT_GT(lowestUp, 0.99f);                          // the body never tips
        EXPECT_GT(turned * k.steer, k.turnsAtLeast);         // round the way it was steered
        EXPECT_GT(b.controller->leanAngle() * k.steer, 15);  // the rider leans into the turn
        EXPECT_LE(std::fabs(b.controller->leanAngle()), b.controller->maxLeanAngle + 0.1f);
        // The lean shows on the rider: tilted towards the inside of the turn.
        EXPECT_GT(glm::dot(rider.transform().up(), b.root->transform().right()) * k.steer, 0.25f);
        // Straightening up again.
        b.controller->steerInput = 0;
        Seconds(2);
        EXPECT_LT(std::fabs(b.controller->leanAngle()), 3);
    }
}

TEST_F(MotorcycleTest, TheSpeedValueIsBodySpeedTimes2Point7AndNeverNegative) {
    EXPECT_NEAR(m().speedValue(), 0, 0.05f);
    for (float kmh : {10.0f, 50.0f, 100.0f}) {
        RideUpTo(kmh);
        EXPECT_FLOAT_EQ(m().speedValue(), math::Magnitude(bike.body->velocity()) * 2.7f);
    }
    m().throttleInput = 0;
    m().brakeInput = 1;
    Seconds(12);  // stopped, then backing up
    EXPECT_LT(glm::dot(bike.body->velocity(), bike.root->transform().forward()), -0.5f);
    EXPECT_GT(m().speedValue(), 1);
    EXPECT_FLOAT_EQ(m().speedValue(), math::Magnitude(bike.body->velocity()) * 2.7f);
}

TEST_F(MotorcycleTest, WithTheControlFlagOffNoInputReachesTheBike) {
    m().controlEnabled = false;
    m().throttleInput = 1;
    m().steerInput = 1;
    Seconds(2);
    EXPECT_LT(m().speed(), 0.5f);
    EXPECT_NEAR(bike.front->steerAngle(), 0, 1e-3f);
    // Rolling when the flag goes off: no drive, no steering, no brake; it rolls on.
    m().controlEnabled = true;
    m().steerInput = 0;
    RideUpTo(40);
    const float heading = Heading(bike.root->transform());
    m().controlEnabled = false;
    m().steerInput = 1;
    m().brakeInput = 1;
    Seconds(1);
    EXPECT_GT(m().speed(), 30);
    EXPECT_LT(m().speed(), 41);
    EXPECT_NEAR(Heading(bike.root->transform()), heading, 1);
}

TEST_F(MotorcycleTest, BoostLiftsTheFrontWheelAndLettingGoBringsItDown) {
    RideUpTo(20);
    m().shiftInput = true;
    bool lifted = false;
    float highest = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        ASSERT_TRUE(bike.rear->isGrounded()) << "step " << i;
        highest = std::max(highest, Pitch(bike.root->transform()));
        lifted = lifted || m().isWheelie();
    }
    EXPECT_TRUE(lifted);
    EXPECT_FALSE(bike.front->isGrounded());
    EXPECT_GT(Pitch(bike.root->transform()), 15);
    EXPECT_LT(highest, m().wheelieAngle + 3);  // never over the top
    EXPECT_GT(bike.root->transform().up().y, 0.8f);

    m().shiftInput = false;
    Seconds(2);
    EXPECT_TRUE(bike.front->isGrounded());
    EXPECT_LT(std::fabs(Pitch(bike.root->transform())), 2);
}

TEST_F(MotorcycleTest, WithoutBoostTheFrontWheelStaysDown) {
    m().throttleInput = 1;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        ASSERT_TRUE(bike.front->isGrounded()) << "step " << i;
    }
}

TEST_F(MotorcycleTest, ShiftKeysSetBoostUnderKeyboardControlAndTouchKeepsWhatWasSet) {
    m().keyboardInput = true;
    m().shiftInput = true;  // a wheelie button pressed while riding on the keyboard
    Steps(1);
    EXPECT_FALSE(m().shiftInput);  // the shift keys are up
    Input::SetKey(Key::LeftShift, true);
    Steps(1);
    EXPECT_TRUE(m().shiftInput);
    Input::SetKey(Key::LeftShift, false);
    Input::SetKey(Key::RightShift, true);
    Steps(1);
    EXPECT_TRUE(m().shiftInput);
    Input::SetKey(Key::RightShift, false);
    Steps(1);
    EXPECT_FALSE(m().shiftInput);

    m().keyboardInput = false;
    m().shiftInput = true;
    Seconds(1);
    EXPECT_TRUE(m().shiftInput);
    Input::SetKey(Key::LeftShift, true);
    m().shiftInput = false;
    Seconds(1);
    EXPECT_FALSE(m().shiftInput);
    Input::SetKey(Key::LeftShift, false);
}

}  // namespace
}  // namespace vehicles_test
