/*
 * Loads settings from JSON into a table of known, typed keys and serves them by dotted name. Load
 * merges the project file and then the user's override into one table, logs what was wrong, and
 * passes the table to Install, which applies the safe area and quality levels and stores the table
 * in the current world. A value is checked against its SettingSpec before it is stored, so a bad
 * override leaves the project's value in place. The static getters look up the current world's
 * table on every call and give empty or zero results when there is none.
 */
#include "engine/scene/game_settings.hpp"

#include <cassert>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/application.hpp"
#include "engine/core/file_read.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/json_text.hpp"
#include "engine/scene/project_files.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {
namespace {

using nlohmann::json;

// True if the `count` characters starting at `from` all pass `ok`. The length test comes first, so
// a range running past the end gives false instead of reading beyond the view.
bool AllOf(std::string_view s, std::size_t from, std::size_t count, bool (*ok)(char)) {
    if (from + count > s.size()) return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (!ok(s[i])) return false;
    return true;
}
bool Digit(char c) {
    return c >= '0' && c <= '9';
}
bool UpperHex(char c) {
    return Digit(c) || (c >= 'A' && c <= 'F');
}

// The prefix has 11 characters, so the whole id has 11 + 16 + 1 + 10 = 38: digits at 11 to 26, the
// slash at 27 and digits at 28 to 37. The total is compared first, which keeps the direct index to
// the slash in range.
bool IsAdUnitId(std::string_view s) {
    constexpr std::string_view prefix = "ca-app-pub-";
    return s.size() == prefix.size() + 16 + 1 + 10 && s.substr(0, prefix.size()) == prefix &&
           AllOf(s, prefix.size(), 16, Digit) && s[prefix.size() + 16] == '/' &&
           AllOf(s, prefix.size() + 17, 10, Digit);
}

// The second half of an "expected ..." message. Its wording has to be kept in step with the checks
// in ReadValue, which decide what is accepted.
std::string Expected(const SettingSpec& spec) {
    switch (spec.kind) {
        case SettingKind::String:
            return "a string";
        case SettingKind::Secret:
            return "a non-empty string";
        case SettingKind::WebAddress:
            return "an http or https address";
        case SettingKind::AdUnitId:
            return "an ad unit id \"ca-app-pub-<16 digits>/<10 digits>\"";
        case SettingKind::DeviceId:
            return "32 upper-case hexadecimal characters";
        case SettingKind::Bool:
            return "true or false";
        case SettingKind::Int:
            return "an integer from " + std::to_string(int(spec.min)) + " to " +
                   std::to_string(int(spec.max));
        case SettingKind::Float: {
            // to_string always writes six decimals, so the trailing zeros are cut, then a point
            // left at the end: 0.5 goes from "0.500000" to "0.5", and 100 from "100.000000" to
            // "100." to "100". The point stops the first cut, so the zeros of 100 itself survive.
            auto text = [](float v) {
                std::string s = std::to_string(v);
                s.erase(s.find_last_not_of('0') + 1);
                if (s.back() == '.') s.pop_back();
                return s;
            };
            return "a number from " + text(spec.min) + " to " + text(spec.max);
        }
        case SettingKind::Choice: {
            std::string names;
            for (std::string_view c : spec.choices)
                names += (names.empty() ? "\"" : ", \"") + std::string(c) + "\"";
            return "one of " + names;
        }
        case SettingKind::QualityLevels:
            return "a list of at least six quality levels";
    }
    return "?";
}

// One quality level: {"name", "resolutionScale", "shadows", "shadowMapSize", "drawDistance"}.
bool ReadLevel(const json& j, const std::string& where, QualityLevel& out,
               std::vector<std::string>& faults) {
    if (!j.is_object()) {
        faults.push_back(where +
                         ": expected an object with name, resolutionScale, shadows, "
                         "shadowMapSize and drawDistance (and msaa)");
        return false;
    }
    bool ok = true;
    // Records the fault and lets the loop go on, so one pass lists everything wrong with the
    // level.
    auto fault = [&](std::string_view key, std::string_view expected) {
        faults.push_back(where + "." + std::string(key) + ": expected " + std::string(expected));
        ok = false;
    };
    for (const auto& [key, value] : j.items()) {
        if (key == "name") {
            if (value.is_string() && !value.get_ref<const std::string&>().empty())
                out.name = value.get<std::string>();
            else
                fault(key, "a non-empty string");
        } else if (key == "resolutionScale") {
            // Zero is excluded and 1 is included. The negated comparison would refuse NaN as well.
            if (!json_text::ToFloat(value, out.resolutionScale) || !(out.resolutionScale > 0) ||
                out.resolutionScale > 1)
                fault(key, "a number above 0, at most 1");
        } else if (key == "shadows") {
            if (value.is_boolean())
                out.shadows = value.get<bool>();
            else
                fault(key, "true or false");
        } else if (key == "shadowMapSize") {
            if (!json_text::ToInt(value, out.shadowMapSize) || out.shadowMapSize < 64 ||
                out.shadowMapSize > 16384)
                fault(key, "an integer from 64 to 16384");
        } else if (key == "drawDistance") {
            if (!json_text::ToFloat(value, out.drawDistance) || !(out.drawDistance > 0))
                fault(key, "a number above 0");
        } else if (key == "msaa") {
            if (!json_text::ToInt(value, out.msaa) ||
                (out.msaa != 0 && out.msaa != 2 && out.msaa != 4 && out.msaa != 8))
                fault(key, "0, 2, 4 or 8 samples per pixel");
        } else if (key != "comment") {
            faults.push_back(where + ": unknown key " + json_text::Quote(key));
            ok = false;
        }
    }
    // "msaa" is not in this list, so it may be left out and then keeps QualityLevel's default.
    // Only absence is tested here; a key that is present but wrong was reported in the loop.
    for (const char* key : {"name", "resolutionScale", "shadows", "shadowMapSize", "drawDistance"})
        if (!j.contains(key)) fault(key, "a value (the key is missing)");
    return ok;
}

// Holds the installed table as a service of the world, so settings belong to a world rather than
// to the process.
class SettingsService : public System {
  public:
    GameSettingsTable table;
};

// Falls back to one shared empty table when there is no current world or nothing was installed in
// it, so callers always get a valid reference. Otherwise the reference leads into the service,
// whose contents the next Install replaces.
const GameSettingsTable& CurrentTable() {
    static const GameSettingsTable empty;
    World* w = World::TryCurrent();
    if (!w) return empty;
    const SettingsService* s = w->FindService<SettingsService>();
    return s ? s->table : empty;
}

}  // namespace

