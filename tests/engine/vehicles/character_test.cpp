// The walking character: walls stop it, it climbs steps up to its step height and no higher,
// walks up slopes it can stand on, falls under gravity, is a body to triggers, and its camera
// follows it. Real physics, fixed steps.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/character/character_camera.hpp"
#include "tests/engine/vehicles/vehicle_fixture.hpp"

namespace vehicles_test {
namespace {

using namespace engine;

// Counts the trigger contacts its object hears.
class TriggerCount : public Behaviour {
  public:
    int entered = 0, exited = 0;
    void OnTriggerEnter(Collider&) override { ++entered; }
    void OnTriggerExit(Collider&) override { ++exited; }
};

Vec3 Feet(const CharacterController& c) {
    return c.transform().position();
}

class CharacterTest : public VehicleTest {
  protected:
    void SetUp() override { MakeGround(200); }
};

TEST(CharacterWallTest, WallsStopItWhateverTheirThickness) {
    struct Case {
        float thickness;
        bool run;
    };
    for (Case k : {Case{2.0f, false}, Case{2.0f, true}, Case{0.1f, true}}) {
        SCOPED_TRACE(testing::Message() << "wall " << k.thickness << " m, run " << k.run);
        World w;
        MakeGround(200);
        MakeBox("wall", Vec3(0, 1.5f, 3 + k.thickness / 2), Vec3(10, 3, k.thickness));
        CharacterController& c = MakeCharacter(Vec3(0, 0, 0));
        c.moveY = 1;
        c.runInput = k.run;
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            ASSERT_LT(Feet(c).z, 3.0f - c.radius + 0.02f) << "step " << i;
        }
        EXPECT_GT(Feet(c).z, 3.0f - c.radius - 0.05f);  // right up against it
        EXPECT_LT(c.velocity().z, 0.01f);
        EXPECT_NEAR(Feet(c).y, 0, 1e-3f);
    }
}

TEST_F(CharacterTest, SlidesAlongAWallMetAtAnAngle) {
    MakeBox("wall", Vec3(0, 1.5f, 3.5f), Vec3(20, 3, 1));
    CharacterController& c = MakeCharacter(Vec3(0, 0, 0));
    c.moveX = 0.7f;
    c.moveY = 0.7f;
    Seconds(4);
    EXPECT_LT(Feet(c).z, 3.0f - c.radius + 0.02f);
    EXPECT_GT(Feet(c).x, 4);  // kept going along it
}

TEST(CharacterStepTest, ClimbsStepsUpToItsStepHeightAndNoHigher) {
    struct Case {
        float height;
        bool climbs;
    };
    // The promise in docs/vehicles.md: kerbs and steps up to 0.35 m.
    for (Case k : {Case{0.15f, true}, Case{0.35f, true}, Case{0.45f, false}, Case{0.8f, false}}) {
        SCOPED_TRACE(testing::Message() << "step " << k.height << " m");
        World w;
        MakeGround(200);
        MakeBox("step", Vec3(0, k.height / 2, 5), Vec3(10, k.height, 4));  // from z = 3 to 7
        CharacterController& c = MakeCharacter(Vec3(0, 0, 0));
        EXPECT_FLOAT_EQ(c.stepHeight, 0.35f);
        c.moveY = 1;
        Seconds(2.5f);
        if (k.climbs) {
            EXPECT_GT(Feet(c).z, 4);
            EXPECT_NEAR(Feet(c).y, k.height, 0.01f);
            EXPECT_TRUE(c.isGrounded());
        } else {
            EXPECT_LT(Feet(c).z, 3.0f);
            EXPECT_NEAR(Feet(c).y, 0, 0.01f);
        }
    }
}

TEST(CharacterSlopeTest, WalksUpAndDownASlopeItCanStandOnButNotUpAClimb) {
    struct Case {
        float degrees;
        bool walkable;
    };
    for (Case k : {Case{25, true}, Case{60, false}}) {
        SCOPED_TRACE(testing::Message() << "slope " << k.degrees << " degrees");
        World w;
        MakeGround(200);
        // A ramp rising along +Z from z = 3, its top surface meeting the ground there.
        const float length = 20, thickness = 0.4f;
        const float r = glm::radians(k.degrees);
        SceneObject& ramp = MakeBox("ramp", Vec3(0), Vec3(10, thickness, length));
        ramp.transform().SetRotation(math::AngleAxis(-k.degrees, math::kRight));
        ramp.transform().SetPosition(
            Vec3(0, length / 2 * std::sin(r) - thickness / 2 * std::cos(r),
                 3 + length / 2 * std::cos(r) + thickness / 2 * std::sin(r)));
        CharacterController& c = MakeCharacter(Vec3(0, 0, 0));
        c.moveY = 1;
        Seconds(3);
        if (k.walkable) {
            const float along = Feet(c).z - 3;
            EXPECT_GT(along, 2);
            EXPECT_NEAR(Feet(c).y, along * std::tan(r), 0.1f);
            EXPECT_TRUE(c.isGrounded());
            c.moveY = -1;  // back down, feet on the ramp all the way
            for (int i = 0; i < 60; ++i) {
                Steps(1);
                ASSERT_TRUE(c.isGrounded()) << "step " << i;
            }
        } else {
            EXPECT_LT(Feet(c).y, c.stepHeight + 0.01f);
            EXPECT_LT(Feet(c).z, 3.6f);
        }
    }
}

TEST_F(CharacterTest, FallsUnderGravityAndLands) {
    CharacterController& c = MakeCharacter(Vec3(0, 5, 0));
    Seconds(0.5f);
    EXPECT_FALSE(c.isGrounded());
    EXPECT_NEAR(Feet(c).y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
    Seconds(1);
    EXPECT_TRUE(c.isGrounded());
    EXPECT_NEAR(Feet(c).y, 0, 1e-3f);
    // Walking off a ledge higher than a step: it falls, it does not float.
    MakeBox("roof", Vec3(0, 1.5f, 10), Vec3(4, 3, 4));
    c.transform().SetPosition(Vec3(0, 3, 10));
    c.moveY = 1;
    Seconds(2);
    EXPECT_GT(Feet(c).z, 12.2f);
    EXPECT_NEAR(Feet(c).y, 0, 1e-3f);
}

TEST_F(CharacterTest, TriggersHearItAsABodyAndSwitchingItOffStopsIt) {
    SceneObject& zone = MakeBox("entry zone", Vec3(0, 1, 4), Vec3(3, 2, 2));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& count = zone.AddComponent<TriggerCount>();
    CharacterController& c = MakeCharacter(Vec3(0, 0, 0));
    c.moveY = 1;
    Seconds(4);
    EXPECT_EQ(count.entered, 1);
    EXPECT_EQ(count.exited, 1);

    // Switched off with its object, as the game does when the player gets into a car.
    c.gameObject().SetActive(false);
    const Vec3 parked = Feet(c);
    Seconds(1);
    EXPECT_EQ(Feet(c), parked);
    // Put at the car's door and switched on again: it starts from rest where it was put.
    c.transform().SetPosition(Vec3(5, 0, 0));
    c.moveY = 0;
    c.gameObject().SetActive(true);
    Steps(1);
    EXPECT_NEAR(math::Distance(Feet(c), Vec3(5, 0, 0)), 0, 1e-3f);
    EXPECT_EQ(c.velocity(), Vec3(0));
}

TEST_F(CharacterTest, WalksTheWayTheCameraLooksAndTheCameraFollows) {
    CharacterController& c = MakeCharacter(Vec3(0, 0, 0));
    auto& camera = world.CreateObject("walking camera").AddComponent<CharacterCamera>();
    camera.target.Reset(&c);
    c.viewFrom.Reset(&camera.transform());
    Steps(1);
    // The camera starts behind the character (which faces +Z): forward is +Z.
    c.moveY = 1;
    Seconds(2);
    EXPECT_GT(Feet(c).z, 3);
    EXPECT_NEAR(Feet(c).x, 0, 0.05f);
    EXPECT_GT(c.transform().forward().z, 0.99f);
    const Vec3 behind = camera.transform().position() - Feet(c);
    EXPECT_NEAR(math::Magnitude(Vec3(behind.x, 0, behind.z)), camera.followDistance, 0.6f);
    EXPECT_LT(behind.z, 0);
    // Right, as the camera sees it, and the body turns to face its way.
    c.moveY = 0;
    c.moveX = 1;
    Seconds(0.5f);
    EXPECT_GT(c.velocity().x, 1.5f);
    EXPECT_GT(c.transform().forward().x, 0.9f);
    // Running is faster than walking.
    c.moveX = 0;
    c.moveY = 1;
    c.runInput = true;
    Seconds(1);
    EXPECT_NEAR(math::Magnitude(c.velocity()), c.runSpeed, 0.1f);
}

TEST_F(CharacterTest, ASlantingWalkGoesStraightAndTheViewTurnsWhenThePlayerLooks) {
    CharacterController& c = MakeCharacter(Vec3(0, 0, 0));
    auto& camera = world.CreateObject("walking camera").AddComponent<CharacterCamera>();
    camera.target.Reset(&c);
    c.viewFrom.Reset(&camera.transform());
    Steps(1);
    // Forward and right together: a straight line at 45 degrees, not a circle.
    c.moveX = 1;
    c.moveY = 1;
    Seconds(1);
    const Vec3 early = Feet(c);
    Seconds(4);
    const Vec3 late = Feet(c) - early;
    EXPECT_GT(math::Magnitude(late), 7);
    EXPECT_NEAR(glm::degrees(std::atan2(late.x, late.z)), 45, 3);
    EXPECT_NEAR(camera.heading(), 0, 1) << "the camera keeps its heading";

    // A drag of 360 units to the right turns the view 90 degrees right; forward follows it.
    c.moveX = 0;
    c.moveY = 0;
    Seconds(0.5f);
    world.input().AddLookDrag(Vec2(360, 0));
    Steps(2);
    EXPECT_NEAR(camera.heading(), 90, 0.5f);
    c.moveY = 1;
    Seconds(1);
    EXPECT_GT(c.velocity().x, 2);
    EXPECT_NEAR(c.velocity().z, 0, 0.2f);

    // The right stick turns it at stickDegrees a second; looking up and down stays in range.
    c.moveY = 0;
    world.input().SetAxisValue("Look Horizontal", -1);
    Seconds(0.5f);
    world.input().SetAxisValue("Look Horizontal", 0);
    EXPECT_NEAR(camera.heading(), 90 - camera.stickDegrees * 0.5f, 3);
    world.input().AddLookDrag(Vec2(0, 10000));
    Steps(2);
    EXPECT_EQ(camera.pitch(), camera.maxPitch);
    EXPECT_GT(camera.transform().position().y, Feet(c).y + 4) << "looking down from above";
}

}  // namespace
}  // namespace vehicles_test
