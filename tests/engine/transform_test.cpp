// Transforms: the axis convention, Euler order, parents, re-parenting and look-at; the change
// watch the physics follows them with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/transform_watch.hpp"
#include "engine/core/world.hpp"

namespace {

using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

// Checks transform arithmetic against poses worked out by hand, then the list of changed
// transforms that a watcher collects. The pose tests build small parent chains, change one link at
// a time and read the world values back through this helper, which allows a small error per
// component because rotations go through floating-point trigonometry. The watch tests mark some
// transforms, change them or their ancestors, and take the changed names; taking empties the list,
// so each check covers just the changes made since the one before.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, APositiveTurnAboutUpGoesFromForwardTowardRight) {
    engine::World world;
    auto& t = world.CreateObject("t").transform();
    // Forward starts as +Z and right as +X, so this quarter turn takes them to +X and -Z.
    t.Rotate(math::kUp, 90);
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.right(), {0, 0, -1});
    t.SetEulerAngles({90, 0, 0});
    SCOPED_TRACE("a positive pitch points the nose down");
    ExpectNear(t.forward(), {0, -1, 0});
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
    const Quat q = math::FromEuler({30, 45, 60});
    // A product of rotations applies from right to left: first the turn about Z, then X, then Y.
    const Quat expected = math::AngleAxis(45, math::kUp) * math::AngleAxis(30, math::kRight) *
                          math::AngleAxis(60, math::kForward);
    // Compares what the rotations do to a vector, since q and -q are the same rotation with
    // different components.
    ExpectNear(q * Vec3(1, 2, 3), expected * Vec3(1, 2, 3));
    // At a pitch of 90 yaw and roll turn about the same axis, so the angles may come back
    // different; the round trip is judged by the rotation they produce.
    for (Vec3 e : {Vec3(30, 45, 60), Vec3(0, 270, 0), Vec3(350, 10, 180), Vec3(90, 0, 0)}) {
        const Quat back = math::FromEuler(math::ToEuler(math::FromEuler(e)));
        ExpectNear(back * Vec3(1, 2, 3), math::FromEuler(e) * Vec3(1, 2, 3), 1e-3f);
    }
}

TEST(Transform, WorldValuesFollowTheParentChainAndReparentingKeepsThem) {
    engine::World world;
    auto& parent = world.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = world.CreateObject("child", &parent);
    child.transform().SetLocalPosition({0, 0, 1});
    // The child's (0, 0, 1) is doubled to (0, 0, 2), turned to (2, 0, 0) and moved by 10, giving
    // 12 on X.
    ExpectNear(child.transform().position(), {12, 0, 0});

    auto& other = world.CreateObject("other");
    other.transform().SetPosition({-5, 3, 0});
    child.SetParent(&other);  // keeps the world pose
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    // The new parent has no turn or scale, so the local position is the plain difference: 12 -
    // (-5) = 17 and 0 - 3 = -3.
    ExpectNear(child.transform().localPosition(), {17, -3, 0});

    child.transform().SetParent(&parent.transform(), false);  // keeps the local pose
    ExpectNear(child.transform().localPosition(), {17, -3, 0});
}

TEST(Transform, AWorldPoseReadEarlierFollowsEveryLaterChangeUpTheChain) {
    // Each read comes after one change somewhere in the chain, so a world matrix kept from an
    // earlier read would show.
    engine::World world;
    auto& root = world.CreateObject("root");
    auto& middle = world.CreateObject("middle", &root);
    auto& leaf = world.CreateObject("leaf", &middle);
    middle.transform().SetLocalPosition({0, 0, 1});
    leaf.transform().SetLocalPosition({0, 0, 1});
    // One reference for all the reads below, so each goes through the same transform that was read
    // before.
    const engine::Transform& t = leaf.transform();
    ExpectNear(t.position(), {0, 0, 2});
    root.transform().SetPosition({5, 0, 0});
    ExpectNear(t.position(), {5, 0, 2});
    root.transform().SetEulerAngles({0, 90, 0});
    // The quarter turn takes the offset (0, 0, 2) to (2, 0, 0), and the root adds 5.
    ExpectNear(t.position(), {7, 0, 0});
    middle.transform().SetLocalScale({3, 3, 3});
    // The scale stretches the leaf's offset but not the middle's own: 1 + 3 * 1 = 4, plus 5 is 9.
    ExpectNear(t.position(), {9, 0, 0});
    leaf.transform().SetLocalPosition({0, 0, 2});
    // 1 + 3 * 2 = 7 along the turned axis, plus 5 is 12.
    ExpectNear(t.position(), {12, 0, 0});
    auto& other = world.CreateObject("other");
    leaf.transform().SetParent(&other.transform(), false);  // the local pose kept
    ExpectNear(t.position(), {0, 0, 2});
    other.transform().SetPosition({0, 1, 0});
    // The leaf now stands at (0, 1, 2), and the point lies one further along Z.
    ExpectNear(t.TransformPoint({0, 0, 1}), {0, 1, 3});
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    engine::World world;
    auto& t = world.CreateObject("t").transform();
    t.SetPosition({1, 1, 1});
    t.LookAt({1, 1, 11});
    ExpectNear(t.forward(), {0, 0, 1});
    t.LookAt({4, 5, 1});
    // The offset is (3, 4, 0), of length 5, which normalises to (0.6, 0.8, 0).
    ExpectNear(t.forward(), {0.6f, 0.8f, 0});
    // Here the view direction is parallel to the up axis, so their cross product is zero and gives
    // no sideways direction.
    t.LookAt({1, 9, 1});  // straight up: still a valid rotation
    ExpectNear(t.forward(), {0, 1, 0});
    // The offset has no length, so dividing by it would give NaN.
    t.LookAt({1, 1, 1});  // onto itself: no change of direction required, no NaN
    EXPECT_FALSE(std::isnan(t.forward().x));
}

