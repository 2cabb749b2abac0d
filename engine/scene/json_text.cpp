/*
 * Parses JSON text and supplies the parts that error lines are built from: a path to the faulty
 * value, a word for its kind and a printable form of a name. Parse turns the library's exceptions
 * into false and a message, so its callers need no try block. The number conversions leave their
 * output untouched when they refuse a value, so the result has to be checked before the output is
 * used. No state is kept between calls.
 */
#include "engine/scene/json_text.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

namespace engine::json_text {

bool Parse(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // e.what() quotes the text near the fault; only the position is kept.
        const std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error =
            "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column);
        // This handler must follow the one for parse_error, which derives from the same base. It
        // takes errors that carry no position, such as a number too large for a double (1e999).
        return false;
    } catch (const nlohmann::json::exception&) {
        error = "not valid JSON";
        return false;
    }
}

const char* KindName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unusual value";
    }
}

// The escapes keep a slash inside a key apart from the separator: the key "a/b~c" under "/x" gives
// "/x/a~1b~0c".
std::string Child(const std::string& path, std::string_view key) {
    std::string out = path;
    out += '/';
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string Child(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` (overlong forms, surrogates
// and code points past U+10FFFF are not), or 0.
std::size_t Utf8Length(std::string_view s) {
    // The first byte is read unchecked, so `s` must not be empty; Quote calls this only while
    // bytes remain.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed second byte shuts out overlong forms after E0 and F0, surrogates after ED,
        // and code points past U+10FFFF after F4.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size test comes first because it guards the reads of the later bytes: a sequence cut off
    // by the end of the text gives 0.
    if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string Quote(std::string_view name) {
    // Names are shown as the player wrote them, accents included; control characters, quotes
    // and bytes that are not UTF-8 become '?'. At most kMax characters, never half of one.
    constexpr std::size_t kMax = 48;
    std::string out = "\"";
    std::size_t shown = 0, i = 0;
    // `shown` counts characters while `i` counts bytes, so 48 four-byte characters may take 192
    // bytes. A malformed sequence costs one '?' for its first byte, and reading resumes at the
    // very next byte.
    for (; i < name.size() && shown < kMax; ++shown) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x80) {
            out += (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') ? char(c) : '?';
            ++i;
        } else if (const std::size_t length = Utf8Length(name.substr(i))) {
            out.append(name.substr(i, length));
            i += length;
        } else {
            out += '?';
            ++i;
        }
    }
    if (i < name.size()) out += "...";
    out += '"';
    return out;
}

bool ToFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // The range is tested as a double because converting a value beyond float's range is undefined
    // behaviour.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool ToInt(const nlohmann::json& v, int& out) {
    // Unsigned values must be handled first, since is_number_integer is true for them too. Read as
    // signed, 18446744073709551615 would turn into -1 and be accepted. A number written as 3.0 is
    // a float to the library and is refused.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const auto s = v.get<std::int64_t>();
        if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(s);
        return true;
    }
    return false;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
    // Long names skip the table: they count as 0 when identical, case included, and otherwise as
    // 64, far above the limit of two edits in Closest.
    if (a.size() > 64 || b.size() > 64) return a == b ? 0 : 64;
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    // Only one row of the Levenshtein table is kept. Before `row[j]` is overwritten its old value
    // is saved in `above`, which becomes the diagonal for the next column. "Scne" against "scene"
    // gives 1: the case is ignored and one letter is inserted. Two swapped letters cost 2.
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace engine::json_text
