// The dressed city as the generator lays it out: every approach to a crossing with lights has a
// zebra crossing with its stop line before it, every block its kerbs, the avenues their trees,
// the beach its palms on the sand, and the sea rolls (its tiles draw with the "Water" shader).

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/transform.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/traffic/TrafficLights.hpp"
#include "tests/game/city/city_fixture.hpp"

namespace city_test {
namespace {

// Horizontal distance between two points.
float Apart(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST_F(CityFixture, TheStreetsAndTheBeachAreDressed) {
    int approaches = 0, kerbs = 0, trees = 0, palms = 0, waves = 0;
    float townSouth = 1e9f;
    world.ForEachObject([&](engine::SceneObject& o) {
        const std::string& name = o.name();
        if (name.rfind("kerb-", 0) == 0) ++kerbs;
        if (name.rfind("street-tree", 0) == 0) ++trees;
        if (name.rfind("kerb-", 0) == 0)
            townSouth = std::min(townSouth, o.transform().position().z);
        if (name.rfind("sea-tile", 0) == 0) {
            const auto* r = o.GetComponentInChildren<engine::MeshRenderer>();
            if (r && r->sharedMaterial && r->sharedMaterial->shader() == "Water") ++waves;
        }
        if (!o.GetComponent<game::TrafficLights>()) return;
        // Each approach's light, by its barrier "lights-i-j-d-barrier": the stop line and
        // the zebra of the same approach.
        const std::string ij = name.substr(std::string("lights-").size());
        for (int d = 0; d < 4; ++d) {
            const std::string key = ij + "-" + std::to_string(d);
            if (!world.Find(name + "-" + std::to_string(d) + "-barrier")) continue;
            ++approaches;
            const engine::Vec3 centre = o.transform().position();
            const engine::Vec3 stop = Object("stop-" + key).transform().position();
            const engine::Vec3 zebra = Object("zebra-" + key).transform().position();
            EXPECT_GT(Apart(stop, centre), Apart(zebra, centre) + 1.0f)
                << key << ": the stop line stands before the zebra";
            EXPECT_LT(Apart(zebra, centre), 12.0f) << key << ": the zebra is at the crossing";
        }
    });
    EXPECT_GE(approaches, 40);
    EXPECT_EQ(kerbs % 4, 0) << "four kerbs a block";
    EXPECT_GE(kerbs, 4 * 30);
    EXPECT_GE(trees, 30);
    EXPECT_GT(waves, 0) << "the sea's tiles roll";
    world.ForEachObject([&](engine::SceneObject& o) {
        const std::string& name = o.name();
        if (name.rfind("palm", 0) != 0 || name.size() < 5 || !std::isdigit(name[4])) return;
        ++palms;
        EXPECT_LT(o.transform().position().z, townSouth) << o.name() << " stands on the beach";
    });
    EXPECT_GE(palms, 20);
}

}  // namespace
}  // namespace city_test
