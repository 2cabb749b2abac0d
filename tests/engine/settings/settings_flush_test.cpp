// When stored settings reach the file: paced at the end of frames, at once on scene load, quit
// and background, and what a later run reads back.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/stored_settings.hpp"
#include "tests/engine/settings/settings_test_support.hpp"

namespace {

using engine::SettingsStore;
using engine::StoredSettings;
using namespace std::chrono_literals;
using settings_test::FakeClock;
using settings_test::TempDir;

// Each test gets its own world and settings store, with a temporary folder and a clock moved by
// hand, so the half-second pacing is tested without sleeping. The member order matters: folder and
// clock are declared before the world, so they are destroyed after it and the store can still
// write its last changes and ask the time.
class SettingsFlush : public ::testing::Test {
  protected:
    SettingsFlush() : store(world.Service<SettingsStore>()) {
        // The clock goes in before the folder opens, so the store is on the test's time from the
        // opening on.
        store.SetClock(clock.Function());
        EXPECT_TRUE(store.OpenFolder(dir.path()));
    }
    // The clock moves before the step, so the write decision at the end of the frame sees the new
    // time. The two times are independent: Frame(5000ms) still steps the world by 0.02 s.
    void Frame(std::chrono::milliseconds elapsed = 20ms) {
        clock.Advance(elapsed);
        world.Step(0.02f);
    }

    TempDir dir;
    FakeClock clock;
    engine::World world;
    // Bound to the world's own service in the constructor, so it must stay declared after world.
    SettingsStore& store;
};

TEST_F(SettingsFlush, ChangesAreWrittenAtMostTwiceASecond) {
    StoredSettings::SetFloat("Dinheiro", 100);
    Frame();
    EXPECT_EQ(store.flushCount(), 1) << "the first change after a quiet spell is written at once";
    EXPECT_EQ(store.pendingCount(), 0);

    // A change every frame: written again only once half a second has passed since the last.
    for (int ms = 20; ms < 500; ms += 20) {
        // Runs for ms = 20 to 480, and each Frame adds 20 ms, so ms is also the time since the
        // first write. The last pass, at 480 ms, is still held back.
        StoredSettings::SetFloat("Dinheiro", 100.0f + ms);
        Frame();
        ASSERT_EQ(store.flushCount(), 1) << "at " << ms << " ms";
    }
    StoredSettings::SetFloat("Dinheiro", 1);
    Frame();  // 500 ms after the first write
    EXPECT_EQ(store.flushCount(), 2);
    EXPECT_EQ(store.pendingCount(), 0);

    // Nothing changed: nothing written, however long the wait.
    Frame(5000ms);
    EXPECT_EQ(store.flushCount(), 2);
}

// Equality here goes by type and bits, not by ==. NaN never equals itself under ==, so such a
// comparison would mark the key as changed on each write and the file would be rewritten again and
// again.
TEST_F(SettingsFlush, WritingTheHeldValueIsNoChange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    StoredSettings::SetInt("i", 5);
    StoredSettings::SetFloat("f", 2.25f);
    StoredSettings::SetFloat("zero", 0.0f);
    StoredSettings::SetFloat("nan", nan);
    StoredSettings::SetString("s", "texto");
    Frame();
    ASSERT_EQ(store.flushCount(), 1);

    // 100 frames of 100 ms make 10 s, twenty times the pacing gap, so a needless write could not
    // hide behind the pacing.
    for (int frame = 0; frame < 100; ++frame) {
        StoredSettings::SetInt("i", 5);
        StoredSettings::SetFloat("f", 2.25f);
        StoredSettings::SetFloat("zero", 0.0f);
        StoredSettings::SetFloat("nan", nan);
        StoredSettings::SetString("s", "texto");
        Frame(100ms);
    }
    EXPECT_EQ(store.pendingCount(), 0);
    EXPECT_EQ(store.flushCount(), 1);

    // 0.0f == -0.0f is true, so a plain float comparison would lose this change. No frame follows,
    // so it stays pending and can be counted.
    StoredSettings::SetFloat("zero", -0.0f);  // other bits: a change that must reach the file
    EXPECT_EQ(store.pendingCount(), 1);
}

TEST_F(SettingsFlush, SceneLoadQuitAndBackgroundWriteAtOnce) {
    engine::SceneManager::SetSceneList({{"Cidade", "", 0}, {"Garagem", "", 1}});
    // Loading a scene needs a build for it; this one places a single object, as only the load
    // itself matters here.
    engine::SceneManager::SetPreparer([](const engine::SceneInfo&) {
        return std::optional<engine::SceneBuild>([](engine::World& w) { w.CreateObject("x"); });
    });
    struct Case {
        const char* name;
        std::function<void(engine::World&)> trigger;
    };
    // All cases share one world and run in order, so quit comes last.
    const Case cases[] = {
        {"scene load at the end of the frame",
         [](engine::World& w) {
             // Only asks for the load; the step after it carries it out at the end of the frame.
             engine::SceneManager::LoadScene("Garagem");
             w.Step(0.02f);
         }},
        {"scene load now", [](engine::World& w) { w.LoadSceneNow("Cidade"); }},
        {"background", [](engine::World&) { engine::Application::EnterBackground(); }},
        {"pause",
         [](engine::World& w) {
             // Pausing and resuming together must give exactly one write, so resuming may not add
             // a second.
             w.SetPaused(engine::PauseReason::Menu, true);
             w.SetPaused(engine::PauseReason::Menu, false);
         }},
        {"quit",
         [](engine::World& w) {
             engine::Application::Quit();
             w.Step(0.02f);
         }},
    };
    StoredSettings::SetInt("first", 1);
    // The clock moves only in Frame, 20 ms for each of the five cases. That is 100 ms after this
    // write at the last case, so pacing alone never lets a change through and each extra flush
    // comes from the trigger.
    Frame();  // written at once; from now on the half second has not passed
    int value = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long before = store.flushCount();
        // A new number each time, because writing the held value again would leave nothing
        // pending.
        StoredSettings::SetInt("changed", ++value);
        Frame();
        ASSERT_EQ(store.flushCount(), before) << "the pacing should hold this change back";
        c.trigger(world);
        EXPECT_EQ(store.flushCount(), before + 1);
        EXPECT_EQ(store.pendingCount(), 0);
    }
}

