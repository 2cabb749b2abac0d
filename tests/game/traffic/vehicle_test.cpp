// The traffic vehicle: speed, movement, ground snap, sensors, steering, wheels, collisions and
// the recovery, the horn and the removal; and the waypoint hand-off.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "game/traffic/AIWaypoint.hpp"
#include "tests/game/traffic/traffic_fixture.hpp"

namespace traffic_test {
namespace {

using namespace engine;

// Far ahead along +Z: a target that keeps a vehicle going straight.
SceneObject& FarAhead(TrafficWorld& t) {
    SceneObject& o = t.world.CreateObject("far ahead");
    o.transform().SetPosition(Vec3(0, 0, 100000));
    return o;
}

float AngleBetween(Quat a, Quat b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them: a
    // quarter turn gives 0.707, acos makes that 45 degrees, and doubling gives 90. fabs treats q
    // and -q, the same rotation, as equal, and min keeps rounding above 1 from making acos return
    // NaN.
    return glm::degrees(2 * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}

TEST(Vehicle, SpeedIsTruncatedEveryFrameAndSettlesBelowTopSpeed) {
    struct Case {
        float dt;
        std::vector<int> first;
        int settles;
    };
    // The expected speeds fit a step that closes dt * 5 of the gap to 60 and drops the fraction.
    // At 1/60 s that is a twelfth: 5, then 5 + 55/12 = 9.58 becomes 9, then 9 + 51/12 = 13.25
    // becomes 13. At 49 the gain is 11/12, less than one, so the speed sticks there; at 1/30 s the
    // share is a sixth and it sticks at 55.
    const Case cases[] = {
        {1.0f / 60, {5, 9, 13, 16, 19}, 49},
        {1.0f / 30, {10, 18, 25}, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        TrafficWorld t;
        t.Ground();
        game::AIVehicle& v = t.Vehicle(Vec3(0), &FarAhead(t).transform());
        std::vector<int> speeds;
        float travelled = 0;
        for (int i = 0; i < 240; ++i) {
            t.world.Step(c.dt);
            speeds.push_back(v.currentVelocity());
            // Dividing km/h by 3.6 gives metres per second. The speed is read after the step, so
            // the sum matches only if the vehicle moves with the speed computed in that same
            // frame.
            travelled += c.dt * static_cast<float>(v.currentVelocity()) / 3.6f;
        }
        EXPECT_EQ(std::vector<int>(speeds.begin(), speeds.begin() + c.first.size()), c.first);
        EXPECT_EQ(speeds.back(), c.settles);
        EXPECT_EQ(speeds[speeds.size() - 60], c.settles) << "settled, not still creeping up";
        const Vec3 p = v.transform().position();
        EXPECT_NEAR(p.z, travelled, 1e-3f) << "moved along its own forward axis only";
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
}

TEST(Vehicle, WheelsSpinAboutTheirOwnXAxisWithTheSpeed) {
    TrafficWorld t;
    t.Ground();
    game::AIVehicle& v = t.Vehicle(Vec3(0), &FarAhead(t).transform());
    float degrees = 0;
    for (int i = 0; i < 30; ++i) {
        t.Frames(1);
        // Ten degrees per second for each km/h: at 49 km/h a 1/60 s frame adds 490 / 60 = 8.17
        // degrees. It is summed frame by frame because the speed is still rising.
        degrees += kFrame60 * static_cast<float>(v.currentVelocity() * 10);
    }
    for (const Ref<Transform>& wheel : v.wheels)
        EXPECT_LT(AngleBetween(wheel->localRotation(), math::AngleAxis(degrees, math::kRight)),
                  0.01f);
}

TEST(Vehicle, GroundSnapTakesTheHeightOfTheFirstSolidBelowWithinReach) {
    // The vehicle starts at height 0.3; its ground ray starts 0.5 higher and reaches 50 down.
    struct Case {
        const char* name;
        float groundTop;
        int groundLayer;
        float expectedHeight;
    };
    // The ray runs from 0.3 + 0.5 = 0.8 down to 0.8 - 50 = -49.2. A top at -49.1 is reached and
    // pulls the vehicle down; one at -49.3 is not, so the vehicle keeps its 0.3.
    const Case cases[] = {
        {"ground 49.9 below the ray's start", 0.8f - 49.9f, 0, 0.8f - 49.9f},
        {"ground just below the vehicle", 0.1f, 0, 0.1f},
        {"ground beyond the ray's reach", 0.8f - 50.1f, 0, 0.3f},
        {"ground on the layer rays ignore", 0.1f, kIgnoreRaycastLayer, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrafficWorld t;
        t.Box("ground", Vec3(0, c.groundTop - 0.5f, 0), Vec3(200, 1, 200), c.groundLayer);
        game::AIVehicle& v = t.Vehicle(Vec3(0, 0.3f, 0), &FarAhead(t).transform());
        t.Frames(3);
        EXPECT_NEAR(v.transform().position().y, c.expectedHeight, 1e-4f);
    }
}

TEST(Vehicle, SensorRangeFollowsTopSpeedAndOnlyObstacleLayersStopIt) {
    // A wall whose near face is `distance` straight ahead of the sensor origin.
    struct Case {
        int maxVelocity;
        float distance;
        int layer;
        float range;
        bool stops;
    };
    // The range is 4 m for top speeds of 30, 40 and 49, and 5 m for 50 and 100, so the same wall
    // at 4.5 m stops only the vehicle with the longer range. The last wall is well within reach
    // but on layer 0, which the sensors do not look for.
    const Case cases[] = {
        {40, 4.5f, kBarrierLayer, 4, false},
        {50, 4.5f, kBarrierLayer, 5, true},
        {49, 3.9f, kBarrierLayer, 4, true},
        {49, 4.1f, kBarrierLayer, 4, false},
        {100, 4.9f, kAiLayer, 5, true},
        {100, 5.1f, kPlayerLayer, 5, false},
        {30, 1.0f, 0, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.maxVelocity << " km/h, wall at " << c.distance
                                          << " on layer " << c.layer);
        TrafficWorld t;
        t.Ground();
        // The added 0.5 is half the wall's depth, which puts its near face, not its centre, at
        // `distance`.
        t.Box("wall", Vec3(0, kSensorLocal.y, kSensorLocal.z + c.distance + 0.5f), Vec3(4, 2, 1),
              c.layer);
        VehicleKind kind;
        kind.maxVelocity = c.maxVelocity;
        game::AIVehicle& v = t.Vehicle(Vec3(0), &FarAhead(t).transform(), kind);
        // After one frame the vehicle has moved only a few centimetres, less than the 0.1 m by
        // which the closest cases meet or miss the range.
        t.Frames(1);
        EXPECT_EQ(v.sensorLength(), c.range);
        EXPECT_EQ(v.targetVelocity(), c.stops ? 0 : c.maxVelocity);
    }
}

TEST(Vehicle, EachSideRayStopsTheVehicleOnItsOwn) {
    // A small post `distance` from the sensor origin, at `degrees` from straight ahead, for a
    // vehicle turned `yaw` degrees (range 5 at 60 km/h).
    struct Case {
        float degrees;
        float distance;
        float yaw;
        bool stops;
    };
    // Posts straight ahead and 22 degrees to either side are seen, those at 30 and 40 are not. A
    // post 0.1 wide covers about 2 degrees at 3 m, so a hit fixes the ray's angle to about one
    // degree. The turned cases prove that the rays follow the vehicle's heading.
    const Case cases[] = {
        {0, 3, 0, true},      {22, 3, 0, true},        {-22, 3, 0, true},     {40, 3, 0, false},
        {-40, 3, 0, false},   {22, 4.9f, 0, true},     {-22, 4.9f, 0, true},  {0, 4.95f, 0, true},
        {22, 4.9f, 90, true}, {-22, 4.9f, -135, true}, {30, 4.9f, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.degrees << " degrees, " << c.distance << " away, turned " << c.yaw);
        TrafficWorld t;
        t.Ground();
        const Quat turn = math::AngleAxis(c.yaw, math::kUp);
        // The offset is first swung by `degrees` about the sensor, then the sensor's place is
        // added, and the sum is turned by `yaw` about the vehicle's origin. In another order the
        // post would miss the ray.
        const Vec3 at =
            turn * (kSensorLocal + math::AngleAxis(c.degrees, math::kUp) * Vec3(0, 0, c.distance));
        t.Box("post", at, Vec3(0.1f), kBarrierLayer);
        SceneObject& ahead = t.world.CreateObject("ahead");
        // The target is turned along with the vehicle, so steering has nothing to correct and
        // cannot swing the rays off the post.
        ahead.transform().SetPosition(turn * Vec3(0, 0, 100000));
        game::AIVehicle& v = t.Vehicle(Vec3(0), &ahead.transform());
        v.transform().SetRotation(turn);
        t.Frames(1);
        EXPECT_EQ(v.targetVelocity(), c.stops ? 0 : 60);
    }
}

TEST(Vehicle, BrakesToZeroAndATurnWaitsUntilItPicksUpSpeedAgain) {
    TrafficWorld t;
    t.Ground();
    SceneObject& target = t.world.CreateObject("to the right");
    target.transform().SetPosition(Vec3(60, 0, 5));
    // The near face is 2.5 - 0.5 = 2 m ahead of the sensor, inside the 5 m range, while the target
    // far to the right gives the stopped vehicle a reason to turn.
    SceneObject& wall =
        t.Box("wall", Vec3(0, 0.6f, kSensorLocal.z + 2.5f), Vec3(4, 2, 1), kBarrierLayer);
    game::AIVehicle& v = t.Vehicle(Vec3(0), &target.transform());
    t.Frames(120);
    ASSERT_EQ(v.currentVelocity(), 0);
    const Quat standing = v.transform().rotation();
    const Vec3 at = v.transform().position();
    t.Frames(120);
    EXPECT_EQ(v.transform().rotation(), standing) << "a stopped vehicle does not turn";
    EXPECT_EQ(v.transform().position(), at);

    wall.GetComponent<BoxCollider>()->SetEnabled(false);
    // The speed still reads 0 after this frame and rises in the next, because the speed step works
    // with the target speed the sensors left in the frame before.
    t.Frames(1);  // the sensors see the way clear
    EXPECT_EQ(v.currentVelocity(), 0);
    t.Frames(1);
    ASSERT_GT(v.currentVelocity(), 0);
    const Vec3 p = v.transform().position();
    // The share of the remaining turn made in one frame grows with the current speed and is 0 at a
    // standstill, which is why the stopped vehicle kept its rotation.
    const float factor = kFrame60 * v.turnRate() * v.currentVelocity() / 60.0f;
    const Quat expected =
        math::Slerp(standing, math::LookRotation(target.transform().position() - p), factor);
    EXPECT_LT(AngleBetween(v.transform().rotation(), expected), 1e-3f);
    // With a turn rate of 0 the expected rotation would equal the standing one and the check above
    // would pass without any turn; this one would not.
    EXPECT_GT(AngleBetween(v.transform().rotation(), standing), 0.01f);
}

TEST(Vehicle, SteersTowardsItsWaypointFasterTheFasterItGoes) {
    TrafficWorld t;
    t.Ground();
    auto make = [&](const char* name, int kmh, float x) -> game::AIVehicle& {
        SceneObject& target = t.world.CreateObject(std::string("target of ") + name);
        // Each target is 30 m to the right and 30 m ahead, so both vehicles have the same 45
        // degrees to turn and only their speed differs.
        target.transform().SetPosition(Vec3(x + 30, 0, 30));
        VehicleKind kind;
        kind.name = name;
        kind.maxVelocity = kmh;
        return t.Vehicle(Vec3(x, 0, 0), &target.transform(), kind);
    };
    game::AIVehicle& slow = make("slow", 40, -500);
    game::AIVehicle& fast = make("fast", 80, 500);
    t.Frames(1);
    EXPECT_EQ(slow.turnRate(), 2.5f);
    EXPECT_EQ(fast.turnRate(), 5.0f);
    const Quat straight = math::Identity();
    EXPECT_GT(AngleBetween(fast.transform().rotation(), straight),
              AngleBetween(slow.transform().rotation(), straight));
    t.Frames(120);
    for (game::AIVehicle* v : {&slow, &fast}) {
        const Vec3 toTarget = math::Normalized(v->LookAt->position() - v->transform().position());
        EXPECT_GT(glm::dot(v->transform().forward(), toTarget), 0.99f) << v->name();
    }
}

// Thrown at the vehicle's flank, where it will be in about a second.
SceneObject& ThrowAtFlank(TrafficWorld& t, game::AIVehicle& v, const char* name) {
    // The box starts 6 m to the side at 6 m/s, so its centre needs 5/6 = 0.83 s to reach the flank
    // 1 m from the vehicle's middle; the aim leads the vehicle by 0.85 s of travel. The side
    // offset is along world X, so the vehicle must be heading along Z.
    const float ahead = static_cast<float>(v.currentVelocity()) / 3.6f * 0.85f;
    const Vec3 p = v.transform().position() + v.transform().forward() * ahead;
    return t.ThrownBox(name, p + Vec3(6, 0.75f, 0), Vec3(-6, 0, 0));
}

TEST(Vehicle, AHitHandsItToPhysicsAndTwoHitsRecoverTwentySecondsAfterTheFirst) {
    TrafficWorld t;
    t.Ground();
    game::AIVehicle& v = t.Vehicle(Vec3(0), &FarAhead(t).transform());
    t.Frames(60, 0.02f);
    ASSERT_TRUE(EngineSoundOf(v).isPlaying());
    ThrowAtFlank(t, v, "first box");
    int frames = 0;
    // The cap of 200 frames, 4 s, turns a box that misses into a failed assertion instead of an
    // endless loop.
    while (!v.isFailed() && frames++ < 200)
        t.Frames(1, 0.02f);
    ASSERT_TRUE(v.isFailed());
    const int64_t hitUs = t.world.timeUs();
    const int speedAtHit = v.currentVelocity();
    EXPECT_GT(speedAtHit, 0);
    EXPECT_FALSE(BodyOf(v).isKinematic());
    EXPECT_FALSE(EngineSoundOf(v).isPlaying());

    t.world.Advance(5);
    const Vec3 moved = v.transform().position();
    t.ThrownBox("second box", moved + Vec3(0, 4, 0), Vec3(0, -8, 0));
    t.world.Advance(3);
    EXPECT_NE(v.transform().position(), moved) << "physics moves it";
    // Stops one 20 ms frame short of 20 s after the first hit, so the next single frame must bring
    // the recovery. A timer restarted by the second hit, over 5 s later, would still be running
    // then.
    while (t.world.timeUs() < hitUs + 20'000'000 - 20'000)
        t.Frames(1, 0.02f);
    EXPECT_TRUE(v.isFailed()) << "the second hit did not start a new recovery";
    EXPECT_EQ(v.currentVelocity(), speedAtHit);
    t.Frames(1, 0.02f);
    EXPECT_EQ(t.world.timeUs(), hitUs + 20'000'000);
    EXPECT_FALSE(v.isFailed());
    EXPECT_TRUE(BodyOf(v).isKinematic());
    EXPECT_TRUE(EngineSoundOf(v).isPlaying());
    EXPECT_EQ(v.currentVelocity(), speedAtHit) << "it drives on with the speed it had";
    const Vec3 resumed = v.transform().position();
    t.Frames(10, 0.02f);
    EXPECT_NE(v.transform().position(), resumed);
}

// The periodic check, replayed with a generator of the same seed: the vehicle's first draw picks
// its first check (3 to 7 s after its first frame); at each check a draw of 0 to 9 happens only
// while the horn is silent and the vehicle stands and is not hit, and 0, 1 or 2 honk.
TEST(Vehicle, HornHonksThreeInTenAtChecksNeverWhileSoundingOrHit) {
    constexpr uint64_t kSeed = 1234;
    constexpr int64_t kHornUs = 7'000'000;  // longer than the 5 s between checks
    TrafficWorld t;
    // The vehicle draws from this shared generator, so seeding must come before its first draw;
    // the oracle below then yields the same numbers in the same order.
    Random::Seed(kSeed);
    t.Ground();
    t.Box("wall", Vec3(0, 0.6f, kSensorLocal.z + 1.5f), Vec3(12, 2, 1), kBarrierLayer);
    VehicleKind kind;
    kind.hornSeconds = 7;
    game::AIVehicle& v = t.Vehicle(Vec3(0), &FarAhead(t).transform(), kind);

    Pcg32 oracle(kSeed);
    const int64_t startUs = 20'000;  // the first frame
    // Range leaves out its upper bound, so this draws 3 to 7; a 5 puts the first check at 5.02 s.
    const int64_t firstCheckUs = startUs + int64_t(oracle.Range(3, 8)) * 1'000'000;
    int64_t hitUs = -1;
    int64_t hornEndUs = -1;
    int honks = 0, draws = 0, checksWhileHit = 0;
    std::vector<int64_t> honkTimes;
    for (int frame = 0; frame < 300 * 50; ++frame) {
        t.Frames(1, 0.02f);
        const int64_t now = t.world.timeUs();
        if (now == 100'000'000) ThrowAtFlank(t, v, "box");
        if (hitUs < 0 && v.isFailed()) hitUs = now;
        const bool hit = hitUs >= 0 && now < hitUs + 20'000'000;
        if (now >= firstCheckUs && (now - firstCheckUs) % 5'000'000 == 0) {
            ASSERT_EQ(v.currentVelocity(), 0) << "at " << now;
            if (hit) ++checksWhileHit;
            // The oracle must draw exactly when the vehicle does, as one draw too many or too few
            // shifts all later numbers. A 7 s horn started at one check silences the next, 5 s
            // later, and is over by the one after.
            if (now >= hornEndUs && !hit) {
                ++draws;
                if (oracle.Range(0, 10) <= 2) {
                    hornEndUs = now + kHornUs;
                    ++honks;
                }
            }
        }
        ASSERT_EQ(HornOf(v).isPlaying(), now < hornEndUs) << "at " << now;
    }
    EXPECT_GE(hitUs, 100'000'000);
    // Checks come every 5 s and a hit lasts 20 s, so 20 / 5 = 4 of them fall within it.
    EXPECT_EQ(checksWhileHit, 4);
    EXPECT_GT(draws, 30);
    EXPECT_GT(honks, 4);
    EXPECT_LT(honks, draws);
}

TEST(Vehicle, IsRemovedOnlyWhenStrictlyFartherThanItsRemovalDistance) {
    struct Case {
        float beyond;
        bool removed;
    };
    const Case cases[] = {{0, false}, {-1, false}, {0.01f, true}, {30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beyond);
        TrafficWorld t;
        t.Ground();
        t.Box("wall", Vec3(0, 0.6f, kSensorLocal.z + 1.5f), Vec3(12, 2, 1), kBarrierLayer);
        SceneObject& car = t.VehicleTemplate();
        game::AIVehicle& v = t.Spawn(car, Vec3(0), Quat(1, 0, 0, 0), &FarAhead(t).transform(), 100);
        t.world.Advance(2.5f);  // stopped at the wall before its first check (3 s at least)
        ASSERT_EQ(v.currentVelocity(), 0);
        t.player.transform().SetPosition(v.transform().position() + Vec3(100 + c.beyond, 0, 0));
        // The component goes away with its vehicle, so the outcome is read through this Ref and
        // not through `v`.
        Ref<SceneObject> vehicle = v.gameObject();
        // Together with the 2.5 s before, 8 s have passed, which is beyond the latest possible
        // first check at about 7 s.
        t.world.Advance(5.5f);
        EXPECT_EQ(vehicle.get() == nullptr, c.removed);
    }
}

TEST(Waypoint, HandsOnOnlyTheVehicleHeadingForIt) {
    enum class Heading { ForIt, Beyond };
    struct Case {
        const char* name;
        const char* tag;
        Heading heading;
        bool handedOn;
    };
    const Case cases[] = {
        {"an AI vehicle heading for it", "AI", Heading::ForIt, true},
        {"an AI vehicle passing through", "AI", Heading::Beyond, false},
        {"an untagged vehicle heading for it", "Untagged", Heading::ForIt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrafficWorld t;
        t.Ground();
        SceneObject& waypoint = t.Trigger("waypoint", Vec3(0, 1, 30), Vec3(8, 2, 2));
        SceneObject& beyond = t.world.CreateObject("beyond");
        beyond.transform().SetPosition(Vec3(0, 0, 1000));
        SceneObject& left = t.world.CreateObject("left");
        left.transform().SetPosition(Vec3(-1000, 0, 30));
        SceneObject& right = t.world.CreateObject("right");
        right.transform().SetPosition(Vec3(1000, 0, 30));
        waypoint.AddComponent<game::AIWaypoint>().nextWaypoint = {left.transform(),
                                                                  right.transform()};
        SceneObject& car = t.VehicleTemplate();
        car.SetTag(c.tag);
        Transform& target = c.heading == Heading::ForIt ? waypoint.transform() : beyond.transform();
        game::AIVehicle& v = t.Spawn(car, Vec3(0), math::Identity(), &target);
        // The furthest point is kept, not the last one, because a vehicle that is handed on turns
        // off to the side.
        float furthest = 0;
        for (int i = 0; i < 200; ++i) {
            t.Frames(1, 0.02f);
            furthest = std::max(furthest, v.transform().position().z);
        }
        // Without this, the cases that expect no hand-off would also pass for a vehicle that never
        // got to the trigger, which begins at z = 29.
        ASSERT_GT(furthest, 29.5f) << "reached the waypoint";
        if (c.handedOn)
            EXPECT_TRUE(v.LookAt == &left.transform() || v.LookAt == &right.transform());
        else
            EXPECT_EQ(v.LookAt.get(), &target);
    }
}

TEST(Waypoint, PicksEverySuccessorUniformly) {
    TrafficWorld t;
    SceneObject& waypoint = t.Trigger("waypoint", Vec3(0), Vec3(8, 2, 2));
    auto& ai = waypoint.AddComponent<game::AIWaypoint>();
    SceneObject* next[3];
    for (SceneObject*& n : next) {
        n = &t.world.CreateObject("next");
        ai.nextWaypoint.push_back(n->transform());
    }
    game::AIVehicle& v = t.Vehicle(Vec3(0, 0, -50), &waypoint.transform());
    int picked[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        // A hand-off changes the target, and the waypoint serves only vehicles heading for it, so
        // the target is put back before each call.
        v.LookAt = waypoint.transform();
        ai.OnTriggerEnter(*v.GetComponent<BoxCollider>());
        for (int k = 0; k < 3; ++k)
            picked[k] += v.LookAt == &next[k]->transform();
    }
    // Each successor is expected 3000 / 3 = 1000 times with a standard deviation of about 26, so a
    // margin of 100 is nearly four of them.
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(picked[k], 900) << k;
        EXPECT_LT(picked[k], 1100) << k;
    }
}

TEST(Waypoint, AnEmptySuccessorListKeepsTheTargetWithOneErrorLine) {
    TrafficWorld t;
    t.Ground();
    SceneObject& waypoint = t.Trigger("dead end", Vec3(0, 1, 10), Vec3(8, 2, 2));
    waypoint.AddComponent<game::AIWaypoint>();
    LogCapture log;
    game::AIVehicle& v = t.Vehicle(Vec3(0), &waypoint.transform());
    t.world.Advance(3);
    EXPECT_EQ(v.LookAt.get(), &waypoint.transform());
    // One line in 3 s means that the entry is reported, not each frame spent inside the trigger.
    EXPECT_EQ(log.CountContaining("nextWaypoint is empty"), 1);
}

}  // namespace
}  // namespace traffic_test
