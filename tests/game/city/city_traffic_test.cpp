// The city's traffic as a player lives it: short light cycles, cars around the player, and a
// car that stops at the line (its nose a little over it) is never fined.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "game/state/DataGame.hpp"
#include "game/traffic/TrafficLights.hpp"
#include "tests/game/city/city_fixture.hpp"
#include "tools/citygen/city.hpp"

namespace city_test {
namespace {

using engine::Vec3;

TEST_F(CityFixture, EveryLightCyclesInTwentyToThirtySeconds) {
    Seconds(0.1f);
    int crossings = 0;
    world.ForEachObject([&](engine::SceneObject& o) {
        const auto* lights = o.GetComponent<game::TrafficLights>();
        if (!lights) return;
        ++crossings;
        const float cycle = lights->time * static_cast<float>(lights->trafficLights.size());
        EXPECT_GE(cycle, 20.0f) << o.name();
        EXPECT_LE(cycle, 30.0f) << o.name();
    });
    EXPECT_GT(crossings, 20);
}

TEST_F(CityFixture, TrafficDrivesAroundThePlayer) {
    // A minute at the start, counting the traffic within two blocks of the player.
    const Vec3 at = Object(citygen::ids::kMarker).transform().position();
    int samples = 0, near = 0;
    for (int s = 0; s < 60; ++s) {
        Seconds(1);
        if (s < 20) continue;  // the spawn points start within their first ten seconds
        ++samples;
        world.ForEachObject([&](engine::SceneObject& o) {
            if (o.activeInHierarchy() && o.tag() == "AI" &&
                engine::math::Distance(o.transform().position(), at) < 120.0f)
                ++near;
        });
    }
    const float average = static_cast<float>(near) / static_cast<float>(samples);
    std::printf("traffic cars within 120 m of the player: %.1f on average\n", average);
    EXPECT_GE(average, 8.0f);
}

TEST_F(CityFixture, ACarStoppedWithItsNoseOverTheLineAtARedIsNotFined) {
    Seconds(1);
    GetIn("car0");
    auto& lights = Get<game::TrafficLights>("lights-2-2");
    const engine::BoxCollider& barrier = *lights.trafficLights[0].collider;
    while (barrier.enabled())
        Seconds(0.02f);
    while (!barrier.enabled())
        Seconds(0.02f);
    Seconds(2.5f);  // the fine window is open
    ASSERT_TRUE(lights.canPay);
    const engine::Transform& stop = barrier.transform();
    const Vec3 road = stop.position() - Vec3(0, stop.position().y, 0);
    // The hatchback is 4 m long, its origin in the middle: the nose 0.4 m over the line.
    const Vec3 f = stop.forward();
    Place("car0", road + f * (0.4f - 2.0f), glm::degrees(std::atan2(f.x, f.z)));
    Seconds(3);
    EXPECT_TRUE(barrier.enabled()) << "still red";
    EXPECT_EQ(game::DataGame::Result, kStartMoney) << "stopping at the line is never fined";
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace city_test
