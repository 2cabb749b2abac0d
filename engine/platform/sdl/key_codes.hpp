#pragma once
// SDL key codes (the key's meaning in the keyboard layout, so "w" is the key labelled W) to the
// engine's keys.

#include <cstdint>
#include <optional>

#include "engine/core/input.hpp"

namespace engine::platform {

// The engine key for an SDL_Keycode; nothing for keys the game has no name for.
std::optional<Key> KeyFromSdlKeycode(int32_t keycode);

}  // namespace engine::platform
