// A vehicle on its side or roof: its reset control shows after a moment, and pressed, the vehicle
// stands on its wheels again on the nearest lane, at rest, after a short delay.

#include <gtest/gtest.h>

#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/control/ResetVehicle.hpp"
#include "tests/game/city/city_fixture.hpp"

namespace city_test {
namespace {

using engine::Vec3;

TEST_F(CityFixture, AnOverturnedVehicleIsPutBackOnTheRoadNearby) {
    struct Case {
        const char* vehicle;
        bool aboutLength;  // turned about its length (side, roof) or across it (onto its nose)
        float degrees;
        bool held;  // kept there (as a wall holds a bike standing on its nose)
    };
    Seconds(1);
    for (Case c : {Case{"car0", true, 180, false}, Case{"car0", true, 90, false},
                   Case{"moto", false, 80, true}}) {
        SCOPED_TRACE(testing::Message() << c.vehicle << " turned " << c.degrees);
        GetIn(c.vehicle);
        const std::string button = std::string(c.vehicle) + "-reset";
        Seconds(0.5f);
        EXPECT_FALSE(Shown(button)) << "upright, there is nothing to reset";
        engine::Transform& t = Object(c.vehicle).transform();
        const Vec3 from = t.position() + Vec3(0, 1.5f, 0);
        const Vec3 axis = c.aboutLength ? t.forward() : t.right();
        const engine::Quat over = engine::math::AngleAxis(c.degrees, axis) * t.rotation();
        auto tip = [&] {
            t.SetPositionAndRotation(from, over);
            engine::Physics::SyncTransforms();
        };
        tip();
        for (int i = 0; i < 25; ++i) {
            Seconds(0.02f);
            if (c.held) tip();
        }
        EXPECT_FALSE(Shown(button)) << "not at once: a roll may right itself";
        for (int i = 0; i < 75; ++i) {
            Seconds(0.02f);
            if (c.held) tip();
        }
        ASSERT_TRUE(Shown(button));
        ASSERT_TRUE(Click(button));
        EXPECT_TRUE(Get<game::ResetVehicle>(c.vehicle).resetting());
        Seconds(1.5f);
        EXPECT_GT(t.up().y, 0.95f) << "on its wheels";
        EXPECT_LT(engine::math::Distance(t.position(), from), 40.0f) << "nearby";
        EXPECT_LT(engine::math::Magnitude(Get<engine::Rigidbody>(c.vehicle).velocity()), 1.0f);
        EXPECT_FALSE(Shown(button));
        Seconds(2);
        EXPECT_GT(t.up().y, 0.95f) << "and it stays so";
        ASSERT_TRUE(Click(std::string(c.vehicle) + "-exit"));
        Seconds(0.2f);
    }
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace city_test
