/*
 * Gives the tests throwaway folders, whole-file reads and writes, and a way to run code in a
 * forked child. The child's stderr travels back through a pipe and its exit code carries the count
 * of failed checks, so a test passes when the code is 0 and prints the output otherwise.
 */
#include "tests/engine/settings/settings_test_support.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace settings_test {
namespace fs = std::filesystem;

TempDir::TempDir() {
    // mkdtemp overwrites the X's in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "avenida-settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Restores owner rights a test may have removed, without which remove_all could fail. The
    // error code keeps the destructor from throwing.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

void ChildChecks::Expect(bool ok, const std::string& what) {
    if (ok) return;
    ++m_failures;
    std::fprintf(stderr, "child check failed: %s\n", what.c_str());
}

ChildResult RunInChild(const std::function<int()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    // Text still buffered at the fork would be printed by both processes.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDERR_FILENO);
        // Stays the exit code if body throws.
        int code = 100;
        try {
            code = body();
        } catch (...) {
            std::fprintf(stderr, "child threw an exception\n");
        }
        std::fflush(nullptr);
        // Skips the exit handlers and static destructors inherited from the test runner.
        _exit(code);
    }
    // While the parent holds a write end, read never reports the end.
    close(fds[1]);
    ChildResult result;
    char buffer[512];
    ssize_t n;
    // Read before waiting: a child blocked on a full pipe would never exit.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exited = WIFEXITED(status);
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int CountFilesStartingWith(const fs::path& folder, const std::string& prefix) {
    int n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        n += e.path().filename().string().rfind(prefix, 0) == 0;
    return n;
}

}  // namespace settings_test