// Checks one JSON value against its spec and fills the member of `out` that fits the kind: text,
// flag, number or levels. `raw` must point to a nlohmann::json, as nothing verifies the cast.
// `out` may be partly written on failure, so use it only when the result is true.
bool GameSettingsTable::ReadValue(const SettingSpec& spec, const void* raw, Value& out,
                                  std::vector<std::string>& faults) const {
    const json& j = *static_cast<const json*>(raw);
    const std::string key(spec.key);
    // Shared by the text kinds: the value must be a string and pass the check before out.text is
    // set.
    auto text = [&](bool (*check)(std::string_view)) {
        if (!j.is_string() || !check(j.get_ref<const std::string&>())) return false;
        out.text = j.get<std::string>();
        return true;
    };
    bool ok = false;
    switch (spec.kind) {
        case SettingKind::String:
            ok = text([](std::string_view) { return true; });
            break;
        case SettingKind::Secret:
            ok = text([](std::string_view s) { return !s.empty(); });
            break;
        case SettingKind::WebAddress:
            ok = text([](std::string_view s) { return Application::IsWebAddress(s); });
            break;
        case SettingKind::AdUnitId:
            ok = text(IsAdUnitId);
            break;
        case SettingKind::DeviceId:
            ok = text(
                [](std::string_view s) { return s.size() == 32 && AllOf(s, 0, 32, UpperHex); });
            break;
        case SettingKind::Bool:
            ok = j.is_boolean();
            if (ok) out.flag = j.get<bool>();
            break;
        case SettingKind::Int: {
            int v = 0;
            // Both limits are inclusive. The number is stored below even when the test fails,
            // which does no harm because Walk drops the whole Value on a false result.
            ok = json_text::ToInt(j, v) && v >= spec.min && v <= spec.max;
            out.number = v;
            break;
        }
        case SettingKind::Float: {
            float v = 0;
            ok = json_text::ToFloat(j, v) && v >= spec.min && v <= spec.max;
            out.number = v;
            break;
        }
        case SettingKind::Choice:
            // Keeps both the name and its position, so GetString gives the chosen word and GetInt
            // its index: the third choice reads as 2. Matching is exact, including case.
            if (j.is_string())
                for (std::size_t i = 0; i < spec.choices.size(); ++i)
                    if (spec.choices[i] == j.get_ref<const std::string&>()) {
                        out.text = std::string(spec.choices[i]);
                        out.number = double(i);
                        ok = true;
                    }
            break;
        case SettingKind::QualityLevels: {
            // Leaving by break with `ok` still false produces the general message after the
            // switch, because no single level is at fault.
            if (!j.is_array() || j.size() < 6) break;
            ok = true;
            for (std::size_t i = 0; i < j.size(); ++i) {
                QualityLevel level;
                // ReadLevel stands to the left of && so that it runs for every level, even after
                // an earlier one failed. The other way round, the first bad level would hide the
                // faults of the rest.
                ok = ReadLevel(j[i], key + "[" + std::to_string(i) + "]", level, faults) && ok;
                out.levels.push_back(level);
            }
            // Returns directly because ReadLevel has already added precise lines such as
            // "key[2].shadows"; falling through would add the general one on top.
            return ok;
        }
    }
    if (!ok) faults.push_back(key + ": expected " + Expected(spec));
    return ok;
}

