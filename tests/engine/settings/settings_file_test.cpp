// Opening the settings file: where it lives, a file that is not ours, and places that cannot be
// written. The game must always carry on, and nothing already stored may be lost.

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/stored_settings.hpp"
#include "tests/engine/settings/settings_test_support.hpp"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::SettingsStore;
using engine::StoredSettings;
using settings_test::ChildChecks;
using settings_test::RunInChild;
using settings_test::TempDir;

// Goes straight to SQLite, past the store, to build files the store would not write itself.
// Opening creates a missing file, and the text may hold several statements. A failed ASSERT leaves
// only this helper, not the calling test.
void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A settings file holding a=5 and s="kept", written through the store.
void MakeSettingsFile(const fs::path& file) {
    // The world lives only inside this function, so callers find a file that no store still holds
    // open.
    engine::World world;
    ASSERT_TRUE(world.Service<SettingsStore>().OpenFile(file));
    StoredSettings::SetInt("a", 5);
    StoredSettings::SetString("s", "kept");
    world.Quit();
}

// Returns the first column of the first row as text, or an empty string if opening, preparing or
// stepping fails, so a failed query shows up as a mismatch in the caller's comparison.
std::string QueryText(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The statement must be finalized before the close, because SQLite refuses to close a
    // connection that still has one. Finalizing a null statement does nothing.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

int ErrorLines(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines())
        n += line.level == LogLevel::Error;
    return n;
}

