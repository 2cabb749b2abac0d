/*
 * Sends each log line either to the innermost LogCapture or to a standard stream. Captures form a
 * stack linked through m_previous with g_capture at its top, and one mutex guards both that
 * pointer and the writing, so lines from different threads do not mix.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_logMutex;
LogCapture* g_capture = nullptr;
}  // namespace

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(g_logMutex);
    if (g_capture) {
        g_capture->m_lines.push_back({level, std::string(line)});
        return;
    }
    std::FILE* out = level == LogLevel::Error ? stderr : stdout;
    // Written by length because a string_view need not end in a null character.
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

LogCapture::LogCapture() {
    std::lock_guard lock(g_logMutex);
    m_previous = g_capture;
    g_capture = this;
}

// Restores the capture that was active at construction, so captures must end in the reverse order
// of their creation.
LogCapture::~LogCapture() {
    std::lock_guard lock(g_logMutex);
    g_capture = m_previous;
}

// Reads m_lines without the mutex, as do the other queries, so no other thread should be logging
// meanwhile.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : m_lines)
        n += l.text == text;
    return n;
}

int LogCapture::CountContaining(std::string_view part) const {
    int n = 0;
    for (const auto& l : m_lines)
        n += l.text.find(part) != std::string::npos;
    return n;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    for (const auto& l : m_lines)
        if (l.level == level && l.text == text) return true;
    return false;
}

}  // namespace engine
