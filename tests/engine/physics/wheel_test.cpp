// Wheel colliders: a four-wheeled body stands on its suspension, drives under motor torque,
// brakes, steers, and reports where each wheel model belongs.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using namespace engine;

class WheelTest : public PhysicsTest {
  protected:
    void SetUp() override {
        MakeGround();
        car = Car::Make(Vec3(0, 0.3f, 0));
        Steps(100);  // settles on its springs
    }
    Car car;
};

TEST_F(WheelTest, ACarStandsOnItsSuspension) {
    for (WheelCollider* w : car.wheels) {
        EXPECT_TRUE(w->isGrounded());
        // 1200 kg on four 35000 N/m springs sinks them about 8.4 cm of their 30 cm.
        EXPECT_NEAR(w->suspensionLength(), 0.3f - 1200 * 9.81f / 4 / 35000, 0.02f);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.force, 1200 * 9.81f / 4, 300);
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
        EXPECT_EQ(hit.collider->gameObject().name(), "ground");
    }
    EXPECT_LT(math::Magnitude(car.body->velocity()), 0.01f);
    EXPECT_NEAR(car.Heading(), 0, 0.1f);
}

TEST_F(WheelTest, MotorTorqueAcceleratesTheCarAndTheWheelsRollWithIt) {
    car.Drive(400);  // 400 N*m on each rear wheel: about 1.9 m/s^2
    Steps(150);
    const float speed = car.Speed();
    EXPECT_GT(speed, 4.5f);
    EXPECT_LT(speed, 6.5f);
    const Vec3 p = car.root->transform().position();
    EXPECT_GT(p.z, 6);
    EXPECT_NEAR(p.x, 0, 0.05f);  // straight ahead
    for (WheelCollider* w : car.wheels)
        EXPECT_NEAR(w->rpm(), speed / Car::kWheelRadius * 60 / (2 * glm::pi<float>()), 5);
}

TEST_F(WheelTest, GetWorldPoseFollowsEachWheel) {
    car.Drive(400);
    Quat before[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 p;
        car.wheels[i]->GetWorldPose(p, before[i]);
    }
    Steps(40);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        WheelCollider& w = *car.wheels[i];
        Vec3 position;
        Quat rotation;
        w.GetWorldPose(position, rotation);
        const Transform& mount = w.transform();
        // On the suspension below the mount, its lowest point on the ground.
        EXPECT_NEAR(math::Distance(position, mount.position() - mount.up() * w.suspensionLength()),
                    0, 1e-4f);
        EXPECT_NEAR(position.y, Car::kWheelRadius, 0.02f);
        // Rolled about its axle, not steered or tilted.
        EXPECT_NEAR(glm::dot(rotation * math::kRight, mount.right()), 1, 1e-4f);
        EXPECT_LT(std::fabs(glm::dot(rotation * math::kUp, before[i] * math::kUp)), 0.999f);
    }
    car.Drive(0, 25);
    Steps(1);
    Vec3 position;
    Quat rotation;
    car.wheels[0]->GetWorldPose(position, rotation);
    const Vec3 steered =
        math::AngleAxis(25, car.root->transform().up()) * car.root->transform().right();
    EXPECT_NEAR(glm::dot(rotation * math::kRight, steered), 1, 1e-3f);
}

TEST_F(WheelTest, BrakesStopTheCar) {
    car.Drive(600);
    Steps(100);
    ASSERT_GT(car.Speed(), 4);
    car.Drive(0, 0, 2000);
    Steps(100);
    EXPECT_LT(std::fabs(car.Speed()), 0.05f);
}

TEST(Wheels, PositiveSteeringTurnsTowardsTheRight) {
    struct Case {
        float steer;
        float headingSign;
    };
    for (const Case c : {Case{20, 1}, Case{-20, -1}}) {
        SCOPED_TRACE(c.steer);
        World world;
        MakeGround();
        Car turning = Car::Make(Vec3(0, 0.3f, 0));
        Steps(50);
        turning.Drive(300, c.steer);
        Steps(250);
        EXPECT_GT(turning.Heading() * c.headingSign, 45);
        EXPECT_GT(turning.root->transform().position().x * c.headingSign, 2);
        EXPECT_GT(turning.root->transform().up().y, 0.95f);  // on its wheels
    }
}

TEST_F(PhysicsTest, AWheelWithoutABodySaysSoOnce) {
    LogCapture capture;
    SceneObject& o = world.CreateObject("lonely");
    o.AddComponent<WheelCollider>();
    Steps(3);
    EXPECT_EQ(capture.CountContaining("WheelCollider on 'lonely' has no Rigidbody"), 1);
}

}  // namespace
}  // namespace physics_test
