// A crash never corrupts the settings file and loses only what was not yet written: a child
// process writes a stream of changes through the real store and reports each sequence number it
// has written; the test kills it with SIGKILL mid-stream and opens what is left.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/stored_settings.hpp"
#include "tests/engine/settings/settings_test_support.hpp"

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;
using engine::StoredSettings;

constexpr int kIntKeys = 25;  // with a float and a string: 27 keys, as many as the game writes

std::vector<std::string> IntKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kIntKeys; ++i)
        keys.push_back("Carro" + std::to_string(i + 1));
    return keys;
}

// The child: every frame changes all 27 keys to values of one sequence number; the clock moves
// half a second a frame, so every frame ends with a write. After each write it reports the
// sequence number that write held. Runs until killed (or far too long).
[[noreturn]] void Writer(const fs::path& file, int reportFd) {
    const std::vector<std::string> keys = IntKeys();
    settings_test::FakeClock clock;
    engine::World world;
    SettingsStore& store = world.Service<SettingsStore>();
    store.SetClock(clock.Function());
    if (!store.OpenFile(file)) _exit(3);
    const int32_t first = StoredSettings::GetInt(keys[0]) + 1;
    long written = store.flushCount();
    for (int32_t seq = first; seq < first + 1'000'000; ++seq) {
        for (const auto& k : keys)
            StoredSettings::SetInt(k, seq);
        StoredSettings::SetFloat("Dinheiro", seq * 0.5f);
        StoredSettings::SetString("nome", "valor " + std::to_string(seq));
        clock.Advance(std::chrono::milliseconds(500));
        world.Step(0.02f);
        if (store.flushCount() == written) continue;
        written = store.flushCount();
        const int64_t report = seq;
        if (write(reportFd, &report, sizeof report) != sizeof report) _exit(4);
    }
    _exit(5);
}

bool ReadReport(int fd, int64_t& out) {
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&out);
    while (got < sizeof out) {
        const ssize_t n = read(fd, bytes + got, sizeof out - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

TEST(SettingsDurability, AKilledWriterLeavesAReadableFileWithEverythingItWrote) {
    settings_test::TempDir dir;
    const fs::path file = dir / "settings.sqlite3";
    const std::vector<std::string> keys = IntKeys();
    int64_t reported = 0;

    // Several rounds on the same file, each killed at another moment of its stream; each round
    // also starts from a file left behind by a kill.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Writer(file, fds[1]);
        }
        close(fds[1]);
        const int wanted = 40 + 23 * round;
        int received = 0;
        int64_t seq = 0;
        while (received < wanted && ReadReport(fds[0], seq)) {
            EXPECT_GT(seq, reported);
            reported = seq;
            ++received;
        }
        kill(pid, SIGKILL);
        while (ReadReport(fds[0], seq))
            reported = seq;  // sent before the kill landed
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_EQ(received, wanted) << "the writer stopped on its own";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        engine::World world;
        engine::LogCapture log;
        ASSERT_TRUE(world.Service<SettingsStore>().OpenFile(file));
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
        const int32_t held = StoredSettings::GetInt(keys[0]);
        EXPECT_GE(held, reported);
        EXPECT_LE(held, reported + 1) << "at most the write under way when killed";
        // One transaction per write: every key holds the same write.
        for (const auto& k : keys)
            ASSERT_EQ(StoredSettings::GetInt(k), held) << k;
        EXPECT_EQ(StoredSettings::GetFloat("Dinheiro"), held * 0.5f);
        EXPECT_EQ(StoredSettings::GetString("nome"), "valor " + std::to_string(held));
        reported = held;
    }
    EXPECT_EQ(settings_test::CountFilesStartingWith(dir.path(), "settings.sqlite3.bad"), 0);
}

}  // namespace
