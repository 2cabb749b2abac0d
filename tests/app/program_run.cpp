/*
 * Runs a shell command to its end, gathering its output and then its exit status, and makes empty
 * scratch folders for tests.
 */
#include "tests/app/program_run.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>

namespace app_test {

ProgramRun RunProgram(const std::string& environment, const std::string& program,
                      const std::string& arguments) {
    const std::string command = environment + " " + program + " " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    // Reads until the pipe closes, so a program that prints much never stalls on a full pipe.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A shell ended by a signal gives -1, like a failed popen.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::filesystem::path TempFolder(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() /
                        (std::string("avenida-") + name + "-" + std::to_string(getpid()));
    // A second call with the same name in one process empties the first folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace app_test
