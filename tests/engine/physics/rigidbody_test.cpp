// Rigid bodies: gravity, resting, kinematic bodies that push, teleports that keep velocity, the
// kinematic switch driven by a collision, and identical runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/routine.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using namespace engine;

TEST_F(PhysicsTest, GravityPullsDynamicBodiesOnly) {
    SceneObject& falling = MakeBox("falling", Vec3(0, 100, 0), Vec3(1), Body::Dynamic);
    SceneObject& floating = MakeBox("floating", Vec3(5, 100, 0), Vec3(1), Body::Dynamic);
    BodyOf(floating).SetUseGravity(false);
    SceneObject& kinematic = MakeBox("kinematic", Vec3(10, 100, 0), Vec3(1), Body::Kinematic);
    Steps(50);  // one second
    EXPECT_NEAR(falling.transform().position().y, 100 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(BodyOf(falling).velocity().y, -9.81f, 0.01f);
    EXPECT_EQ(floating.transform().position().y, 100);
    EXPECT_EQ(kinematic.transform().position().y, 100);

    Physics::SetGravity(Vec3(0, 9.81f, 0));
    Steps(50);
    EXPECT_NEAR(BodyOf(falling).velocity().y, 0, 0.01f);
}

TEST_F(PhysicsTest, DynamicBodiesComeToRestOnTheGroundAndWriteTheirPose) {
    MakeGround();
    SceneObject& box = MakeBox("box", Vec3(0, 3, 0), Vec3(1), Body::Dynamic);
    box.transform().SetRotation(math::AngleAxis(30, Vec3(1, 0, 1)));  // lands on an edge
    SceneObject& ball = MakeSphere("ball", Vec3(3, 2, 0), 0.5f, Body::Dynamic);
    Steps(250);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    const Transform& t = box.transform();
    const float flat =
        std::max({std::fabs(t.up().y), std::fabs(t.right().y), std::fabs(t.forward().y)});
    EXPECT_NEAR(flat, 1, 0.01f);  // resting on a face
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(math::Magnitude(BodyOf(box).velocity()), 0.05f);
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    MakeGround();
    SceneObject& pusher = MakeBox("pusher", Vec3(-3, 1, 0), Vec3(1, 2, 2), Body::Kinematic);
    SceneObject& crate = MakeBox("crate", Vec3(0, 0.5f, 0), Vec3(1), Body::Dynamic);
    Steps(250);  // both left alone long enough to fall asleep
    ASSERT_TRUE(BodyOf(crate).IsSleeping());
    for (int k = 1; k <= 100; ++k) {  // 2 m/s along x for two seconds
        pusher.transform().SetPosition(Vec3(-3 + 0.04f * k, 1, 0));
        Steps(1);
        EXPECT_FLOAT_EQ(pusher.transform().position().x, -3 + 0.04f * k);
    }
    EXPECT_NEAR(BodyOf(pusher).velocity().x, 2, 1e-3f);
    EXPECT_GT(crate.transform().position().x, 1.9f);  // pushed ahead of the pusher's face
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);

    // Standing still it reads no speed, and when moved again after a long stand, the speed of
    // that one step.
    Steps(1);
    EXPECT_NEAR(glm::length(BodyOf(pusher).velocity()), 0, 1e-5f);
    Steps(250);
    pusher.transform().SetPosition(Vec3(1 + 0.06f, 1, 0));
    Steps(1);
    EXPECT_NEAR(BodyOf(pusher).velocity().x, 3, 1e-3f);
}