// Goes down through nested objects, joining their keys with dots, and stores the values of known
// settings. {"interface": {"safeArea": {"left": 10}}} arrives at "interface.safeArea.left" after
// two recursive calls. Since `full` is built from the prefix, a key already written with dots
// reaches the same setting.
void GameSettingsTable::Walk(const void* raw, const std::string& prefix, std::string_view label,
                             std::vector<std::string>& errors) {
    const json& object = *static_cast<const json*>(raw);
    for (const auto& [key, value] : object.items()) {
        if (key == "comment") continue;
        const std::string full = prefix.empty() ? key : prefix + "." + key;
        // An exact match is tried before groups, so an object given to a known key goes to
        // ReadValue and is judged there, not searched for nested settings.
        if (const SettingSpec* spec = FindSettingSpec(full)) {
            Value v;
            std::vector<std::string> faults;
            // Only a fully valid value is assigned, replacing one from an earlier Merge. Otherwise
            // m_values is untouched, which is what the message's "keeps its value" relies on.
            if (ReadValue(*spec, &value, v, faults))
                m_values[full] = std::move(v);
            else
                for (const auto& f : faults)
                    errors.push_back(std::string(label) + ": " + f + "; the key keeps its value");
            continue;
        }
        // A group is a known key's beginning that ends exactly at a dot: "interface.safeArea"
        // counts, "interface.safe" does not. The size test comes first and keeps the index of the
        // dot in range.
        bool isGroup = false;
        for (const SettingSpec& s : SettingSpecs())
            if (s.key.size() > full.size() && s.key.substr(0, full.size()) == full &&
                s.key[full.size()] == '.')
                isGroup = true;
        if (isGroup && value.is_object()) {
            Walk(&value, full, label, errors);
            continue;
        }
        // Reached by unknown keys and by group names whose value is not an object. The latter get
        // the hint about an object, the former a spelling suggestion if one is close enough.
        std::vector<std::string_view> keys;
        for (const SettingSpec& s : SettingSpecs())
            keys.push_back(s.key);
        const std::string near = json_text::Closest(full, keys);
        errors.push_back(std::string(label) + ": unknown key " + json_text::Quote(full) +
                         (isGroup        ? " (expected an object of settings)"
                          : near.empty() ? ""
                                         : " (did you mean \"" + near + "\"?)") +
                         "; ignored");
    }
}

// Lays one file's settings over those already in the table, so the order of calls decides who
// wins: the later file does. Text that does not parse, or whose root is not an object, adds one
// error and changes nothing.
void GameSettingsTable::Merge(std::string_view text, std::string_view label,
                              std::vector<std::string>& errors) {
    json root;
    std::string error;
    if (!json_text::Parse(text, root, error)) {
        errors.push_back(std::string(label) + ": " + error + "; the file is ignored");
        return;
    }
    if (!root.is_object()) {
        errors.push_back(std::string(label) + ": expected an object of settings, got " +
                         json_text::KindName(root) + "; the file is ignored");
        return;
    }
    Walk(&root, "", label, errors);
}

std::vector<std::string> GameSettingsTable::MissingKeys() const {
    std::vector<std::string> missing;
    for (const SettingSpec& s : SettingSpecs())
        if (!Has(s.key)) missing.emplace_back(s.key);
    return missing;
}

