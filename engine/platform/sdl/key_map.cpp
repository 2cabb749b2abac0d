/*
 * Gives each controller button its settings name; the list follows GamepadButton's order, and
 * Count has no entry.
 */
#include "engine/platform/sdl/key_map.hpp"

namespace engine::platform {

std::string_view GamepadButtonName(GamepadButton button) {
    static constexpr std::array<std::string_view, kGamepadButtonCount> kNames = {
        "a", "b", "x", "y", "back", "start", "leftShoulder", "rightShoulder"};
    return kNames[static_cast<std::size_t>(button)];
}

}  // namespace engine::platform
