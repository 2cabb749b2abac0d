#pragma once
// Game controllers through SDL's controller database: opened as they are plugged in, read once
// a frame. The left stick and the triggers drive the "Horizontal" and "Vertical" axes (right
// trigger forward, left trigger back), the d-pad holds the arrow keys and the buttons hold the
// keys of the key map.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/input.hpp"
#include "engine/platform/sdl/key_map.hpp"

namespace engine::platform {

class Gamepads {
  public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // A controller was plugged in (SDL joystick device index) or taken out (instance id).
    void Added(int deviceIndex);
    void Removed(int32_t instanceId);

    // Writes the axes and the held keys of every open controller into `input`.
    void Apply(const KeyMap& map, InputState& input);
    int count() const { return static_cast<int>(m_open.size()); }

  private:
    std::vector<void*> m_open;  // SDL_GameController*
    // What the controllers held at the last Apply, so a release reaches the game once.
    std::array<bool, kGamepadButtonCount + 4> m_held{};
    bool m_axesSet = false;
    bool m_started = false;
};

// The stick's value with the dead zone taken out and the rest stretched back to -1..1.
float ApplyDeadZone(float value, float deadZone);

}  // namespace engine::platform
