#pragma once
// The key map from the game's settings: "controls.fullScreenKey", "controls.gamepadDeadZone"
// and "controls.gamepad.<button>" (a key name such as "space" or "left shift"; empty for none).

#include "engine/platform/sdl/key_map.hpp"

namespace app {

// The current world's settings over the defaults; a name that is no key writes one error line
// and keeps the default.
engine::platform::KeyMap KeyMapFromSettings();

}  // namespace app
