// Joints: a trailer held at a car's hitch while the car drives and turns; the connected anchor
// as a world position; hitching and unhitching by switching the joint's object.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/joint.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using namespace engine;

// A 300 kg two-wheeled trailer whose tongue tip (0, 0.5, 1.6) stands `gap` metres behind the
// car's hitch. Its joint sits on a child object, "hitch arm", so that it can be switched alone.
struct Trailer {
    SceneObject* root = nullptr;
    Joint* joint = nullptr;
    static constexpr Vec3 kTongue{0, 0.5f, 1.6f};

    static Trailer Make(const Car& car, float gap) {
        Trailer t;
        t.root = &World::Current().CreateObject("trailer");
        const Vec3 hitch = car.HitchWorld();
        t.root->transform().SetPosition(hitch - kTongue - Vec3(0, 0, gap));
        auto& box = t.root->AddComponent<BoxCollider>();
        box.SetSize(Vec3(1.6f, 0.5f, 2.4f));
        box.SetCenter(Vec3(0, 0.8f, 0));
        t.root->AddComponent<Rigidbody>().SetMass(300);
        for (float side : {-0.75f, 0.75f}) {
            SceneObject& w = World::Current().CreateObject("trailer wheel", t.root);
            w.transform().SetLocalPosition(Vec3(side, 0.55f, -0.3f));
            auto& wheel = w.AddComponent<WheelCollider>();
            wheel.SetRadius(0.35f);
            wheel.SetSuspensionSpring(20000);
            wheel.SetSuspensionDamper(2500);
        }
        SceneObject& arm = World::Current().CreateObject("hitch arm", t.root);
        t.joint = &arm.AddComponent<Joint>();
        t.joint->SetAnchor(kTongue);
        t.joint->SetConnectedBody(car.body);
        return t;
    }
    Vec3 TongueWorld() const { return joint->transform().TransformPoint(kTongue); }
};

TEST_F(PhysicsTest, AJointHoldsATrailerAtTheHitchWhileTheCarDrivesAndTurns) {
    MakeGround();
    Car car = Car::Make(Vec3(0, 0.3f, 0));
    Trailer trailer = Trailer::Make(car, 0);
    Steps(50);
    float worst = 0, turned = 0, heading = car.Heading();
    for (int k = 0; k < 600; ++k) {
        // About 4 m/s, straight for two seconds, then on full right lock.
        car.Drive(car.Speed() < 4 ? 400.0f : 0.0f, k > 100 ? 20.0f : 0.0f);
        Steps(1);
        worst = std::max(worst, math::Distance(trailer.TongueWorld(), car.HitchWorld()));
        const float now = car.Heading();
        turned += std::remainder(now - heading, 360.0f);
        heading = now;
    }
    EXPECT_LT(worst, 0.05f);
    EXPECT_GT(turned, 180);  // it really turned, to the right
    EXPECT_GT(glm::dot(trailer.root->transform().forward(), car.root->transform().forward()), 0.7f);
    EXPECT_GT(trailer.root->transform().up().y, 0.95f);  // upright, on its wheels
}

TEST_F(PhysicsTest, TheConnectedAnchorIsAWorldPointThatThenMovesWithTheConnectedBody) {
    MakeGround();
    Car car = Car::Make(Vec3(0, 0.3f, 0));
    Trailer trailer = Trailer::Make(car, 0.4f);  // stands 40 cm short of the hitch
    Steps(50);
    const Vec3 hitch = car.HitchWorld();
    trailer.joint->SetConnectedAnchor(hitch);
    EXPECT_FALSE(trailer.joint->autoConfigureConnectedAnchor());
    EXPECT_EQ(trailer.joint->connectedAnchor(), hitch);
    Steps(50);
    EXPECT_LT(math::Distance(trailer.TongueWorld(), car.HitchWorld()), 0.05f);
    car.Drive(500);
    Steps(150);
    EXPECT_GT(math::Distance(car.HitchWorld(), hitch), 5);
    EXPECT_LT(math::Distance(trailer.TongueWorld(), car.HitchWorld()), 0.05f);
}

TEST_F(PhysicsTest, SwitchingTheJointsObjectOffUnhitchesAndOnHitchesTheSamePointAgain) {
    MakeGround();
    Car car = Car::Make(Vec3(0, 0.3f, 0));
    Trailer trailer = Trailer::Make(car, 0);
    Steps(50);
    trailer.joint->SetConnectedAnchor(car.HitchWorld());
    Steps(10);
    trailer.joint->gameObject().SetActive(false);
    car.Drive(500);
    Steps(100);
    EXPECT_GT(math::Distance(trailer.TongueWorld(), car.HitchWorld()), 2);  // left behind
    car.Drive(0, 0, 3000);
    Steps(100);  // the car stops a few metres ahead
    car.root->transform().SetPosition(trailer.TongueWorld() -
                                      (car.HitchWorld() - car.root->transform().position()));
    Steps(10);  // backed up to the trailer
    trailer.joint->gameObject().SetActive(true);
    car.Drive(500);
    Steps(100);
    EXPECT_LT(math::Distance(trailer.TongueWorld(), car.HitchWorld()), 0.05f);
}

TEST_F(PhysicsTest, AJointWithoutAConnectedBodyHoldsToTheWorld) {
    SceneObject& lamp = MakeBox("lamp", Vec3(0, 5, 0), Vec3(0.5f), Body::Dynamic);
    Joint& j = lamp.AddComponent<Joint>();
    j.SetAnchor(Vec3(0, 1, 0));  // a cord one metre above the lamp
    Steps(200);
    EXPECT_NEAR(math::Distance(lamp.transform().TransformPoint(Vec3(0, 1, 0)), Vec3(0, 6, 0)), 0,
                0.02f);
    EXPECT_NEAR(lamp.transform().position().y, 5, 0.05f);  // hangs below it
}

}  // namespace
}  // namespace physics_test