bool GameSettingsTable::Has(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

// The assert catches misspelled keys in debug builds. With asserts off, an unknown key returns
// null just like a known one without a value, and the getters turn that into their empty results.
const GameSettingsTable::Value* GameSettingsTable::Find(std::string_view key) const {
    assert(FindSettingSpec(key) && "GameSettings: no such key; add it to known_settings.cpp first");
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

// Only text kinds and choices fill `text`, so asking for a number or flag this way gives an empty
// string. The reference points into the table, or to a static string when there is no value.
const std::string& GameSettingsTable::GetString(std::string_view key) const {
    static const std::string empty;
    const Value* v = Find(key);
    return v ? v->text : empty;
}

// Numbers are kept as double, and the cast cuts the fraction: a float setting of 2.7 reads as 2. A
// result of 0 can also mean that there is no value; use Has to tell the two apart.
int GameSettingsTable::GetInt(std::string_view key) const {
    const Value* v = Find(key);
    return v ? static_cast<int>(v->number) : 0;
}

float GameSettingsTable::GetFloat(std::string_view key) const {
    const Value* v = Find(key);
    return v ? static_cast<float>(v->number) : 0.0f;
}

bool GameSettingsTable::GetBool(std::string_view key) const {
    const Value* v = Find(key);
    return v && v->flag;
}

// The one getter with real defaults: without a value it returns the built-in levels instead of an
// empty list.
const std::vector<QualityLevel>& GameSettingsTable::qualityLevels() const {
    static const std::vector<QualityLevel> defaults = DefaultQualityLevels();
    const Value* v = Find(GameSettings::kQualityLevels);
    return v ? v->levels : defaults;
}

// Every problem is collected and logged, and none stops the load: Install runs even with an empty
// table. The project file must be merged before the user's file for the override to win.
void GameSettings::Load(World& world, const std::optional<std::filesystem::path>& projectFile,
                        const std::optional<std::filesystem::path>& userFile) {
    GameSettingsTable table;
    std::vector<std::string> errors;
    std::string text, error;
    if (!projectFile) {
        errors.push_back("config/settings.json: not found; the game runs without its settings");
    } else if (!ReadTextFile(*projectFile, text, error)) {
        errors.push_back(projectFile->string() + ": " + error);
    } else {
        table.Merge(text, projectFile->string(), errors);
    }
    // No override file is the usual case and says nothing; one that is there but cannot be
    // checked or read (a symlink loop, a folder we may not enter, a name too long) is reported
    // and skipped.
    if (userFile) {
        const std::string fault = FileFault(*userFile);
        // Three outcomes: a readable file is merged; one that does not exist is passed over
        // silently; anything else is reported. In that last case an empty `fault` means the check
        // passed but reading failed, so the reason is in `error`.
        if (fault.empty() && ReadTextFile(*userFile, text, error))
            table.Merge(text, userFile->string(), errors);
        else if (fault != kNoSuchFile)
            errors.push_back(userFile->string() + ": " +
                             (fault.empty() ? error : "cannot be checked (" + fault + ")") +
                             "; the override is skipped");
    }
    // Runs after both merges, so a key supplied only by the override does not count as missing.
    // Without a project file the single "not found" line is enough, and the list of keys is left
    // out.
    if (projectFile) {
        const auto missing = table.MissingKeys();
        if (!missing.empty()) {
            std::string names;
            for (const auto& m : missing)
                names += (names.empty() ? "" : ", ") + m;
            errors.push_back("settings: no value for " + names);
        }
    }
    for (const auto& e : errors)
        Log::Error(e);
    Install(world, std::move(table));
}

void GameSettings::Install(World& world, GameSettingsTable table) {
    World* previous = World::TryCurrent();
    assert(previous == &world && "GameSettings::Install: the world must be the current one");
    (void)previous;
    // A copy, not a reference: qualityLevels() may point into `table`, which is moved away below
    // while the levels are still needed for SetLevels.
    const std::vector<QualityLevel> levels = table.qualityLevels();
    // Has is asked first because GetInt gives 0 for a missing key, and 0 is a level of its own.
    // Without a setting the world's present default is kept.
    int defaultLevel = table.Has(kDefaultQualityLevel) ? table.GetInt(kDefaultQualityLevel)
                                                       : world.quality().defaultLevel;
    // Levels count from 0, so with six of them 5 is the last, and a setting of 6 is reported and
    // lowered to 5.
    if (defaultLevel >= static_cast<int>(levels.size())) {
        Log::Error(
            "settings: graphics.defaultQualityLevel is past the last quality level; the "
            "last one is used");
        defaultLevel = static_cast<int>(levels.size()) - 1;
    }
    // The interface keeps clear of a phone's notch: the margins the settings give, 0 without.
    UiScene::Of(world).SetSafeArea(
        {table.GetFloat("interface.safeArea.left"), table.GetFloat("interface.safeArea.top"),
         table.GetFloat("interface.safeArea.right"), table.GetFloat("interface.safeArea.bottom")});
    // `table` is empty or unspecified after this move, so everything read from it has to come
    // earlier.
    world.Service<SettingsService>().table = std::move(table);
    QualitySettings::SetLevels(levels, defaultLevel);
}

// This and the getters below find the table afresh on each call, so they follow a change of world
// or a new Install without being told.
const GameSettingsTable& GameSettings::table() {
    return CurrentTable();
}
const std::string& GameSettings::GetString(std::string_view key) {
    return CurrentTable().GetString(key);
}
int GameSettings::GetInt(std::string_view key) {
    return CurrentTable().GetInt(key);
}
float GameSettings::GetFloat(std::string_view key) {
    return CurrentTable().GetFloat(key);
}
bool GameSettings::GetBool(std::string_view key) {
    return CurrentTable().GetBool(key);
}

}  // namespace engine
