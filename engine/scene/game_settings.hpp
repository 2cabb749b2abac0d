#pragma once
// The game's settings (config/settings.json): ad unit identifiers and the interstitial keyword,
// the menu's four web addresses, the bonus code, the consent test device, the quality levels and
// the local ads SDK's simulation. A user file ($XDG_CONFIG_HOME/avenida/settings.json) overrides
// single keys. Game code reads them by key:
//     const std::string& code = engine::GameSettings::GetString("bonusCode");
// Nested objects in the files name dotted keys: {"ads": {"bannerUnitId": ...}} is
// "ads.bannerUnitId". No error line ever shows a value: some are secrets.

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/quality.hpp"
#include "engine/core/world.hpp"

namespace engine {

enum class SettingKind {
    String,
    Secret,      // a non-empty string that is never printed
    WebAddress,  // http or https
    AdUnitId,    // "ca-app-pub-" 16 digits "/" 10 digits
    DeviceId,    // 32 upper-case hexadecimal characters
    Bool,
    Int,
    Float,
    Choice,  // one of a list of names; GetInt gives its index
    QualityLevels,
};

struct SettingSpec {
    std::string_view key;
    SettingKind kind;
    float min = 0;  // Int and Float: the allowed range
    float max = 0;
    std::span<const std::string_view> choices = {};
};

// Every key the game knows.
std::span<const SettingSpec> SettingSpecs();
const SettingSpec* FindSettingSpec(std::string_view key);

class GameSettingsTable {
  public:
    // Reads one settings file's text over the values held: each valid key replaces the held
    // value; each fault (bad JSON, an unknown key, a value of the wrong kind) adds one line to
    // `errors` and leaves that key as it was.
    void Merge(std::string_view text, std::string_view fileLabel, std::vector<std::string>& errors);
    std::vector<std::string> MissingKeys() const;

    bool Has(std::string_view key) const;
    // Absent keys and keys of another kind read "", 0, false or the default quality levels.
    const std::string& GetString(std::string_view key) const;
    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    const std::vector<QualityLevel>& qualityLevels() const;

  private:
    struct Value {
        std::string text;
        double number = 0;
        bool flag = false;
        std::vector<QualityLevel> levels;
    };
    const Value* Find(std::string_view key) const;
    bool ReadValue(const SettingSpec& spec, const void* json, Value& out,
                   std::vector<std::string>& faults) const;
    void Walk(const void* object, const std::string& prefix, std::string_view label,
              std::vector<std::string>& errors);

    std::map<std::string, Value, std::less<>> m_values;
};

// The settings of the current world.
class GameSettings {
  public:
    static constexpr std::string_view kQualityLevels = "graphics.qualityLevels";
    static constexpr std::string_view kDefaultQualityLevel = "graphics.defaultQualityLevel";

    // Reads the project's file, then the user's over it (an absent user file is fine), writing
    // one error line per fault, and installs the result in `world`.
    static void Load(World& world, const std::optional<std::filesystem::path>& projectFile,
                     const std::optional<std::filesystem::path>& userFile);
    // Makes `table` the world's settings, its quality levels the world's and its
    // "interface.safeArea" margins the interface's safe area.
    static void Install(World& world, GameSettingsTable table);

    static const GameSettingsTable& table();
    static const std::string& GetString(std::string_view key);
    static int GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static bool GetBool(std::string_view key);
};

}  // namespace engine
