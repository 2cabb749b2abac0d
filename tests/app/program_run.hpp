#pragma once
// Runs a built program of the game as a shell command and keeps what it printed, for tests of
// the command line; and a fresh temporary folder per test program.

#include <filesystem>
#include <string>

namespace app_test {

struct ProgramRun {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs `program` with `arguments` (a shell command line) after `environment` (an env prefix).
ProgramRun RunProgram(const std::string& environment, const std::string& program,
                      const std::string& arguments);

// An empty folder under the system's temporary folder, named after `name` and this process.
std::filesystem::path TempFolder(const char* name);

}  // namespace app_test
