// Timed routines and delayed calls run in game time: when they fire, and what stops them.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace {

using engine::SceneObject;
using engine::World;

// Steps a World by hand and checks at which game time routines resume and delayed calls fire, and
// how switching off, removal and pausing affect them. Timed is the probe: its hooks count frames
// and fixed steps, while its routines and its invoked operation add the current game time to one
// shared list, so a test can read back both the number and the order of firings. Nothing moves
// between steps, so each expected time follows from the number of frames stepped since the start.
// A second probe, Clocked, compares the time seen by fixed steps with the time seen by Update.
class Timed : public engine::Behaviour {
  public:
    std::vector<float> fired;  // game time of each step of the routine or call
    int ticks = 0;
    int fixedSteps = 0;
    int updates = 0;
    // Starts at a value no frame reports, so the 0 expected during a pause must have been written
    // by Update.
    float lastDelta = -1;

    void FixedUpdate() override { ++fixedSteps; }
    void Update() override {
        ++updates;
        lastDelta = engine::Time::deltaTime();
    }

    engine::Routine EveryHalfSecond() {
        // Has no end of its own: it runs until its object is switched off or removed.
        for (;;) {
            // Each wait counts from the moment the routine last resumed, so a start at 0.02 gives
            // 0.52, 1.02, 1.52 and 2.02.
            co_await engine::Wait(0.5f);
            fired.push_back(engine::Time::time());
        }
    }
    engine::Routine WaitThenMark(float seconds) {
        co_await engine::Wait(seconds);
        fired.push_back(engine::Time::time());
    }
    void Tick() {
        ++ticks;
        fired.push_back(engine::Time::time());
    }
    void StopTicking() { CancelInvoke("Tick"); }

    static void Describe(engine::TypeBuilder<Timed>& t) {
        // Invoke and CancelInvoke find operations by these strings, so they must match the names
        // the tests pass.
        t.Op("Tick", &Timed::Tick).Op("StopTicking", &Timed::StopTicking);
    }
};
const engine::Registration<Timed> kTimed("TestTimed");

// The default frame is as long as one fixed step, so each unpaused frame runs exactly one.
void StepFrames(World& w, int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i)
        w.Step(dt);
}

TEST(Routines, WaitResumesInTheFirstFrameAtOrAfterItsGameTime) {
    World world;
    auto& t = world.CreateObject("t").AddComponent<Timed>();
    // Moves the clock off zero first, so the expected times show that a wait counts from the
    // routine's start.
    world.Step(0.02f);  // time 0.02
    t.StartRoutine(t.EveryHalfSecond());
    StepFrames(world, 100);  // to 2.02
    ASSERT_EQ(t.fired.size(), 4u);
    EXPECT_NEAR(t.fired[0], 0.52f, 1e-5);
    EXPECT_NEAR(t.fired[3], 2.02f, 1e-5);

    // Exact sums of fixed frames: 4 s of 0.02 s frames is 200 frames, not 201.
    auto& u = world.CreateObject("u").AddComponent<Timed>();
    // Starts at 2.02 and is due at 6.02: 199 frames reach 6.00, and the next one lands on it.
    u.StartRoutine(u.WaitThenMark(4.0f));
    StepFrames(world, 199);
    EXPECT_TRUE(u.fired.empty());
    world.Step(0.02f);
    EXPECT_EQ(u.fired.size(), 1u);
}

TEST(Routines, SwitchingTheObjectOffStopsThemAndDisablingTheComponentKeepsThem) {
    World world;
    SceneObject& o = world.CreateObject("o");
    auto& t = o.AddComponent<Timed>();
    t.StartRoutine(t.EveryHalfSecond());
    t.SetEnabled(false);
    // One second of game time, with resumes at 0.5 and 1.0.
    StepFrames(world, 50);
    EXPECT_EQ(t.fired.size(), 2u) << "a disabled component keeps its routines";

    o.SetActive(false);
    StepFrames(world, 100);
    o.SetActive(true);
    // Two more seconds with the object on again, enough for four resumes had the routine survived.
    StepFrames(world, 100);
    EXPECT_EQ(t.fired.size(), 2u) << "switching the object off ended the routine for good";

    t.StartRoutine(t.EveryHalfSecond());
    engine::Destroy(o);
    StepFrames(world, 100);  // the routine's frame went with its object: nothing dangles (ASan)
}

