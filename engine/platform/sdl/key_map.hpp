#pragma once
// Which engine keys the window keys and the game controller's buttons stand for. The app fills
// it from the game's settings ("controls" keys); the event pump applies it.

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/input.hpp"

namespace engine::platform {

enum class GamepadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, Count };

inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);

// "a", "b", "x", "y", "back", "start", "leftShoulder", "rightShoulder": the names used in the
// settings keys "controls.gamepad.<name>".
std::string_view GamepadButtonName(GamepadButton button);

struct KeyMap {
    // Toggles full screen; the game never sees it.
    Key fullScreen = Key::F11;
    // The key each controller button holds down; empty: the button does nothing.
    std::array<std::optional<Key>, kGamepadButtonCount> gamepadButtons{
        Key::Space, Key::LeftControl, Key::LeftShift, Key::C,
        Key::Tab,   Key::Escape,      Key::Q,         Key::R};
    // Stick travel, 0 to 1, that counts as centred.
    float gamepadDeadZone = 0.2f;

    std::optional<Key>& button(GamepadButton b) {
        return gamepadButtons[static_cast<std::size_t>(b)];
    }
    const std::optional<Key>& button(GamepadButton b) const {
        return gamepadButtons[static_cast<std::size_t>(b)];
    }
};

}  // namespace engine::platform
