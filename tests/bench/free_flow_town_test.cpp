// The free-flow benchmark's town: its vehicles round the blocks all drive, and they do not reach
// the corners in waves (a corner's trigger contacts make a vehicle there cost more a step, so a
// wave would show as a stretch of slow frames that real traffic does not make).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/traffic/town.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"

namespace {

using traffic_bench::Town;

// Vehicles within `reach` metres of a junction's centre along their street: about to turn, in
// the turn, or just out of it.
int NearCorners(Town& town, float reach) {
    std::vector<engine::SceneObject*> vehicles;
    town.world().FindObjectsWithTag("AI", vehicles);
    int near = 0;
    for (const engine::SceneObject* v : vehicles) {
        const engine::Vec3 p = v->transform().position();
        const float dx = std::fabs(p.x - std::round(p.x / Town::kBlock) * Town::kBlock);
        const float dz = std::fabs(p.z - std::round(p.z / Town::kBlock) * Town::kBlock);
        near += dx < reach && dz < reach;
    }
    return near;
}

TEST(FreeFlowTown, VehiclesRoundTheBlocksAllDriveAndReachTheCornersEvenly) {
    constexpr int kVehicles = 1000;
    constexpr float kFrame = 1.0f / 60;
    Town town(kVehicles, 1, Town::Layout::GreenLoops);
    for (int i = 0; i < 600; ++i)  // the benchmark's warm-up: every block has started
        town.Frame(kFrame);
    town.MarkPositions();
    // The benchmark's timed 10 s hold every corner's turn of every speed more than once.
    int fewest = kVehicles, most = 0;
    for (int i = 0; i < 600; ++i) {
        town.Frame(kFrame);
        EXPECT_EQ(town.standingCount(), 0) << "frame " << i;
        const int near = NearCorners(town, 14);
        fewest = std::min(fewest, near);
        most = std::max(most, near);
    }
    EXPECT_EQ(town.vehicleCount(), kVehicles);
    EXPECT_EQ(town.MovedCount(20), kVehicles);
    // Spread evenly, some 28 m of each 60 m street lie near a corner: over a third of the
    // vehicles, give or take a few dozen. Started all together, the share swung between a
    // tenth and more than half.
    EXPECT_GT(fewest, kVehicles * 3 / 10);
    EXPECT_LT(most, kVehicles / 2);
    EXPECT_LT(most, fewest * 3 / 2);
}

}  // namespace
