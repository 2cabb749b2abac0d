// Crossings: the light cycle and its fine window, the barriers that hold traffic back, and the
// fine trigger.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "game/state/DataGame.hpp"
#include "game/traffic/Multa.hpp"
#include "game/traffic/TrafficLights.hpp"
#include "tests/game/traffic/traffic_fixture.hpp"

namespace traffic_test {
namespace {

using namespace engine;
using game::TrafficLights;

// A crossing is run frame by frame in a small physics world to check which light is green, whether
// the barriers hold traffic back and when canPay allows a fine. Crossing builds the lights and a
// fine trigger under one root, and a trigger placed outside such a root is tested separately. The
// cycle test counts in whole microseconds from the first frame, because phases and windows start
// there and not at time zero. The Fines tests also share the static balance DataGame::Result,
// which is reset around each of them.
constexpr int64_t kFirstFrameUs = 20'000;  // when the crossing's first frame runs
constexpr int64_t kSecond = 1'000'000;

// A crossing of `lights` lights; light i's barrier stands across a road along +Z at x = 10 i,
// z = 40. The fine trigger sits at the origin.
struct Crossing {
    // The barriers are 6 wide and 10 apart, so light 0 covers x from -3 to 3 and light 1 from 7 to
    // 13, and a vehicle on x = 10 meets only the second. With no lights, the cycle and the trigger
    // remain.
    Crossing(TrafficWorld& t, int lights, float seconds = 10)
        : root(t.world.CreateObject("crossing")), cycle(root.AddComponent<TrafficLights>()) {
        cycle.time = seconds;
        for (int i = 0; i < lights; ++i) {
            const std::string n = std::to_string(i);
            game::TrafficLight light;
            light.green = t.world.CreateObject("green " + n, &root);
            light.red = t.world.CreateObject("red " + n, &root);
            SceneObject& barrier = t.Box("barrier " + n, Vec3(10.0f * i, 1, 40), Vec3(6, 2, 0.5f),
                                         kBarrierLayer, &root);
            light.collider = *barrier.GetComponent<BoxCollider>();
            cycle.trafficLights.push_back(light);
        }
        SceneObject& trigger = t.Trigger("fine trigger", Vec3(0, 1, 0), Vec3(6, 2, 2), &root);
        fine = &trigger.AddComponent<game::Multa>();
    }
    // Light i shows green: green lamp on, red lamp off, barrier off; or the reverse.
    bool ShowsGreen(int i) {
        const game::TrafficLight& l = cycle.trafficLights[i];
        return l.green->activeSelf() && !l.red->activeSelf() && !l.collider->enabled();
    }
    // Not simply the opposite of ShowsGreen: a light switched only in part, say with the green
    // lamp on and the barrier still up, satisfies neither.
    bool ShowsRed(int i) {
        const game::TrafficLight& l = cycle.trafficLights[i];
        return !l.green->activeSelf() && l.red->activeSelf() && l.collider->enabled();
    }

