// The traffic components in a scene file, and a street of traffic that allocates nothing per
// frame once warm.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/scene/scene_file.hpp"
#include "game/traffic/AIController.hpp"
#include "game/traffic/AIWaypoint.hpp"
#include "game/traffic/TrafficLights.hpp"
#include "tests/game/traffic/traffic_fixture.hpp"
#include "tests/support/allocation_counter.hpp"

namespace traffic_test {
namespace {

using namespace engine;

// A street along +Z with a spawn point at its start, two waypoints, a crossing whose light 1
// holds the street back, a fine trigger and an activation zone.
constexpr const char* kStreet = R"({
  "audioClips": {"Hum": {"sound": "engineHum", "length": 1}, "Horn": {"sound": "horn", "length": 0.6}},
  "templates": [
    {"id": "car", "tag": "AI", "layer": 8, "components": [
      {"type": "BoxCollider", "fields": {"size": [2, 1.5, 4.5], "center": [0, 0.75, 0]}},
      {"type": "Rigidbody", "fields": {"isKinematic": true, "mass": 1200}},
      {"type": "AudioSource", "fields": {"clip": "Hum", "loop": true, "playOnAwake": true}},
      {"type": "AIVehicle", "fields": {"maxVelocity": 50, "sensorStartPosition": "#sensor/Transform",
        "ObjstacleLayer": [8, 9, 10], "wheels": ["#wheel/Transform"], "mask": [0]}}]},
    {"id": "sensor", "parent": "#car", "transform": {"position": [0, 0.6, 2.4]},
     "components": [{"type": "AudioSource", "fields": {"clip": "Horn"}}]},
    {"id": "wheel", "parent": "#car", "transform": {"position": [0.9, 0.35, 1.4]}}
  ],
  "objects": [
    {"id": "ground", "transform": {"position": [0, -0.5, 0]},
     "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
    {"id": "marker", "tag": "cuboplayer", "transform": {"position": [40, 0, 0]}},
    {"id": "player", "tag": "Player", "transform": {"position": [40, 0, 0]}},
    {"id": "traffic", "components": [{"type": "AIController", "fields": {
      "vehiclesToInstantiate": [{"vehicleTemplate": "#car", "chanceInstantiate": 1}],
      "minDistanceToInstantiate": 10, "distanceToDestroy": 300, "timeToIntantiate": 3,
      "timeToCheck": 1, "maxVehicles": 4}}]},
    {"id": "spawn", "parent": "#traffic", "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 2, 6], "center": [0, 1, 0]}},
      {"type": "AIInstantiate", "fields": {"nextWaypoint": "#wp1/Transform"}}]},
    {"id": "wp1", "transform": {"position": [0, 0, 30]}, "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [6, 2, 2], "center": [0, 1, 0]}},
      {"type": "AIWaypoint", "fields": {"nextWaypoint": ["#wp2/Transform"]}}]},
    {"id": "wp2", "transform": {"position": [0, 0, 150]}, "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [6, 2, 2], "center": [0, 1, 0]}},
      {"type": "AIWaypoint", "fields": {"nextWaypoint": ["#wp1/Transform"]}}]},
    {"id": "crossing", "transform": {"position": [0, 0, 60]}, "components": [
      {"type": "TrafficLights", "fields": {"time": 10, "trafficLights": [
        {"collider": "#barrier0/BoxCollider", "green": "#green0", "red": "#red0"},
        {"collider": "#barrier1/BoxCollider", "green": "#green1", "red": "#red1"}]}}]},
    {"id": "barrier0", "parent": "#crossing", "layer": 10, "transform": {"position": [20, 1, 0]},
     "components": [{"type": "BoxCollider", "fields": {"size": [6, 2, 0.5]}}]},
    {"id": "barrier1", "parent": "#crossing", "layer": 10, "transform": {"position": [0, 1, 0]},
     "components": [{"type": "BoxCollider", "fields": {"size": [6, 2, 0.5]}}]},
    {"id": "green0", "parent": "#crossing"}, {"id": "red0", "parent": "#crossing"},
    {"id": "green1", "parent": "#crossing"}, {"id": "red1", "parent": "#crossing"},
    {"id": "fine", "parent": "#crossing", "transform": {"position": [0, 1, 2]}, "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [6, 2, 2]}},
      {"type": "Multa", "fields": {"fineAmount": 80, "noticeSeconds": 2}}]},
    {"id": "zone", "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [50, 5, 50]}},
      {"type": "AIOtimization", "fields": {"objects": ["#spawn"]}}]}
  ]
})";

