/*
 * Checks that a world keeps its one object through a step.
 */
#include <gtest/gtest.h>

#include "engine/core/world.hpp"

TEST(Smoke, WorldSteps) {
    engine::World world;
    world.CreateObject("a");
    world.Step(0.02f);
    EXPECT_EQ(world.objectCount(), 1);
}
