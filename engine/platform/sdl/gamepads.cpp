/*
 * Merges the open SDL controllers into one set of keys and axes for the engine. Added and Removed
 * maintain the handles in m_open, and Apply reads each of them, sums their stick and trigger
 * values and holds a button if one of them holds it. Apply then compares that result with m_held,
 * so only a change calls SetKey. Added needs a device index and Removed an instance id, two
 * different SDL numbers that must not be swapped.
 */
#include "engine/platform/sdl/gamepads.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::platform {
namespace {

SDL_GameController* Pad(void* p) {
    return static_cast<SDL_GameController*>(p);
}

// In the order of GamepadButton, because Apply uses one index for this table and for the key map's
// buttons.
constexpr SDL_GameControllerButton kButtons[kGamepadButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};

// Paired by index with kDpadKeys below.
constexpr SDL_GameControllerButton kDpad[4] = {
    SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
constexpr Key kDpadKeys[4] = {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow};

float AxisValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    // SDL's axes run from -32768 to 32767, so a full negative push comes out slightly below -1;
    // ApplyDeadZone cuts that back.
    return static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
}

}  // namespace

float ApplyDeadZone(float value, float deadZone) {
    // The upper limit keeps the divisor 1 - dz below well away from zero.
    const float dz = std::clamp(deadZone, 0.0f, 0.95f);
    const float magnitude = std::fabs(value);
    if (magnitude <= dz) return 0.0f;
    // With a dead zone of 0.2, a value of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and movement starts
    // from 0 at the zone's edge instead of jumping to 0.2.
    const float stretched = std::min((magnitude - dz) / (1.0f - dz), 1.0f);
    return value < 0 ? -stretched : stretched;
}

Gamepads::Gamepads() {
    // If this fails, Added opens nothing and the destructor does not quit a subsystem that never
    // started.
    m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
    for (void* p : m_open)
        SDL_GameControllerClose(Pad(p));
    if (m_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Added(int deviceIndex) {
    if (!m_started || !SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // SDL reports controllers present at start-up both at init and as added events.
    for (void* p : m_open)
        if (p == pad) {
            // Opening an open controller returns the same handle with one more reference; this
            // gives back the extra one, and the handle in m_open stays valid.
            SDL_GameControllerClose(pad);
            return;
        }
    m_open.push_back(pad);
}

// An unknown id changes nothing. Keys the controller held are released by the next Apply, which no
// longer counts its buttons.
void Gamepads::Removed(int32_t instanceId) {
    for (auto it = m_open.begin(); it != m_open.end(); ++it) {
        SDL_Joystick* stick = SDL_GameControllerGetJoystick(Pad(*it));
        if (SDL_JoystickInstanceID(stick) == instanceId) {
            SDL_GameControllerClose(Pad(*it));
            m_open.erase(it);
            return;
        }
    }
}

void Gamepads::Apply(const KeyMap& map, InputState& input) {
    std::array<bool, kGamepadButtonCount + 4> held{};
    float horizontal = 0, vertical = 0, lookHorizontal = 0, lookVertical = 0;
    for (void* p : m_open) {
        SDL_GameController* pad = Pad(p);
        const float dz = map.gamepadDeadZone;
        // The right stick looks round; up reads negative in SDL, the game's up is positive.
        lookHorizontal += ApplyDeadZone(AxisValue(pad, SDL_CONTROLLER_AXIS_RIGHTX), dz);
        lookVertical -= ApplyDeadZone(AxisValue(pad, SDL_CONTROLLER_AXIS_RIGHTY), dz);
        horizontal += ApplyDeadZone(AxisValue(pad, SDL_CONTROLLER_AXIS_LEFTX), dz);
        // Stick up reads negative in SDL; the game's "Vertical" is positive forward.
        vertical -= ApplyDeadZone(AxisValue(pad, SDL_CONTROLLER_AXIS_LEFTY), dz);
        // Triggers rest at 0, so equal pulls on both cancel out.
        vertical += ApplyDeadZone(AxisValue(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), dz);
        vertical -= ApplyDeadZone(AxisValue(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT), dz);
        for (std::size_t b = 0; b < kGamepadButtonCount; ++b)
            held[b] = held[b] || SDL_GameControllerGetButton(pad, kButtons[b]);
        for (std::size_t d = 0; d < 4; ++d)
            held[kGamepadButtonCount + d] =
                held[kGamepadButtonCount + d] || SDL_GameControllerGetButton(pad, kDpad[d]);
    }
    // Only touch the axes while a controller is there, so touch controls keep theirs.
    if (!m_open.empty() || m_axesSet) {
        input.SetAxisValue("Horizontal", horizontal);
        input.SetAxisValue("Vertical", vertical);
        input.SetAxisValue("Look Horizontal", lookHorizontal);
        input.SetAxisValue("Look Vertical", lookVertical);
        // Stays true for one Apply after the last controller goes, so the zero sums are written
        // once and no axis keeps its last value.
        m_axesSet = !m_open.empty();
    }
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (held[i] == m_held[i]) continue;
        // Indices 0 to 7 go through the key map; 8 to 11 are the d-pad, so 9 is kDpadKeys[1], the
        // down arrow.
        const std::optional<Key> key = i < kGamepadButtonCount
                                           ? map.gamepadButtons[i]
                                           : std::optional<Key>(kDpadKeys[i - kGamepadButtonCount]);
        if (key) input.SetKey(*key, held[i]);
    }
    m_held = held;
}

}  // namespace engine::platform
