/*
 * Builds a key map by laying the game's settings over the defaults of a fresh KeyMap. ReadKey()
 * handles one setting at a time and leaves the key as it was when the setting is absent or names
 * no key.
 */
#include "app/key_map_settings.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/game_settings.hpp"

namespace app {
namespace {

using engine::platform::GamepadButton;

// Reads the key named at `setting` into `key`; an empty name means "no key" when `allowNone`.
void ReadKey(const std::string& setting, std::optional<engine::Key>& key, bool allowNone) {
    // Tells an absent setting, which keeps the default, from an empty one, which can clear the
    // key.
    if (!engine::GameSettings::table().Has(setting)) return;
    const std::string& name = engine::GameSettings::GetString(setting);
    if (name.empty() && allowNone) {
        key.reset();
        return;
    }
    if (const auto k = engine::KeyFromName(name)) {
        key = *k;
        return;
    }
    engine::Log::Error("settings: " + setting +
                       " does not name a key (key names are like \"space\", \"left shift\", "
                       "\"f11\", \"a\"); the default is kept");
}

}  // namespace

engine::platform::KeyMap KeyMapFromSettings() {
    engine::platform::KeyMap map;
    // ReadKey() works on an optional, so the full-screen key goes through a copy. With allowNone
    // false it is never reset, so it can be dereferenced afterwards.
    std::optional<engine::Key> fullScreen = map.fullScreen;
    ReadKey("controls.fullScreenKey", fullScreen, false);
    map.fullScreen = *fullScreen;
    for (std::size_t b = 0; b < engine::platform::kGamepadButtonCount; ++b) {
        const auto button = static_cast<GamepadButton>(b);
        // The map's own entry is passed, so ReadKey() changes it in place.
        ReadKey("controls.gamepad." + std::string(engine::platform::GamepadButtonName(button)),
                map.button(button), true);
    }
    if (engine::GameSettings::table().Has("controls.gamepadDeadZone"))
        map.gamepadDeadZone = engine::GameSettings::GetFloat("controls.gamepadDeadZone");
    return map;
}

}  // namespace app
