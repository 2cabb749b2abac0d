// Locks at launch: a settings file another program holds locked is waited for and tried again
// until it opens, and nothing played meanwhile is lost; a data folder another game holds is
// noticed.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/settings/data_folder_lock.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/stored_settings.hpp"
#include "tests/engine/settings/settings_test_support.hpp"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::SettingsStore;
using engine::StoredSettings;
using settings_test::TempDir;

void MakeFile(const fs::path& file) {
    engine::World world;
    ASSERT_TRUE(world.Service<SettingsStore>().OpenFile(file));
    StoredSettings::SetInt("money", 5000);
    StoredSettings::SetInt("car", 2);
    world.Quit();
}

// Another program's connection holding the whole file locked (no reader gets in) until Release.
class LockHolder {
  public:
    explicit LockHolder(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &m_db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(m_db,
                               "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                               "INSERT OR REPLACE INTO settings VALUES ('holder', 1, 1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(m_db);
    }
    ~LockHolder() { Release(); }
    void Release() {
        if (!m_db) return;
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

  private:
    sqlite3* m_db = nullptr;
};

struct Stored {
    int money, car;
};
Stored ReadBack(const fs::path& file) {
    engine::World world;
    world.Service<SettingsStore>().OpenFile(file);
    return {StoredSettings::GetInt("money"), StoredSettings::GetInt("car")};
}

// The lock is held for a second while the game starts: the open waits for it (or, on a machine
// too busy to get there in time, tries again between frames); the progress reaches the file.
TEST(SettingsLockedAtLaunch, ABriefLockIsWaitedForAndTheProgressIsSaved) {
    TempDir dir;
    const fs::path file = dir / "settings.sqlite3";
    MakeFile(file);
    auto holder = std::make_unique<LockHolder>(file);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));  // the other program, not the game
        holder->Release();
    });
    settings_test::FakeClock clock;
    {
        engine::World world;
        SettingsStore& store = world.Service<SettingsStore>();
        store.SetClock(clock.Function());
        EXPECT_TRUE(store.OpenFile(file));
        release.join();  // from here on the file is free
        StoredSettings::SetInt("money", StoredSettings::GetInt("money") + 250);
        for (int frame = 0; frame < 5; ++frame) {
            clock.Advance(std::chrono::milliseconds(600));
            world.Step(0.02f);
        }
        EXPECT_FALSE(store.waiting());
        EXPECT_EQ(store.pendingCount(), 0);
        world.Quit();
    }
    const Stored back = ReadBack(file);
    EXPECT_EQ(back.money, 5250) << "the stored money was read at launch and the progress saved";
    EXPECT_EQ(back.car, 2);
}

// Held past the launch wait: the store says so once, keeps playing from memory, tries again
// between frames and, once the file frees, saves what was played and keeps the file's other
// values.
TEST(SettingsLockedAtLaunch, ALockHeldPastTheWaitIsTriedAgainUntilTheFileOpens) {
    TempDir dir;
    const fs::path file = dir / "settings.sqlite3";
    MakeFile(file);
    LockHolder holder(file);
    settings_test::FakeClock clock;
    {
        engine::World world;
        SettingsStore& store = world.Service<SettingsStore>();
        store.SetClock(clock.Function());
        LogCapture log;
        EXPECT_TRUE(store.OpenFile(file)) << "changes will be saved once the file frees";
        EXPECT_TRUE(store.waiting());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("cannot be opened yet"), std::string::npos)
            << log.lines()[0].text;
        StoredSettings::SetInt("money", 7000);
        for (int frame = 0; frame < 3; ++frame) {
            clock.Advance(std::chrono::milliseconds(600));
            world.Step(0.02f);
        }
        EXPECT_TRUE(store.waiting());
        EXPECT_EQ(log.lines().size(), 1u) << "the tries that fail stay quiet";
        EXPECT_EQ(StoredSettings::GetInt("money"), 7000);

        holder.Release();
        clock.Advance(std::chrono::milliseconds(600));
        world.Step(0.02f);
        EXPECT_FALSE(store.waiting());
        EXPECT_EQ(StoredSettings::GetInt("car"), 2) << "the file's values are read once it opens";
        EXPECT_EQ(StoredSettings::GetInt("money"), 7000) << "what was played meanwhile wins";
        EXPECT_EQ(log.CountContaining("is open now"), 1);
        world.Quit();
    }
    EXPECT_EQ(ReadBack(file).money, 7000);
    EXPECT_EQ(ReadBack(file).car, 2);
}

// A disk full at launch (a file size limit stands in for it) is tried again like a lock.
TEST(SettingsLockedAtLaunch, ADiskFullAtLaunchIsTriedAgainOnceThereIsRoom) {
    TempDir dir;
    const fs::path file = dir / "settings.sqlite3";
    const auto result = settings_test::RunInChild([&] {
        settings_test::ChildChecks checks;
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit none = saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
        settings_test::FakeClock clock;
        engine::World world;
        SettingsStore& store = world.Service<SettingsStore>();
        store.SetClock(clock.Function());
        LogCapture log;
        store.OpenFile(file);
        checks.Expect(store.waiting(), "a full disk at launch is tried again");
        StoredSettings::SetInt("money", 900);
        setrlimit(RLIMIT_FSIZE, &saved);
        clock.Advance(std::chrono::milliseconds(600));
        world.Step(0.02f);
        checks.Expect(!store.waiting() && store.saving(), "the file opens once there is room");
        world.Quit();
        return checks.failures();
    });
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(ReadBack(file).money, 900);
}

TEST(DataFolderLock, ASecondHolderOfOneFolderIsToldWhoHasIt) {
    TempDir dir;
    const fs::path folder = dir / "data";
    engine::DataFolderLock first, second;
    std::string message;
    EXPECT_EQ(first.Acquire(folder, message), engine::DataFolderLock::Result::Locked) << message;
    EXPECT_EQ(second.Acquire(folder, message), engine::DataFolderLock::Result::HeldElsewhere);
    EXPECT_EQ(message, "the data folder '" + folder.string() +
                           "' is in use by another running game (process " +
                           std::to_string(getpid()) + ")");
    EXPECT_FALSE(second.held());
    first.Release();
    EXPECT_EQ(second.Acquire(folder, message), engine::DataFolderLock::Result::Locked) << message;
}

}  // namespace