TEST(Routines, ARoutineOnAnInactiveObjectDoesNotStart) {
    World world;
    SceneObject& o = world.CreateObject("o");
    auto& t = o.AddComponent<Timed>();
    o.SetActive(false);
    // Captures from here on, so the one line counted below comes from StartRoutine.
    engine::LogCapture log;
    t.StartRoutine(t.WaitThenMark(0.1f));
    EXPECT_EQ(log.lines().size(), 1u);
    o.SetActive(true);
    // 0.4 s, well past the 0.1 s wait, so a routine that was merely postponed would show up.
    StepFrames(world, 20);
    EXPECT_TRUE(t.fired.empty());
}

TEST(DelayedCalls, InvokeAndInvokeRepeatingFireInGameTime) {
    World world;
    auto& t = world.CreateObject("t").AddComponent<Timed>();
    t.Invoke("Tick", 2.0f);
    // 99 frames reach 1.98, just short of the 2.0 at which the call is due.
    StepFrames(world, 99);
    EXPECT_EQ(t.ticks, 0);
    world.Step(0.02f);
    EXPECT_EQ(t.ticks, 1);
    StepFrames(world, 200);
    EXPECT_EQ(t.ticks, 1) << "a single Invoke fires once";

    // Drops the single call's time, so the indices below count the repeating calls alone.
    t.fired.clear();
    t.InvokeRepeating("Tick", 1.0f, 5.0f);
    // Starts at 6.0, so the calls come at 7, 12 and 17, the last one in the final frame.
    StepFrames(world, 50 + 250 + 250);  // 11 s
    ASSERT_EQ(t.fired.size(), 3u);
    EXPECT_NEAR(t.fired[1] - t.fired[0], 5.0f, 1e-4);
    EXPECT_NEAR(t.fired[2] - t.fired[1], 5.0f, 1e-4);
}

TEST(DelayedCalls, RunOnInactiveObjectsUntilCancelledOrRemoved) {
    World world;
    SceneObject& o = world.CreateObject("o");
    auto& t = o.AddComponent<Timed>();
    t.InvokeRepeating("Tick", 0.1f, 0.1f);
    o.SetActive(false);
    // 0.5 s with the object off: ticks at 0.1, 0.2, 0.3, 0.4 and 0.5.
    StepFrames(world, 25);
    EXPECT_EQ(t.ticks, 5);
    EXPECT_TRUE(t.IsInvoking("Tick"));
    // Due at 0.75, between ticks: those at 0.6 and 0.7 still run, making seven, and the one at 0.8
    // is cancelled.
    t.Invoke("StopTicking", 0.25f);  // a call can cancel another
    StepFrames(world, 50);
    EXPECT_EQ(t.ticks, 7);
    EXPECT_FALSE(t.IsInvoking("Tick"));

    t.InvokeRepeating("Tick", 0.1f, 0.1f);
    engine::Destroy(o);
    StepFrames(world, 20);  // nothing runs for the removed component
}

TEST(DelayedCalls, AnUnknownOperationIsOneErrorLine) {
    World world;
    auto& t = world.CreateObject("t").AddComponent<Timed>();
    engine::LogCapture log;
    t.Invoke("NoSuchThing", 0.5f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("NoSuchThing"), std::string::npos);
    // Runs past the 0.5 s delay to show that the rejected call was not queued to fail a second
    // time.
    StepFrames(world, 50);
    EXPECT_EQ(log.lines().size(), 1u);
}

// Records the game time each hook reads.
class Clocked : public engine::Behaviour {
  public:
    std::vector<float> fixedTimes, updateTimes;
    void FixedUpdate() override { fixedTimes.push_back(engine::Time::time()); }
    void Update() override { updateTimes.push_back(engine::Time::time()); }
};

