// The program's commands fail loudly: a bad path, an unreadable list or an output that cannot be
// written gives one line naming the file and the fault, and a non-zero exit.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/settings/data_folder_lock.hpp"
#include "tests/app/program_run.hpp"

namespace {

namespace fs = std::filesystem;

using app_test::ProgramRun;

// Runs a whole shell command line (redirections included), output and errors together.
ProgramRun RunShell(const std::string& command) {
    return app_test::RunProgram("", "", command);
}

TEST(CommandFailures, EachFailsWithOneLineNamingTheFileAndANonZeroExit) {
    const fs::path dir =
        fs::temp_directory_path() / ("avenida-failures-" + std::to_string(getpid()));
    fs::create_directories(dir / "project" / "scenes" / "scenes.json");  // a folder, not a list
    std::ofstream(dir / "g.json")
        << R"({"points": [{"position": [0,0,0], "weight": 0, "neighbours": []}]})";
    std::ofstream(dir / "q.txt") << "0 0 0 0 0 0\n";
    std::ofstream(dir / "axis.txt") << "0.5 axis Horizontal abc\n";
    const std::string d = dir.string();
    const std::string program = AVENIDA_PROGRAM;

    struct Case {
        std::string command;
        int status;
        std::string line;
    };
    const Case cases[] = {
        {program + " gps-route " + d + "/g.json " + d, 1,
         d + ": cannot be read (a folder, not a file)\n"},
        {"{ " + program + " gps-route " + d + "/g.json " + d + "/q.txt >/dev/full; }", 1,
         "gps-route: the routes could not be written (the output is full or closed)\n"},
        {program + " play --headless --script " + d, 2,
         "script " + d + " cannot be read (a folder, not a file)"},
        {program + " play --headless --script " + d + "/axis.txt", 2,
         d + "/axis.txt:1: an axis value is a number, not 'abc'"},
        {program + " play --headless --data-dir ''", 2,
         "avenida play: --data-dir needs a folder; an empty name would mean the default one\n"},
        {"AVENIDA_SOURCE_DIR=" + d + "/project " + program + " play --headless --seconds 0.1" +
             " --data-dir " + d + "/data",
         1, d + "/project/scenes/scenes.json: cannot be read (a folder, not a file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const ProgramRun run = RunShell(c.command);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("headless run:"), std::string::npos) << "nothing was played";
    }
    fs::remove_all(dir);
}

// Two games on one data folder would overwrite each other's money: the second refuses to start.
TEST(CommandFailures, ASecondGameOnTheSameDataFolderRefusesToStart) {
    const fs::path dir =
        fs::temp_directory_path() / ("avenida-two-games-" + std::to_string(getpid()));
    engine::DataFolderLock first;  // this process stands in for the first game
    std::string message;
    ASSERT_EQ(first.Acquire(dir, message), engine::DataFolderLock::Result::Locked) << message;
    const ProgramRun run = RunShell(std::string(AVENIDA_PROGRAM) +
                                    " play --headless --seconds 0.1 --data-dir " + dir.string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Stored settings: the data folder '" + dir.string() +
                              "' is in use by another running game (process " +
                              std::to_string(getpid()) + "); this game does not start"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(dir / "settings.sqlite3")) << "the second game touched nothing";
    first.Release();
    const ProgramRun alone = RunShell(std::string(AVENIDA_PROGRAM) +
                                      " play --headless --seconds 0.1 --data-dir " + dir.string());
    EXPECT_EQ(alone.status, 0) << alone.output;
    fs::remove_all(dir);
}

}  // namespace
