/*
 * Turns the words after `play` into PlayOptions, reading from left to right. The first fault ends
 * the parse with a message in `error` and no options, so a caller never sees a half-read set. An
 * option given twice keeps its last value.
 */
#include "app/options.hpp"

#include <charconv>
#include <cstdlib>

namespace app {
namespace {

// The whole word must be a number from 0 up to, but not including, ten million; "nan" fails the
// comparisons.
bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && out >= 0 && out < 1e7f;
}

// from_chars() takes no sign here and reports overflow, so "-1" and a number too big for the type
// are refused, as is "12ab", where it stops before the end.
bool ParseSeed(const std::string& s, unsigned long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args,
                                            std::string& error) {
    PlayOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            // Moves the loop's index onto the value: for "--seconds 5 --stats" i goes from 0 to 1,
            // and the loop's own step then lands on --stats.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ParseFloat(v, o.seconds)) {
                error = "--seconds takes a number of seconds, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseSeed(v, o.seed)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "--data-dir needs a folder; an empty name would mean the default one";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
