// The city's cameras as a player meets them: leaving a car beside a wall puts the walker on the
// open side, in view; a trailer behind a car moves the chase view back and up over it.

#include <gtest/gtest.h>

#include "engine/character/character_camera.hpp"
#include "engine/character/follow_rig.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/vehicles/car_camera.hpp"
#include "tests/game/city/city_fixture.hpp"
#include "tools/citygen/city.hpp"

namespace city_test {
namespace {

using engine::Vec3;

TEST_F(CityFixture, LeavingBesideAWallPutsTheWalkerOnTheOpenSideAndInView) {
    Seconds(1);
    GetIn("car0");
    // A wall along the driver's side, where the exit point is.
    const engine::Transform& car = Object("car0").transform();
    const Vec3 door = Object("car0-exit-point").transform().position();
    engine::SceneObject& wall = world.CreateObject("test wall");
    wall.transform().SetPositionAndRotation(door + Vec3(0, 1.5f, 0), car.rotation());
    wall.AddComponent<engine::BoxCollider>().SetSize(Vec3(0.6f, 3, 6));
    engine::Physics::SyncTransforms();
    Seconds(0.2f);

    ASSERT_TRUE(Click("car0-exit"));
    Seconds(0.5f);
    const engine::Transform& walker = Object(citygen::ids::kCharacter).transform();
    const Vec3 side = car.InverseTransformPoint(walker.position());
    EXPECT_GT(side.x, 0.5f) << "out on the passenger side, not in the wall";
    // Nothing, the car included, stands between the walking camera and the walker.
    const Vec3 eye = Object("on-foot-camera").transform().position();
    const Vec3 chest = walker.position() + Vec3(0, 1.2f, 0);
    const float length = engine::math::Distance(eye, chest);
    EXPECT_FALSE(engine::follow::ViewBlocked(chest, (eye - chest) / length, length,
                                             engine::kDefaultRaycastMask,
                                             &Object(citygen::ids::kCharacter)));
    EXPECT_EQ(Errors(), "");
}

TEST_F(CityFixture, AJetSkiTrailerBehindTheCarMovesTheChaseBackAndUp) {
    Seconds(1);
    GetIn("car0");
    const auto& chase = Get<engine::CarCamera>("car0-cam-chase");
    auto flat = [&] {
        Vec3 d = chase.transform().position() - Object("car0").transform().position();
        return engine::math::Magnitude(Vec3(d.x, 0, d.z));
    };
    Seconds(2);
    const float before = flat();
    Object("car0-jet-trailer").SetActive(true);
    Object("car0-jet").SetActive(true);
    Seconds(4);
    EXPECT_TRUE(chase.towing());
    EXPECT_GT(flat(), before + chase.trailerExtraDistance - 0.5f);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace city_test
