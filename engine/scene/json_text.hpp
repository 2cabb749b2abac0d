#pragma once
// Helpers shared by the readers of the game's JSON files (scenes, the scene list, settings):
// parsing with an error that quotes nothing from the file, JSON paths, and the words that error
// lines use for what a value is.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::json_text {

// Parses `text`; on failure returns false and sets `error` to "not valid JSON at line L,
// column C" (the file's own text is never quoted: it may hold secrets).
bool Parse(std::string_view text, nlohmann::json& out, std::string& error);

// "null", "a bool", "an integer", "a number", "a string", "an array", "an object".
const char* KindName(const nlohmann::json& value);

// `path` + "/" + the key escaped as in a JSON pointer ("~" -> "~0", "/" -> "~1").
std::string Child(const std::string& path, std::string_view key);
std::string Child(const std::string& path, std::size_t index);

// A name from a file (a type, field, id) made safe to print: quoted, at most 48 bytes,
// anything but printable ASCII shown as '?'.
std::string Quote(std::string_view name);

// A float value that fits a 32-bit float: finite and within its range.
bool ToFloat(const nlohmann::json& value, float& out);
// An integer that fits in `int`.
bool ToInt(const nlohmann::json& value, int& out);

// The registered name closest to `name` (at most two edits away, case ignored), or empty.
template <class Names>
std::string Closest(std::string_view name, const Names& candidates);
std::size_t EditDistance(std::string_view a, std::string_view b);

template <class Names>
std::string Closest(std::string_view name, const Names& candidates) {
    std::string best;
    std::size_t bestDistance = 3;
    for (const auto& c : candidates) {
        const std::string_view candidate(c);
        const std::size_t d = EditDistance(name, candidate);
        if (d < bestDistance) {
            bestDistance = d;
            best = std::string(candidate);
        }
    }
    return best;
}

}  // namespace engine::json_text