TEST_F(PhysicsTest, MovingADynamicBodyThroughItsTransformKeepsItsVelocity) {
    SceneObject& box = MakeBox("box", Vec3(0), Vec3(1), Body::Dynamic);
    Rigidbody& rb = BodyOf(box);
    rb.SetUseGravity(false);
    rb.SetVelocity(Vec3(5, 0, 0));
    Steps(10);
    EXPECT_NEAR(box.transform().position().x, 1, 1e-4f);
    box.transform().SetPosition(Vec3(0, 20, 0));
    Steps(1);
    EXPECT_NEAR(box.transform().position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(box.transform().position().y, 20, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 5, 1e-4f);
    box.SetActive(false);  // switched off and on: it starts again at rest
    box.SetActive(true);
    Steps(1);
    EXPECT_EQ(rb.velocity(), Vec3(0));
    EXPECT_NEAR(box.transform().position().x, 0.1f, 1e-4f);
}

TEST_F(PhysicsTest, RemovingTheRigidbodyLeavesItsCollidersAsScenery) {
    SceneObject& box = MakeBox("box", Vec3(0, 10, 0), Vec3(1), Body::Dynamic);
    Steps(10);
    Destroy(BodyOf(box));
    Steps(1);  // removal happens at the end of this frame
    const float y = box.transform().position().y;
    Steps(20);
    EXPECT_EQ(box.transform().position().y, y);  // no longer falls
    EXPECT_NEAR(RayDistance(Vec3(0, 20, 0), Vec3(0, -1, 0)), 20 - (y + 0.5f), 1e-4f);
    EXPECT_EQ(box.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, AColliderMovedToAnotherParentMovesWithItsNewBody) {
    // A marker cube handed from one body to another, then left as scenery.
    SceneObject& a = MakeBox("a", Vec3(0, 0, 0), Vec3(1), Body::Kinematic);
    SceneObject& b = MakeBox("b", Vec3(10, 0, 0), Vec3(1), Body::Kinematic);
    SceneObject& marker = MakeBox("marker", Vec3(0, 3, 0), Vec3(0.5f));
    auto heightAt = [](float x) { return 20 - RayDistance(Vec3(x, 20, 0), Vec3(0, -1, 0)); };
    Steps(1);
    EXPECT_EQ(marker.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);

    marker.transform().SetParent(&a.transform());
    Steps(1);
    EXPECT_EQ(marker.GetComponent<BoxCollider>()->attachedRigidbody(), &BodyOf(a));
    a.transform().SetPosition(Vec3(0, 2, 0));
    Steps(1);
    EXPECT_NEAR(heightAt(0), 5.25f, 1e-4f);  // carried up with a

    marker.transform().SetParent(&b.transform(), false);  // now 3 above b's centre
    Steps(1);
    EXPECT_EQ(marker.GetComponent<BoxCollider>()->attachedRigidbody(), &BodyOf(b));
    b.transform().SetPosition(Vec3(10, 1, 0));
    Steps(1);
    EXPECT_NEAR(heightAt(10), 4.25f, 1e-4f);
    EXPECT_NEAR(heightAt(0), 2.5f, 1e-4f);  // only a is left there

    marker.transform().SetParent(nullptr);
    b.transform().SetPosition(Vec3(10, -5, 0));
    Steps(1);
    EXPECT_EQ(marker.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_NEAR(heightAt(10), 4.25f, 1e-4f);  // scenery now: it stayed
}

TEST_F(PhysicsTest, CopiesOfATemplateBringTheirSettingsIntoPhysics) {
    SceneObject& tmpl = world.CreateTemplate("crate");
    tmpl.AddComponent<BoxCollider>().SetSize(Vec3(2));
    auto& rb = tmpl.AddComponent<Rigidbody>();
    rb.SetKinematic(true);
    rb.SetMass(50);
    SceneObject& copy = Instantiate(tmpl, Vec3(0, 5, 0), math::Identity());
    Steps(10);
    EXPECT_EQ(copy.transform().position().y, 5);  // kinematic: gravity does not move it
    EXPECT_TRUE(BodyOf(copy).isKinematic());
    EXPECT_EQ(BodyOf(copy).mass(), 50);
    EXPECT_NEAR(RayDistance(Vec3(0, 5, -10), Vec3(0, 0, 1)), 9, 1e-4f);  // a 2 m box
}

// Drives like a traffic car: kinematic until something hits it, then physics has it for
// 20 seconds, then kinematic again.
class Knockable : public Behaviour {
  public:
    void OnCollisionEnter(Collision&) override {
        if (failed) return;
        failed = true;
        GetComponent<Rigidbody>()->SetKinematic(false);
        StartRoutine(Recover());
    }
    Routine Recover() {
        co_await Wait(20);
        failed = false;
        GetComponent<Rigidbody>()->SetKinematic(true);
    }
    bool failed = false;
};

TEST_F(PhysicsTest, ACollisionSwitchesAKinematicBodyToDynamicAndBackUnderAComponent) {
    MakeGround();
    // A kinematic car held up in the air; once hit, physics has it and it drops to the ground.
    SceneObject& car = MakeBox("car", Vec3(0, 2, 0), Vec3(2, 1.5f, 4), Body::Kinematic);
    BodyOf(car).SetMass(1000);
    Knockable& k = car.AddComponent<Knockable>();
    SceneObject& ball = MakeSphere("ball", Vec3(-2.5f, 2, 0), 0.5f, Body::Dynamic);
    BodyOf(ball).SetUseGravity(false);
    BodyOf(ball).SetVelocity(Vec3(10, 0, 0));
    Steps(10);
    EXPECT_TRUE(k.failed);
    EXPECT_FALSE(BodyOf(car).isKinematic());
    Steps(100);
    EXPECT_NEAR(car.transform().position().y, 0.75f, 0.05f);  // fell and rests
    EXPECT_TRUE(k.failed);  // landing was one more collision, which changed nothing

    world.Advance(20);
    EXPECT_FALSE(k.failed);
    EXPECT_TRUE(BodyOf(car).isKinematic());
    const Vec3 parked = car.transform().position();
    car.transform().SetPosition(parked + Vec3(0, 0, 1));  // drives on, from its transform again
    Steps(10);
    EXPECT_EQ(car.transform().position(), parked + Vec3(0, 0, 1));
}

// The same scene stepped twice in fresh worlds gives the same poses, bit for bit.
TEST(Determinism, TheSameSceneGivesTheSamePoses) {
    auto run = [] {
        World world;
        MakeGround();
        std::vector<SceneObject*> moving;
        for (int i = 0; i < 12; ++i) {
            SceneObject& o =
                i % 2 ? MakeBox("box", Vec3(i * 0.3f, 1 + i, 0), Vec3(1), Body::Dynamic)
                      : MakeSphere("ball", Vec3(0, 1 + i, i * 0.2f), 0.5f, Body::Dynamic);
            o.transform().SetRotation(math::AngleAxis(i * 17.0f, Vec3(1, 1, 0)));
            moving.push_back(&o);
        }
        Car car = Car::Make(Vec3(10, 0.2f, 0));
        moving.push_back(car.root);
        SceneObject& pusher = MakeBox("pusher", Vec3(-5, 1, 0), Vec3(1), Body::Kinematic);
        std::vector<float> poses;
        for (int k = 0; k < 200; ++k) {
            pusher.transform().SetPosition(Vec3(-5 + 0.03f * k, 1, 0));
            car.Drive(200, k > 100 ? 15.0f : 0.0f);
            Steps(1);
        }
        for (SceneObject* o : moving) {
            const Vec3 p = o->transform().position();
            const Quat q = o->transform().rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return poses;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "value " << i;
}

}  // namespace
}  // namespace physics_test