// Restores the named variables when the test ends, even when a failed ASSERT leaves it early, so
// later tests in the process see the original environment.
class EnvironmentGuard {
  public:
    explicit EnvironmentGuard(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const char* v = std::getenv(n);
            // Keeps "unset" apart from "set but empty", so the destructor knows whether to set or
            // to unset. The text is copied because a later setenv may invalidate what getenv
            // returned.
            m_saved.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~EnvironmentGuard() {
        for (auto& [name, value] : m_saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST(SettingsLocation, DefaultFolderFollowsXdgDataHomeThenHome) {
    EnvironmentGuard guard({"XDG_DATA_HOME", "HOME"});
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/ana", "/data/xdg/avenida"},
        {nullptr, "/home/ana", "/home/ana/.local/share/avenida"},
        {"", "/home/ana", "/home/ana/.local/share/avenida"},
        {"relative/xdg", "/home/ana", "/home/ana/.local/share/avenida"},  // XDG: ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(SettingsStore::DefaultFolder(), c.expected);
    }
}

TEST(SettingsLocation, OpenDefaultCreatesTheFolderAndFile) {
    EnvironmentGuard guard({"XDG_DATA_HOME"});
    TempDir dir;
    // The "share" folder does not exist yet, so opening has to create two levels, "share" and
    // "avenida" inside it.
    setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
    engine::World world;
    LogCapture log;
    ASSERT_TRUE(world.Service<SettingsStore>().OpenDefault());
    StoredSettings::SetInt("a", 1);
    world.Quit();
    const fs::path file = dir / "share/avenida/settings.sqlite3";
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(log.lines().empty());
    // A write-ahead log, and our own mark on the file.
    EXPECT_EQ(QueryText(file, "PRAGMA journal_mode"), "wal");
    // The same number appears in the hand-built files of the tests below, which pass for the
    // store's own files only while the two agree.
    EXPECT_EQ(QueryText(file, "PRAGMA application_id"), "1096175172");
    EXPECT_EQ(QueryText(file, "SELECT value FROM settings WHERE key = 'a'"), "1");
}

TEST(SettingsBadFile, AFileThatIsNotOursIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& f) {
             // The stale journal beside the file must move along with it. Left in place, it would
             // lie next to the fresh database under the name SQLite expects for that database's
             // own log.
             settings_test::WriteFile(f, std::string(5000, 'x'));
             settings_test::WriteFile(fs::path(f.string() + "-wal"), "stale journal");
         },
         "not a database"},
        {"another program's database",
         [](const fs::path& f) { Sql(f, "CREATE TABLE scores (name TEXT, points INTEGER);"); },
         "another program"},
        {"our id, other columns",
         [](const fs::path& f) {
             // The id and the version are the right ones here, so only a look at the columns can
             // tell that the file is not usable.
             Sql(f,
                 "CREATE TABLE settings (key TEXT, number REAL);"
                 "PRAGMA application_id = 1096175172; PRAGMA user_version = 1;");
         },
         "other columns"},
        {"damaged pages",
         [](const fs::path& f) {
             MakeSettingsFile(f);
             {
                 // The inner scope ends this world before the bytes are read, so the file is not
                 // being written while it is being damaged.
                 engine::World world;
                 world.Service<SettingsStore>().OpenFile(f);
                 // 400 values of 100 bytes are at least 40000 bytes, well over the 12288 that the
                 // size check below asks for.
                 for (int i = 0; i < 400; ++i)
                     StoredSettings::SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             std::string bytes = settings_test::ReadFile(f);
             ASSERT_GT(bytes.size(), 3u * 4096);
             // The first 4096 bytes stay intact, so the header, the id and the table definitions
             // still look right and the damage lies only in what follows. The byte at 4096 becomes
             // 0, the next 7, then 14, wrapping at 256.
             for (std::size_t i = 4096; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(i * 7);
             settings_test::WriteFile(f, bytes);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "settings.sqlite3";
        c.make(file);
        // Read before the store touches the file, to compare with the moved copy later.
        const std::string original = settings_test::ReadFile(file);
        {
            engine::World world;
            LogCapture log;
            EXPECT_TRUE(world.Service<SettingsStore>().OpenFile(file));
            // Must stop the test on failure, because the checks below index the first line.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(ErrorLines(log), 1);
            EXPECT_NE(log.lines()[0].text.find("moved it to"), std::string::npos)
                << log.lines()[0].text;
            EXPECT_NE(log.lines()[0].text.find(c.reason), std::string::npos) << log.lines()[0].text;
            EXPECT_EQ(world.Service<SettingsStore>().keyCount(), 0) << "starts fresh";
            // Read back by the second world at the end, which shows that the replacement file
            // really stores values.
            StoredSettings::SetInt("new", 1);
            world.Quit();
        }
        // The moved file is kept whole, beside the fresh one.
        std::optional<fs::path> moved;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            // The moved journal carries the same ".bad-" prefix as the moved database, so without
            // this filter it could be taken for the database.
            const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("settings.sqlite3.bad-") && !companion) moved = e.path();
        }
        ASSERT_TRUE(moved.has_value());
        // Compared as a bool, so that a failure does not print two whole binary files.
        EXPECT_TRUE(settings_test::ReadFile(*moved) == original) << "moved file changed";
        if (std::string(c.name) == "garbage bytes") {
            EXPECT_EQ(settings_test::ReadFile(moved->string() + "-wal"), "stale journal");
        }

        engine::World world;
        LogCapture log;
        // The second opening must log nothing: the replacement is recognised as the store's own
        // and is not moved aside again.
        EXPECT_TRUE(world.Service<SettingsStore>().OpenFile(file));
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(StoredSettings::GetInt("new"), 1);
    }
}

// The id matches but the version is 2, and such a file is neither read nor moved aside. The store
// reports failure with one error line and keeps this run's changes in memory.
TEST(SettingsBadFile, AFileFromANewerGameIsLeftAlone) {
    TempDir dir;
    const fs::path file = dir / "settings.sqlite3";
    Sql(file,
        "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER, value, extra);"
        "PRAGMA application_id = 1096175172; PRAGMA user_version = 2;");
    const std::string original = settings_test::ReadFile(file);
    engine::World world;
    LogCapture log;
    EXPECT_FALSE(world.Service<SettingsStore>().OpenFile(file));
    EXPECT_EQ(ErrorLines(log), 1);
    StoredSettings::SetInt("a", 1);
    world.Quit();
    // Still answered from memory after Quit, while the unchanged bytes below show that the value
    // did not reach the file.
    EXPECT_EQ(StoredSettings::GetInt("a"), 1);
    EXPECT_EQ(settings_test::ReadFile(file), original);
    EXPECT_EQ(settings_test::CountFilesStartingWith(dir.path(), "settings.sqlite3.bad"), 0);
}

TEST(SettingsUnwritable, APlaceThatCannotHoldTheFileLeavesTheGameInMemory) {
    struct Case {
        const char* name;
        std::function<fs::path(const TempDir&)> place;  // the data folder to open
    };
    const Case cases[] = {
        {"data folder inside a plain file",
         [](const TempDir& d) {
             // No folder can be created beneath a regular file, so making the data folder must
             // fail.
             settings_test::WriteFile(d / "plain", "not a folder");
             return d / "plain" / "avenida";
         }},
        {"settings file is a folder",
         [](const TempDir& d) {
             // Here the data folder is fine, but its database name is taken by a folder, which
             // SQLite cannot open as a file.
             fs::create_directories(d / "data" / "settings.sqlite3");
             return d / "data";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path folder = c.place(dir);
        engine::World world;
        SettingsStore& store = world.Service<SettingsStore>();
        LogCapture log;
        EXPECT_FALSE(store.OpenFolder(folder));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(ErrorLines(log), 1);
        StoredSettings::SetFloat("Dinheiro", 250);
        world.Advance(2);
        // An explicit flush reports failure too, because there is no file behind the store, and
        // the line count below shows that it adds no second message.
        EXPECT_FALSE(store.Flush());
        world.Quit();
        EXPECT_EQ(StoredSettings::GetFloat("Dinheiro"), 250);
        EXPECT_EQ(log.lines().size(), 1u) << "no more lines while running from memory";
        // Nothing in the way was moved, replaced or removed.
        EXPECT_FALSE(fs::is_regular_file(folder / "settings.sqlite3"));
        // The trailing dot in the prefix matches moved-aside names such as
        // "settings.sqlite3.bad-", but not the folder "settings.sqlite3" itself.
        EXPECT_EQ(settings_test::CountFilesStartingWith(folder, "settings.sqlite3."), 0);
        // Only the first case makes this file, so the check is skipped for the other one.
        if (fs::exists(dir / "plain")) {
            EXPECT_EQ(settings_test::ReadFile(dir / "plain"), "not a folder");
        }
    }
}

// A file and folder this process may only read. Root ignores permissions, so a root child gives
// up the capabilities that let it (it stays root, the owner, and so still reaches the folder
// wherever it lies: a fresh chroot's own root folder may be closed to every other user).
// kCannotDropRoot says that it could not.
constexpr int kCannotDropRoot = 77;

// Call it only in a child process: a capability dropped from the permitted set cannot be raised
// again, and the parent still has to restore the folder. Returns true at once for a user other
// than root, who is already bound by the permissions.
bool BecomeUnprivileged() {
    if (geteuid() != 0) return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface passes 64 capability bits as two 32-bit structures, so the array
    // needs two elements.
    __user_cap_data_struct caps[2]{};
    if (syscall(SYS_capget, &header, caps) != 0) return false;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        // The quotient picks the structure and the remainder the bit: CAP_FOWNER is 3, so it
        // clears bit 3 (mask 8) of the first structure.
        caps[cap / 32].effective &= ~(1u << (cap % 32));
        caps[cap / 32].permitted &= ~(1u << (cap % 32));
    }
    return syscall(SYS_capset, &header, caps) == 0;
}

// The settings file as a crash leaves it: the last changes (a = 9) are still in its -wal, and
// there is no -shm.
void LeaveChangesInTheJournal(const fs::path& file) {
    // The file is prepared in a folder of its own, because the connection that makes the change
    // would tidy up the very journal this function wants to leave behind.
    const TempDir scratch;
    const fs::path live = scratch / "settings.sqlite3";
    MakeSettingsFile(live);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
    // With automatic checkpoints off, the update stays in the -wal. The main file still holds 5,
    // so a reader that ignores the journal finds 5 instead of 9.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA wal_autocheckpoint = 0;"
                           "UPDATE settings SET value = 9 WHERE key = 'a';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Both copies must be taken while the connection is open. Closing the last connection moves
    // the journal into the main file and deletes it.
    fs::copy_file(live, file);
    fs::copy_file(fs::path(live.string() + "-wal"), fs::path(file.string() + "-wal"));
    sqlite3_close(db);
}

// A data folder that became read-only (a copied backup, a full-disk remount) is read whole,
// the changes still in its journal included, and never written.
TEST(SettingsUnwritable, AReadOnlyFileIsReadAndNeverTouched) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
        int expected;  // the value of "a" to find
    };
    const Case cases[] = {
        {"closed cleanly", [](const fs::path& f) { MakeSettingsFile(f); }, 5},
        {"changes left in the -wal", LeaveChangesInTheJournal, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "settings.sqlite3";
        c.make(file);
        const std::string original = settings_test::ReadFile(file);
        for (const auto& entry : fs::directory_iterator(dir.path()))
            fs::permissions(entry.path(),
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // The execute bits stay so that the files inside can be reached. Without the write bits
        // nothing can be created here, not even the -shm that SQLite normally makes for a
        // write-ahead log.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);

        // Runs in a child because giving up capabilities cannot be undone. The number returned
        // becomes the exit code: 0 when every check held, or the special code when the
        // capabilities could not be dropped.
        const auto result = RunInChild([&] {
            ChildChecks checks;
            if (!BecomeUnprivileged()) return kCannotDropRoot;
            engine::World world;
            SettingsStore& store = world.Service<SettingsStore>();
            LogCapture log;
            // False here does not mean that nothing was read: the values are loaded, as the next
            // checks show, but changes will stay in memory.
            checks.Expect(!store.OpenFile(file), "OpenFile reports that changes are not saved");
            checks.Expect(ErrorLines(log) == 1 && log.lines().size() == 1, "one error line");
            checks.Expect(StoredSettings::GetInt("a") == c.expected, "the stored values are read");
            checks.Expect(StoredSettings::GetString("s") == "kept", "the stored string is read");
            StoredSettings::SetInt("a", 6);
            world.Advance(2);
            world.Quit();
            checks.Expect(StoredSettings::GetInt("a") == 6, "the memory copy holds the change");
            checks.Expect(log.lines().size() == 1, "no more lines");
            return checks.failures();
        });
        // Comes before the skip below, which leaves the test at once, so the folder can be written
        // again and its contents removed in every outcome.
        fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
        if (result.exitCode == kCannotDropRoot)
            GTEST_SKIP() << "running as root without the right to give up its capabilities";
        EXPECT_TRUE(result.exited);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(settings_test::ReadFile(file), original);
        EXPECT_EQ(settings_test::CountFilesStartingWith(dir.path(), "settings.sqlite3.bad"), 0);
        // A -shm here would mean that the file had been opened in the ordinary way, which writes
        // to the folder.
        EXPECT_FALSE(fs::exists(file.string() + "-shm")) << "nothing was made beside it";
    }
}

TEST(SettingsUnwritable, AFailedWriteKeepsTheChangesAndRetries) {
    // The disk fills up mid-run (a file size limit stands in for it): the write fails with one
    // error line, the changes stay in memory and pending, and reach the file once it works again.
    TempDir dir;
    const fs::path file = dir / "settings.sqlite3";
    MakeSettingsFile(file);
    // The file size limit and the signal setting apply to a whole process, so a child takes them
    // on and the test runner stays unaffected.
    const auto result = RunInChild([&] {
        ChildChecks checks;
        settings_test::FakeClock clock;
        engine::World world;
        SettingsStore& store = world.Service<SettingsStore>();
        store.SetClock(clock.Function());
        LogCapture log;
        checks.Expect(store.OpenFile(file), "opened");
        // Going over the limit raises SIGXFSZ, which ends the process by default. Once ignored,
        // the write returns an error instead, as it does on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise it again
        // later without special rights.
        small.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        // 1048576 bytes against a limit of 65536, so this value cannot fit. The small change to
        // "a" would, yet it has to wait as well, which is why two changes are expected to be
        // pending.
        StoredSettings::SetString("big", std::string(1 << 20, 'b'));
        StoredSettings::SetInt("a", 6);
        // Five frames 600 ms apart on the fake clock give the store several chances to write, and
        // all the failures together may log only one error line.
        for (int i = 0; i < 5; ++i) {
            clock.Advance(std::chrono::milliseconds(600));
            world.Step(0.02f);
        }
        checks.Expect(store.pendingCount() == 2, "the changes stay pending");
        checks.Expect(ErrorLines(log) == 1, "one error line for the failing writes");
        checks.Expect(StoredSettings::GetInt("a") == 6, "memory holds the change");
        setrlimit(RLIMIT_FSIZE, &saved);
        // Nothing is set again before this step, so the write that now succeeds must come from the
        // changes kept pending.
        clock.Advance(std::chrono::milliseconds(600));
        world.Step(0.02f);
        checks.Expect(store.pendingCount() == 0, "written once the disk has room");
        checks.Expect(log.CountContaining("works again") == 1, "says that writing works again");
        return checks.failures();
    });
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // A new world in the parent process has none of the child's memory, so these values can only
    // come from the file.
    engine::World world;
    world.Service<SettingsStore>().OpenFile(file);
    EXPECT_EQ(StoredSettings::GetInt("a"), 6);
    EXPECT_EQ(StoredSettings::GetString("s"), "kept");
    EXPECT_EQ(StoredSettings::GetString("big").size(), 1u << 20);
}

}  // namespace
