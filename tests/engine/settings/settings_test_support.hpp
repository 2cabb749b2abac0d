#pragma once
// Helpers for the stored-settings tests: a temporary folder, a steady clock the test moves by
// hand, and a forked child process for what must not happen inside the test runner itself
// (dropping privileges, file size limits, being killed).

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace settings_test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

  private:
    std::filesystem::path m_path;
};

struct FakeClock {
    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
    void Advance(std::chrono::milliseconds ms) { now += ms; }
    std::function<std::chrono::steady_clock::time_point()> Function() {
        return [this] { return now; };
    }
};

// Checks inside a child process, where GoogleTest assertions cannot report: each failed check
// writes one line to stderr; the child's exit code is the number of failures.
class ChildChecks {
  public:
    void Expect(bool ok, const std::string& what);
    int failures() const { return m_failures; }

  private:
    int m_failures = 0;
};

struct ChildResult {
    bool exited = false;
    int exitCode = -1;
    std::string output;  // the child's stderr
};

// Runs `body` in a forked child; its return value becomes the exit code.
ChildResult RunInChild(const std::function<int()>& body);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);
// Files in `folder` whose name starts with `prefix`.
int CountFilesStartingWith(const std::filesystem::path& folder, const std::string& prefix);

}  // namespace settings_test