// Runs 2000 steps of 0.02 s, 40 s in all, and samples the cars after each one. Stopping at the
// light and passing a waypoint are momentary, so they are latched in flags; the number of cars is
// judged from the last frame alone.
TEST(TrafficScene, AStreetFromAFileSpawnsDrivesStopsAtRedAndFollowsItsWaypoints) {
    World world;
    // A fixed seed makes the spawner's random draws the same on each run.
    Random::Seed(5);
    // The capture has to exist before the load, since the loop below turns each line logged by
    // then into a failure. A field name that the loader complains about therefore fails the test
    // even if the cars still drive.
    LogCapture log;
    ASSERT_TRUE(LoadSceneText(world, kStreet, "street.json"));
    for (const LogLine& line : log.lines())
        ADD_FAILURE() << line.text;
    std::vector<SceneObject*> cars;
    bool stoppedAtRed = false, handedOn = false;
    // Held by reference across the whole run, because the waypoint test below compares addresses
    // and not positions.
    const Transform& wp2 = world.Find("wp2")->transform();
    for (int frame = 0; frame < 40 * 50; ++frame) {
        world.Step(0.02f);
        // Emptied each frame so that after the loop the list holds the last frame's cars, not a
        // sum over all frames.
        cars.clear();
        world.FindObjectsWithTag("AI", cars);
        auto& lights = *world.Find("crossing")->GetComponent<game::TrafficLights>();
        for (SceneObject* car : cars) {
            auto& v = *car->GetComponent<game::AIVehicle>();
            const float z = car->transform().position().z;
            // Barrier 1 stands across the street at z 60, so a car that waits for it has its pivot
            // a little short of that. The lower limit of 45 keeps out cars that stand still for
            // another reason, such as one that has just spawned at z 0.
            if (lights.greenIndex() == 0 && v.currentVelocity() == 0 && z > 45 && z < 60)
                stoppedAtRed = true;
            // The spawn point gives a new car wp1 as its target, so a car that aims at wp2 must
            // have been passed on by the waypoint at z 30.
            handedOn |= v.LookAt == &wp2;
        }
    }
    EXPECT_GT(cars.size(), 1u);
    // One above maxVehicles is allowed because the cap is applied by a periodic count: the single
    // spawn point can still add a car between the count that found room and the next one.
    EXPECT_LE(cars.size(), 4u + 1);
    EXPECT_TRUE(stoppedAtRed);
    EXPECT_TRUE(handedOn);
}

// The first 40 s let buffers grow to their working size, and only the 20 s after that are
// measured. The vehicle counts at the end prove that the measured stretch held both queues and
// moving traffic, as an idle street would pass the allocation check without testing anything.
TEST(TrafficScene, DrivingTrafficAllocatesNothingPerFrameOnceWarm) {
    // A loop of four waypoints around a 120 x 120 block with 24 vehicles on it, and a van that
    // pulls into the lane and out again every 5 seconds: the traffic queues behind it, honks,
    // and drives on.
    TrafficWorld t;
    t.Ground();
    const Vec3 corners[] = {{0, 0, 0}, {0, 0, 120}, {120, 0, 120}, {120, 0, 0}};
    std::vector<game::AIWaypoint*> waypoints;
    for (const Vec3& c : corners) {
        SceneObject& w = t.Trigger("corner", c + Vec3(0, 1, 0), Vec3(8, 2, 8));
        waypoints.push_back(&w.AddComponent<game::AIWaypoint>());
    }
    // Linked in a second pass because each waypoint needs its successor to exist. For i = 3 the
    // index (3 + 1) % 4 is 0, which closes the loop.
    for (int i = 0; i < 4; ++i)
        waypoints[i]->nextWaypoint = {waypoints[(i + 1) % 4]->transform()};
    // The van carries no "AI" tag but sits on kAiLayer, which is in the vehicles' obstacle mask,
    // so they brake for it. It starts halfway along the side that runs from (120, 0, 120) to (120,
    // 0, 0).
    SceneObject& van =
        t.KinematicProbe("van", "Untagged", Vec3(120, 1, 60), Vec3(2, 2, 5), kAiLayer);
    SceneObject& car = t.VehicleTemplate({.maxVelocity = 50, .hornSeconds = 1});
    // These pointers are read after every step, so no vehicle may be removed during the run.
    std::vector<game::AIVehicle*> vehicles;
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 6; ++k) {
            const Vec3 from = corners[side], to = corners[(side + 1) % 4];
            // The fractions run from 0.1 to 0.75, which on a side of 120 means 12 to 90 from its
            // first corner, with 15.6 between neighbours.
            const Vec3 at = from + (to - from) * (0.1f + 0.13f * k);
            vehicles.push_back(&t.Spawn(car, at, math::LookRotation(to - from),
                                        &waypoints[(side + 1) % 4]->transform()));
        }
    long stoppedFrames = 0, movingFrames = 0;
    auto run = [&](int seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            // 300 frames at 60 per second are 5 s, and the van enters the lane on frame 0 of each
            // call. The warm-up has eight such blocks and ends with the van outside, so the
            // measured run carries on the alternation without a break.
            if (frame % 300 == 0) {
                const bool inLane = (frame / 300) % 2 == 0;
                van.transform().SetPosition(Vec3(inLane ? 120.0f : 140.0f, 1, 60));
            }
            t.world.Step(kFrame60);
            for (const game::AIVehicle* v : vehicles)
                (v->currentVelocity() == 0 ? stoppedFrames : movingFrames)++;
        }
    };
    run(40);
    const long before = avenida_testing::AllocationCount();
    // Reset so that the totals below cover the measured run only: 20 s x 60 frames x 24 vehicles
    // give 28800 readings.
    stoppedFrames = movingFrames = 0;
    run(20);
    EXPECT_EQ(avenida_testing::AllocationCount() - before, 0);
    EXPECT_GT(stoppedFrames, 1000) << "some of the traffic queued";
    EXPECT_GT(movingFrames, 10000) << "most of it drove";
}

}  // namespace
}  // namespace traffic_test