    // Declared before cycle because members are initialized in declaration order and cycle is
    // created on root.
    SceneObject& root;
    TrafficLights& cycle;
    game::Multa* fine = nullptr;
};

TEST(Crossing, GreenPassesInOrderEveryTimeSecondsAndEachWindowOpensAfterTwo) {
    // Three lights take turns, a lone light stays green, and with none the window must still open
    // and close on time.
    for (int lights : {3, 1, 0}) {
        SCOPED_TRACE(::testing::Message() << lights << " lights");
        TrafficWorld t;
        Crossing c(t, lights);
        t.Frames(1, 0.02f);
        ASSERT_EQ(t.world.timeUs(), kFirstFrameUs);
        int windowsOpened = 0;
        bool wasOpen = false;
        // 65 seconds reach into the seventh phase, which starts at 60 and opens its window at 62,
        // hence the seven windows expected below.
        while (t.world.timeUs() < kFirstFrameUs + 65 * kSecond) {
            const int64_t since = t.world.timeUs() - kFirstFrameUs;
            // Whole-number division keeps the limits exact. At 12,000,000 us the phase is 1 and
            // the remainder 2,000,000, so the window must be open on that very frame.
            const int phase = static_cast<int>(since / (10 * kSecond));
            const bool open = since % (10 * kSecond) >= 2 * kSecond;
            ASSERT_EQ(c.cycle.canPay, open) << "at " << since << " us";
            // Adds one only on the frame where the window goes from closed to open.
            windowsOpened += open && !wasOpen;
            wasOpen = open;
            if (lights > 0) {
                // With three lights, phase 4 gives 4 % 3 = 1, so light 1 is green again.
                const int green = phase % lights;
                ASSERT_EQ(c.cycle.greenIndex(), green) << "at " << since << " us";
                for (int i = 0; i < lights; ++i)
                    ASSERT_TRUE(i == green ? c.ShowsGreen(i) : c.ShowsRed(i))
                        << "light " << i << " at " << since << " us";
            }
            t.Frames(1, 0.02f);
        }
        EXPECT_EQ(windowsOpened, 7);
    }
}

TEST(Crossing, ALoneLightIsSetGreenAgainAtEverySwitch) {
    TrafficWorld t;
    Crossing c(t, 1);
    t.world.Advance(5);
    c.cycle.trafficLights[0].green->SetActive(false);  // something else put the lamp out
    // Just past the switch at ten seconds but short of the two more that would open the window.
    t.world.Advance(5.01f);
    EXPECT_TRUE(c.ShowsGreen(0));
    EXPECT_FALSE(c.cycle.canPay) << "a new grace period";
}

TEST(Crossing, UpdateStateIgnoresValuesOtherThanGreenAndRed) {
    TrafficWorld t;
    Crossing c(t, 2);
    t.Frames(1);
    ASSERT_TRUE(c.ShowsRed(1));
    // 2 is neither state, so the red light must stay complete: lamps and barrier alike. The valid
    // value afterwards shows that the light still reacts.
    c.cycle.trafficLights[1].UpdateState(static_cast<game::States>(2));
    EXPECT_TRUE(c.ShowsRed(1));
    c.cycle.trafficLights[1].UpdateState(game::States::green);
    EXPECT_TRUE(c.ShowsGreen(1));
}

TEST(Crossing, ARedLightHoldsTrafficBackUntilItTurnsGreen) {
    // Light 1's barrier (near face at z = 39.75) holds back a vehicle coming along x = 10; the
    // light is red for the first 10 seconds.
    TrafficWorld t;
    t.Ground();
    Crossing c(t, 2);
    SceneObject& beyond = t.world.CreateObject("beyond");
    // The target lies far beyond the barrier, so arriving there cannot be what stops the vehicle.
    beyond.transform().SetPosition(Vec3(10, 0, 1000));
    game::AIVehicle& v = t.Vehicle(Vec3(10, 0, 10), &beyond.transform());
    t.world.Advance(9.5f);
    // The position is the vehicle's centre, so half its length is added to get the front. That
    // must come to rest between z = 33.75 and 39.75.
    const float nose = v.transform().position().z + kCarSize.z / 2;
    EXPECT_EQ(v.currentVelocity(), 0);
    EXPECT_LT(nose, 39.75f);
    EXPECT_GT(nose, 39.75f - 6) << "it stopped close to the barrier";
    // This makes 14.5 seconds in all, well after light 1 turned green at about 10.
    t.world.Advance(5);
    EXPECT_GT(v.transform().position().z, 50) << "drove on at green";
}

TEST(Crossing, SwitchedOffAndOnItCarriesOnFromTheGreenLight) {
    TrafficWorld t;
    Crossing c(t, 3);
    t.world.Advance(15);  // light 1 green, window open
    ASSERT_EQ(c.cycle.greenIndex(), 1);
    ASSERT_TRUE(c.cycle.canPay);
    c.root.SetActive(false);
    t.world.Advance(30);
    c.root.SetActive(true);
    EXPECT_FALSE(c.cycle.canPay) << "a fresh grace period";
    EXPECT_TRUE(c.ShowsGreen(1));
    // The green light's ten seconds start anew on switching on: the window opens after 2, and with
    // the 8 added below the next light is green after 10.
    t.world.Advance(2.01f);
    EXPECT_TRUE(c.cycle.canPay);
    t.world.Advance(8);
    EXPECT_EQ(c.cycle.greenIndex(), 2);
}

class Fines : public ::testing::Test {
  protected:
    void SetUp() override { game::DataGame::ResetStatics(); }
    void TearDown() override { game::DataGame::ResetStatics(); }

