// Queries with a memory of the scenery (a vehicle's ground ray and sensor box): whatever changes
// about them, frame by frame they answer exactly what the same query without a memory answers.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using namespace engine;

constexpr int kFrames = 80;
constexpr float kStep = 0.25f;  // metres the query moves along +Z each frame
constexpr int kChangeAt = 20;   // the frame the change comes in
constexpr float kStart = -10;   // the query's first Z

// The scene both queries run in: a ground tile whose top is at y = 0, a floor further down, and
// a wall beside the way (scenery the memory's room must keep clear of).
struct Street {
    SceneObject* ground = &MakeBox("ground", Vec3(0, -0.5f, 0), Vec3(8, 1, 60));
    SceneObject* floor = &MakeBox("floor", Vec3(0, -3, 0), Vec3(40, 1, 80));
    SceneObject* wall = &MakeBox("wall", Vec3(5, 2, 0), Vec3(1, 4, 60));
};

struct Case {
    const char* name;
    std::function<void(Street&)> change;  // at frame kChangeAt
};

// What changes under the queries' way, just ahead of them (Z -4 to 0; they are at Z -5 then, in
// the room their memory holds) or about them.
const Case kCases[] = {
    {"a step switched on ahead",
     [](Street&) { MakeBox("step", Vec3(0, 0.1f, -2), Vec3(2, 0.2f, 4)); }},
    {"a body arriving ahead",
     [](Street&) { MakeBox("cart", Vec3(0, 0.1f, -2), Vec3(2, 0.2f, 4), Body::Kinematic); }},
    {"the ground lowered", [](Street& s) { s.ground->transform().SetPosition(Vec3(0, -0.7f, 0)); }},
    {"the ground on a layer the queries skip",
     [](Street& s) { s.ground->SetLayer(kIgnoreRaycastLayer); }},
    {"the ground destroyed", [](Street& s) { Destroy(*s.ground); }},
    {"the ground's collider switched off",
     [](Street& s) { s.ground->GetComponent<Collider>()->SetEnabled(false); }},
    {"the wall moved onto the way",
     [](Street& s) { s.wall->transform().SetPosition(Vec3(0, 0.2f, -2)); }},
    {"seventy boxes far away, then a step ahead",
     [](Street&) {
         for (int i = 0; i < 70; ++i)
             MakeBox("far " + std::to_string(i), Vec3(100, 0, static_cast<float>(i)), Vec3(1));
         MakeBox("step", Vec3(0, 0.1f, -2), Vec3(2, 0.2f, 4));
     }},
};

// Runs each case in a world of its own: `query(z, memory)` casts the query at Z with a memory
// and without, and compares the answers. Checks
// that the memory held a room for most frames before the change (so it was put to the test).
void RunCases(const std::function<void(float z, SceneryMemory& memory)>& query) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        World world;
        Street street;
        Steps(1);
        SceneryMemory memory;
        int remembered = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            if (frame == kChangeAt) c.change(street);
            query(kStart + frame * kStep, memory);
            if (frame < kChangeAt) remembered += memory.holdsRoom();
            Steps(1);
        }
        EXPECT_GT(remembered, kChangeAt / 2);
    }
}

TEST(SceneryMemory, AGroundRayAnswersAsWithoutMemoryWhateverChangesUnderIt) {
    RunCases([](float z, SceneryMemory& memory) {
        const Vec3 origin(0, 0.5f, z), down(0, -1, 0);
        RaycastHit fresh, kept;
        const bool freshHit = Physics::Raycast(origin, down, 50, kDefaultRaycastMask, fresh);
        EXPECT_EQ(Physics::Raycast(origin, down, 50, kDefaultRaycastMask, kept, memory), freshHit);
        if (!freshHit) return;
        EXPECT_EQ(kept.distance, fresh.distance);
        EXPECT_EQ(kept.point, fresh.point);
        EXPECT_EQ(kept.normal, fresh.normal);
        EXPECT_EQ(kept.collider, fresh.collider);
    });
}

TEST(SceneryMemory, ASensorBoxAnswersAsWithoutMemoryWhateverChangesBeforeIt) {
    int touching = 0;
    RunCases([&](float z, SceneryMemory& memory) {
        // A turned box low over the way, clear of the ground's top face.
        const Vec3 center(0, 0.25f, z), half(0.8f, 0.1f, 1.5f);
        const Quat turn = math::AngleAxis(10, math::kUp);
        const LayerMask sensed = LayerMask::Layer(0);
        const bool fresh = Physics::CheckBox(center, half, turn, sensed);
        EXPECT_EQ(Physics::CheckBox(center, half, turn, sensed, memory), fresh);
        touching += fresh;
    });
    EXPECT_GT(touching, 0);  // the changes did come into the box's way
}

}  // namespace
}  // namespace physics_test