// Writes edge-case values in one world, then reads them in a second one that shares nothing with
// the first but the file.
TEST(SettingsReopen, ALaterRunReadsBackEveryValueExactly) {
    TempDir dir;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The length is given because the constructor would otherwise stop at the NUL and keep only
    // "a".
    const std::string withNul("a\0b", 3);
    {
        engine::World world;
        SettingsStore& store = world.Service<SettingsStore>();
        // Set while the store has no file yet; opening the folder must keep the value and later
        // save it.
        StoredSettings::SetInt("set before opening", 42);
        ASSERT_TRUE(store.OpenFolder(dir.path()));
        StoredSettings::SetInt("min", std::numeric_limits<int32_t>::min());
        StoredSettings::SetInt("max", std::numeric_limits<int32_t>::max());
        StoredSettings::SetFloat("Dinheiro", 1500.6f);
        // The smallest positive float, which turns into zero if subnormals are dropped on the way
        // to the file or back.
        StoredSettings::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        StoredSettings::SetFloat("negative zero", -0.0f);
        StoredSettings::SetFloat("nan", nan);
        StoredSettings::SetFloat("inf", -inf);
        StoredSettings::SetString("nome", "João da Silva 🚗");
        StoredSettings::SetString("empty", "");
        StoredSettings::SetString("nul", withNul);
        // The quote in this key would end a string literal early if keys were pasted into the SQL
        // text.
        StoredSettings::SetString("'); DROP TABLE settings; --", "quoted");
        StoredSettings::SetInt("retyped", 7);
        // Gives the store a frame to write "retyped" as an int, so the string set next has to
        // replace an entry and not just add one.
        world.Step(0.02f);
        StoredSettings::SetString("retyped", "seven");
        StoredSettings::SetInt("unflushed at the end", 9);
        // The world ends without Quit: what is pending is written all the same.
    }
    engine::World world;
    // Captures from before the opening, so a complaint about the file or one of its values fails
    // the test.
    engine::LogCapture log;
    ASSERT_TRUE(world.Service<SettingsStore>().OpenFile(dir / "settings.sqlite3"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(StoredSettings::GetInt("set before opening"), 42);
    EXPECT_EQ(StoredSettings::GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(StoredSettings::GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(StoredSettings::GetFloat("Dinheiro"), 1500.6f);
    EXPECT_EQ(StoredSettings::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // -0.0f == 0.0f, so only the sign bit shows that the sign survived.
    EXPECT_TRUE(std::signbit(StoredSettings::GetFloat("negative zero")));
    EXPECT_TRUE(std::isnan(StoredSettings::GetFloat("nan")));
    EXPECT_EQ(StoredSettings::GetFloat("inf"), -inf);
    EXPECT_EQ(StoredSettings::GetString("nome"), "João da Silva 🚗");
    // GetString also gives "" for an absent key, so HasKey is needed to prove the empty string was
    // stored.
    EXPECT_TRUE(StoredSettings::HasKey("empty"));
    EXPECT_EQ(StoredSettings::GetString("empty"), "");
    EXPECT_EQ(StoredSettings::GetString("nul"), withNul);
    EXPECT_EQ(StoredSettings::GetString("'); DROP TABLE settings; --"), "quoted");
    EXPECT_EQ(StoredSettings::GetInt("retyped"), 0);
    EXPECT_EQ(StoredSettings::GetString("retyped"), "seven");
    EXPECT_EQ(StoredSettings::GetInt("unflushed at the end"), 9);
    // "retyped" was written twice with different types but counts as one key.
    EXPECT_EQ(world.Service<SettingsStore>().keyCount(), 14);
}

}  // namespace
