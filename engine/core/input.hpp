#pragma once
// Keyboard, axes and pointer events as the game reads them. The desktop app, the headless
// script runner and tests feed the same state, so game code cannot tell them apart.

#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

enum class Key : uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// "a", "space", "left shift", "up", "f11", ...
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// A press or release on an interface element.
struct PointerEvent {
    Vec2 position{0};  // window pixels, origin top left
    int pointerId = 0;
};

class InputState {
  public:
    void SetKey(Key key, bool down);
    // Down for exactly one frame: goes down now and up at the end of the next frame.
    void TapKey(Key key);
    // An analogue axis value from a gamepad or touch control, added to the keyboard's.
    void SetAxisValue(std::string_view axis, float value);
    // A drag of the view (a mouse or finger moved over the free part of the screen), in
    // interface units (the 1280x720 layout), x to the right, y down. Drags added during a frame
    // are read in the next one.
    void AddLookDrag(Vec2 units) { m_lookDragPending += units; }
    Vec2 lookDrag() const { return m_lookDrag; }

    bool GetKey(Key key) const { return m_held[Index(key)]; }
    bool GetKeyDown(Key key) const { return m_downThisFrame[Index(key)]; }
    bool GetKeyUp(Key key) const { return m_upThisFrame[Index(key)]; }
    float GetAxis(std::string_view axis) const;

    // Called by the world: start of a frame, end of a frame.
    void BeginFrame();
    void EndFrame();

  private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    using Bits = std::bitset<static_cast<std::size_t>(Key::Count)>;
    Bits m_held, m_downPending, m_upPending, m_downThisFrame, m_upThisFrame, m_releaseAtEnd,
        m_tapPending;
    float m_horizontal = 0, m_vertical = 0;
    float m_lookHorizontal = 0, m_lookVertical = 0;
    Vec2 m_lookDrag{0}, m_lookDragPending{0};
};

class Input {
  public:
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    // "Horizontal" (a/d, left/right) and "Vertical" (w/s, up/down), -1 to 1; "Look Horizontal"
    // and "Look Vertical" (a gamepad's right stick, right and up positive), -1 to 1.
    static float GetAxis(std::string_view axis);
    // This frame's drag of the view, interface units (see InputState::AddLookDrag).
    static Vec2 GetLookDrag();

    static void SetKey(Key key, bool down);
    static void TapKey(std::string_view name);
    static void SetAxisValue(std::string_view axis, float value);
};

}  // namespace engine