TEST(GameTime, FixedStepsReadTheirOwnTimeAndUpdateTheFrames) {
    struct Case {
        float dt;
        int frames;
        std::vector<float> fixedTimes;
        std::vector<float> updateTimes;
    };
    // With 0.03 s frames the first runs the step at 0.02, the second those at 0.04 and 0.06, and
    // the third the one at 0.08; the last 0.01 s is left over.
    const Case cases[] = {
        {0.1f, 1, {0.02f, 0.04f, 0.06f, 0.08f, 0.1f}, {0.1f}},
        {0.05f, 2, {0.02f, 0.04f, 0.06f, 0.08f, 0.1f}, {0.05f, 0.1f}},
        {0.03f, 3, {0.02f, 0.04f, 0.06f, 0.08f}, {0.03f, 0.06f, 0.09f}},
        {0.5f, 1, {0.02f, 0.04f, 0.06f, 0.08f, 0.1f}, {0.1f}},  // cut to 0.1 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frames of " + std::to_string(c.dt) + " s");
        // A new world for each case, so its clock starts at zero.
        World world;
        auto& clocked = world.CreateObject("c").AddComponent<Clocked>();
        StepFrames(world, c.frames, c.dt);
        // Sizes are asserted first, because the loop below indexes the recorded list by the
        // expected one's length.
        ASSERT_EQ(clocked.fixedTimes.size(), c.fixedTimes.size());
        for (std::size_t i = 0; i < c.fixedTimes.size(); ++i)
            EXPECT_NEAR(clocked.fixedTimes[i], c.fixedTimes[i], 1e-6) << "fixed step " << i;
        ASSERT_EQ(clocked.updateTimes.size(), c.updateTimes.size());
        for (std::size_t i = 0; i < c.updateTimes.size(); ++i)
            EXPECT_NEAR(clocked.updateTimes[i], c.updateTimes[i], 1e-6) << "frame " << i;
    }
}

TEST(Pause, GameTimeStandsStillWhileAnyReasonHoldsAndTheFrameGoesOn) {
    World world;
    auto& t = world.CreateObject("t").AddComponent<Timed>();
    world.Step(0.02f);
    t.StartRoutine(t.WaitThenMark(0.5f));
    t.Invoke("Tick", 0.3f);
    const int fixedBefore = t.fixedSteps;
    const float timeBefore = engine::Time::time();

    world.SetPaused(engine::PauseReason::Menu, true);
    world.SetPaused(engine::PauseReason::Background, true);
    world.SetPaused(engine::PauseReason::Menu, false);  // the background still holds it
    const int updatesBefore = t.updates;
    StepFrames(world, 100);
    EXPECT_TRUE(world.paused());
    // Compared exactly, since a paused clock must not drift at all.
    EXPECT_EQ(engine::Time::time(), timeBefore);
    EXPECT_EQ(t.fixedSteps, fixedBefore) << "no fixed steps or physics while paused";
    EXPECT_TRUE(t.fired.empty()) << "routines and delayed calls wait";
    EXPECT_EQ(t.updates, updatesBefore + 100) << "Update still runs";
    EXPECT_EQ(t.lastDelta, 0.0f);
    EXPECT_FLOAT_EQ(world.unscaledDeltaTime(), 0.02f);

    world.SetPaused(engine::PauseReason::Background, false);
    // Goes from 0.02 to 0.52: the call due at 0.32 is recorded first, the routine due at 0.52 in
    // the last frame.
    StepFrames(world, 25);  // 0.5 s of game time after the pause
    ASSERT_EQ(t.fired.size(), 2u);
    EXPECT_NEAR(t.fired[0], timeBefore + 0.3f, 1e-5);
    EXPECT_NEAR(t.fired[1], timeBefore + 0.5f, 1e-5);
    // 25 frames give 25 steps: the 100 paused frames are not made up afterwards.
    EXPECT_EQ(t.fixedSteps, fixedBefore + 25);
}

TEST(Pause, AdvanceCountsAPausedFramesLengthSoItEndsAndKeepsGameTimeExactOtherwise) {
    World world;
    auto& t = world.CreateObject("t").AddComponent<Timed>();
    world.Advance(1.0f);
    // Time is kept in whole microseconds, so one second can be compared without a tolerance.
    EXPECT_EQ(world.timeUs(), 1000000);
    const int updates = t.updates;
    world.SetPaused(engine::PauseReason::Menu, true);
    world.Advance(1.0f);  // would never end if it waited for game time
    EXPECT_EQ(world.timeUs(), 1000000);
    // One second counted in 0.02 s frames is 50 updates, even though the clock stood still.
    EXPECT_EQ(t.updates, updates + 50);
}

}  // namespace
