#pragma once
// The game's log: plain info and error lines. Lines go to standard output (info) and standard
// error (error); a LogCapture collects them instead, for tests.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);
};

// Collects every line written while it lives (innermost capture wins); nothing is printed.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return m_lines; }
    // Number of lines, of either level, whose text equals `text`.
    int Count(std::string_view text) const;
    // Number of lines, of either level, whose text contains `part`.
    int CountContaining(std::string_view part) const;
    bool Has(LogLevel level, std::string_view text) const;
    void Clear() { m_lines.clear(); }

  private:
    friend class Log;
    std::vector<LogLine> m_lines;
    LogCapture* m_previous;
};

}  // namespace engine