    // Puts the probe into the fine trigger (a physics step reports it) and takes it out again.
    void DriveThrough(SceneObject& probe) {
        // The trigger reaches from z = -1 to 1, so moving the probe to -30 takes it clear out and
        // the next call enters afresh. One call takes four frames, or 0.08 seconds.
        probe.transform().SetPosition(Vec3(0, 1, 0));
        t.Frames(2, 0.02f);
        probe.transform().SetPosition(Vec3(0, 1, -30));
        t.Frames(2, 0.02f);
    }
    // The time is absolute, counted from the start of the world. It may be overshot by up to one
    // frame, and a time already past returns at once.
    void AdvanceTo(float seconds) {
        while (t.world.timeUs() < static_cast<int64_t>(seconds * 1e6))
            t.Frames(1, 0.02f);
    }

    TrafficWorld t;
};

TEST_F(Fines, OneFinePerWindowForThePlayerOnly) {
    Crossing c(t, 2);
    SceneObject& ui = t.world.CreateObject("notice");
    auto& notice = ui.AddComponent<Text>();
    notice.SetEnabled(false);
    c.fine->fineNotice = notice;
    game::DataGame::Result = 150;
    SceneObject& player = t.KinematicProbe("car", "Player", Vec3(0, 1, -30), Vec3(2), kPlayerLayer);
    SceneObject& traffic = t.KinematicProbe("traffic", "AI", Vec3(0, 1, -60), Vec3(2), kAiLayer);

    // One second is before the first window, which opens about two seconds in. The balance then
    // goes from 150 to 50 in the first window and to -50 in the second.
    AdvanceTo(1);
    DriveThrough(player);  // grace period: nothing
    EXPECT_EQ(game::DataGame::Result, 150);
    AdvanceTo(2.1f);
    EXPECT_TRUE(c.cycle.canPay) << "the window still opens";

    AdvanceTo(4);
    DriveThrough(player);
    EXPECT_FALSE(c.cycle.canPay);
    EXPECT_EQ(game::DataGame::Result, 50);
    EXPECT_TRUE(notice.enabled());
    EXPECT_NE(notice.text.find("Multa"), std::string::npos);
    EXPECT_NE(notice.text.find("100"), std::string::npos);
    AdvanceTo(6);
    DriveThrough(player);  // same window: already closed
    EXPECT_EQ(game::DataGame::Result, 50);
    // The fine came shortly after 4 seconds, so the notice is due to go shortly after 7.
    AdvanceTo(7.5f);
    EXPECT_FALSE(notice.enabled()) << "the notice goes after 3 seconds";

    // The second phase starts at about 10 seconds and its window opens at about 12.
    AdvanceTo(13);  // the next phase's window
    ASSERT_TRUE(c.cycle.canPay);
    DriveThrough(traffic);
    EXPECT_TRUE(c.cycle.canPay) << "an AI vehicle never closes the window";
    DriveThrough(player);
    EXPECT_FALSE(c.cycle.canPay);
    EXPECT_EQ(game::DataGame::Result, -50) << "fines do not look at the balance";
}

TEST_F(Fines, ATriggerOutsideACrossingReportsOnce) {
    SceneObject& trigger = t.Trigger("stray fine", Vec3(0, 1, 0), Vec3(6, 2, 2));
    trigger.AddComponent<game::Multa>();
    SceneObject& player = t.KinematicProbe("car", "Player", Vec3(0, 1, -30), Vec3(2), kPlayerLayer);
    LogCapture log;
    game::DataGame::Result = 100;
    // Two passes but one log line, and the balance stays at 100: without a crossing there is no
    // fine.
    DriveThrough(player);
    DriveThrough(player);
    EXPECT_EQ(log.CountContaining("no TrafficLights"), 1);
    EXPECT_EQ(game::DataGame::Result, 100);
}

}  // namespace
}  // namespace traffic_test