TEST(Transform, BlendsClampTheirFactor) {
    const Quat a = math::Identity();
    const Quat b = math::AngleAxis(90, math::kUp);
    // A factor of 2 counts as 1 and stops at 90 degrees; going on would reach 180. Below, -1
    // counts as 0.
    ExpectNear(math::Slerp(a, b, 2.0f) * math::kForward, b * math::kForward);
    ExpectNear(math::Nlerp(a, b, -1.0f) * math::kForward, math::kForward);
    ExpectNear(math::Lerp(Vec3(0), Vec3(10), 0.25f), Vec3(2.5f));
}

TEST(Transform, StepsTowardsATargetNeverOvershoot) {
    struct Case {
        float from, to, step, result;
    };
    // The step is a distance without a sign: the target decides the direction, and 9 moving by 3
    // stops at 10.
    for (Case c : {Case{0, 10, 3, 3}, Case{0, -10, 3, -3}, Case{9, 10, 3, 10}, Case{5, 5, 1, 5}})
        EXPECT_FLOAT_EQ(math::MoveTowards(c.from, c.to, c.step), c.result)
            << c.from << "->" << c.to;
    // The target is 5 away, so a step of 2 covers two fifths of each component.
    ExpectNear(math::MoveTowards(Vec3(0), Vec3(3, 4, 0), 2), Vec3(1.2f, 1.6f, 0));
    ExpectNear(math::MoveTowards(Vec3(0), Vec3(3, 4, 0), 9), Vec3(3, 4, 0));
    // Two frames of 0.01 s close as much of the gap as one of 0.02 s.
    const float twice = 1 - (1 - math::Approach(5, 0.01f)) * (1 - math::Approach(5, 0.01f));
    // The gaps left over multiply, which is why the amount closed does not depend on how the time
    // is cut into frames.
    EXPECT_NEAR(twice, math::Approach(5, 0.02f), 1e-6);
    EXPECT_EQ(math::Approach(0, 0.02f), 0.0f);
}

}  // namespace

// ---- the change watch the physics follows transforms with --------------------------------------

std::vector<std::string> TakeChangedNames(engine::World& world) {
    std::vector<engine::Transform*> changed;
    engine::TransformWatch::TakeChanged(world, changed);
    std::vector<std::string> names;
    for (engine::Transform* t : changed)
        names.push_back(t->gameObject().name());
    // The order of the list is not part of the checks, and std::unique drops only neighbouring
    // duplicates, so the names are sorted first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

TEST(TransformWatch, ListsWatchedTransformsThatChangedThemselvesOrThroughAnAncestor) {
    using Names = std::vector<std::string>;
    engine::World world;
    auto& city = world.CreateObject("city");
    // The chain is city, block, house, door; the tree hangs beside the block and the lamp stands
    // alone.
    auto& block = world.CreateObject("block", &city);
    auto& house = world.CreateObject("house", &block);
    auto& door = world.CreateObject("door", &house);
    auto& tree = world.CreateObject("tree", &city);
    auto& lamp = world.CreateObject("lamp");
    engine::TransformWatch::Watch(house.transform());
    engine::TransformWatch::Watch(door.transform());
    engine::TransformWatch::Watch(lamp.transform());
    EXPECT_EQ(TakeChangedNames(world), Names{}) << "watching is not a change";

    tree.transform().SetPosition({1, 0, 0});
    EXPECT_EQ(TakeChangedNames(world), Names{}) << "nothing watched there";
    door.transform().SetLocalRotation(math::AngleAxis(30, math::kUp));
    door.transform().SetPosition({0, 0, 1});
    // The house is watched too but stays out: a child's change does not count for its parent.
    EXPECT_EQ(TakeChangedNames(world), Names{"door"}) << "listed once, then taken";
    EXPECT_EQ(TakeChangedNames(world), Names{});
    city.transform().SetPosition({0, 5, 0});
    lamp.transform().SetLocalScale(Vec3(2));
    // The house and door are listed because the city above them moved, the lamp because of its own
    // scale.
    EXPECT_EQ(TakeChangedNames(world), (Names{"door", "house", "lamp"}));

    // Re-parented, the watched ones count under their new ancestors only.
    house.transform().SetParent(&lamp.transform());
    // The door comes along because its parent moved; the lamp is not listed merely for gaining a
    // child.
    EXPECT_EQ(TakeChangedNames(world), (Names{"door", "house"}));
    // The block was above the house until the re-parenting, so an outdated chain would list the
    // house and door here.
    block.transform().SetPosition({3, 0, 0});
    EXPECT_EQ(TakeChangedNames(world), Names{});
    lamp.transform().SetPosition({0, 1, 0});
    EXPECT_EQ(TakeChangedNames(world), (Names{"door", "house", "lamp"}));

    engine::TransformWatch::Unwatch(door.transform());
    engine::TransformWatch::Unwatch(house.transform());
    door.transform().SetPosition({0, 0, 2});
    EXPECT_EQ(TakeChangedNames(world), Names{});

    // A watched transform removed after it changed is left out.
    engine::TransformWatch::Watch(door.transform());
    door.transform().SetPosition({0, 0, 3});
    // The door is a child of the house and goes with it, while its change has not been taken yet.
    world.Destroy(house);
    world.Step(0.02f);
    EXPECT_EQ(TakeChangedNames(world), Names{});
    // The lamp lost its children in the removal but is still watched itself.
    lamp.transform().SetPosition({0, 2, 0});
    EXPECT_EQ(TakeChangedNames(world), Names{"lamp"});
}
