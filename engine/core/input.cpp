/*
 * Turns key, axis and drag input into state that holds steady for a frame. SetKey changes the held
 * state at once but parks presses and releases in pending bits, which BeginFrame publishes for
 * GetKeyDown and GetKeyUp; EndFrame then releases tapped keys. The static Input functions forward
 * to the current world's InputState, and those taking a key name treat an unknown one as not
 * pressed or do nothing.
 */
#include "engine/core/input.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/world.hpp"

namespace engine {
namespace {

// Indexed by the value of Key, so the order must match the enum: 26 letters and 10 digits put
// "space" at 36, the value of Key::Space.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "a",           "b",         "c",          "d",        "e",         "f",         "g",
    "h",           "i",         "j",          "k",        "l",         "m",         "n",
    "o",           "p",         "q",          "r",        "s",         "t",         "u",
    "v",           "w",         "x",          "y",        "z",         "0",         "1",
    "2",           "3",         "4",          "5",        "6",         "7",         "8",
    "9",           "space",     "return",     "escape",   "tab",       "backspace", "left shift",
    "right shift", "left ctrl", "right ctrl", "left alt", "right alt", "up",        "down",
    "left",        "right",     "f1",         "f2",       "f3",        "f4",        "f5",
    "f6",          "f7",        "f8",         "f9",       "f10",       "f11",       "f12"};

InputState& State() {
    return World::Current().input();
}

float Clamp1(float v) {
    return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

// The match is exact and case-sensitive: "a" is found, "A" is not.
std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

// `key` must be below Key::Count; the index is not checked.
std::string_view KeyName(Key key) {
    return kNames[static_cast<std::size_t>(key)];
}

// Repeating the current state is ignored, so a key reported down many times gives one press. A
// press and release between two frames set both pending bits, so the next frame sees both edges
// although the key is no longer held.
void InputState::SetKey(Key key, bool down) {
    const std::size_t i = Index(key);
    if (m_held[i] == down) return;
    m_held[i] = down;
    (down ? m_downPending : m_upPending)[i] = true;
}

void InputState::TapKey(Key key) {
    SetKey(key, true);
    m_tapPending[Index(key)] = true;
}

// The value stays until it is set again; no frame step clears it. Unknown axis names are ignored.
void InputState::SetAxisValue(std::string_view axis, float value) {
    if (axis == "Horizontal") m_horizontal = Clamp1(value);
    if (axis == "Vertical") m_vertical = Clamp1(value);
    if (axis == "Look Horizontal") m_lookHorizontal = Clamp1(value);
    if (axis == "Look Vertical") m_lookVertical = Clamp1(value);
}

// Taking the larger of two keys makes D and the right arrow together count as 1, and opposite keys
// cancel out. The analogue value is added before clamping: D with 0.5 gives 1.5, cut to 1, while A
// with 0.5 gives -0.5.
float InputState::GetAxis(std::string_view axis) const {
    auto held = [&](Key k) { return m_held[Index(k)] ? 1.0f : 0.0f; };
    if (axis == "Horizontal")
        return Clamp1(std::max(held(Key::D), held(Key::RightArrow)) -
                      std::max(held(Key::A), held(Key::LeftArrow)) + m_horizontal);
    if (axis == "Vertical")
        return Clamp1(std::max(held(Key::W), held(Key::UpArrow)) -
                      std::max(held(Key::S), held(Key::DownArrow)) + m_vertical);
    if (axis == "Look Horizontal") return m_lookHorizontal;
    if (axis == "Look Vertical") return m_lookVertical;
    return 0;
}

// Pending edges are moved, not shared, so each is visible for one frame. The tap step needs
// m_downThisFrame already filled.
void InputState::BeginFrame() {
    m_downThisFrame = m_downPending;
    m_upThisFrame = m_upPending;
    m_downPending.reset();
    m_upPending.reset();
    m_lookDrag = m_lookDragPending;
    m_lookDragPending = Vec2(0);
    // A tapped key is released once the frame that saw it go down has ended.
    m_releaseAtEnd |= m_tapPending & m_downThisFrame;
    m_tapPending &= ~m_downThisFrame;
}

// The release goes through SetKey and so lands in m_upPending: a key tapped before frame 1 is down
// during frame 1 and reports GetKeyUp in frame 2.
void InputState::EndFrame() {
    for (std::size_t i = 0; i < m_releaseAtEnd.size(); ++i)
        if (m_releaseAtEnd[i]) SetKey(static_cast<Key>(i), false);
    m_releaseAtEnd.reset();
}

bool Input::GetKey(std::string_view name) {
    auto k = KeyFromName(name);
    return k && State().GetKey(*k);
}
bool Input::GetKeyDown(std::string_view name) {
    auto k = KeyFromName(name);
    return k && State().GetKeyDown(*k);
}
bool Input::GetKeyUp(std::string_view name) {
    auto k = KeyFromName(name);
    return k && State().GetKeyUp(*k);
}
bool Input::GetKey(Key key) {
    return State().GetKey(key);
}
bool Input::GetKeyDown(Key key) {
    return State().GetKeyDown(key);
}
float Input::GetAxis(std::string_view axis) {
    return State().GetAxis(axis);
}
Vec2 Input::GetLookDrag() {
    return State().lookDrag();
}
void Input::SetKey(Key key, bool down) {
    State().SetKey(key, down);
}
void Input::TapKey(std::string_view name) {
    if (auto k = KeyFromName(name)) State().TapKey(*k);
}
void Input::SetAxisValue(std::string_view axis, float value) {
    State().SetAxisValue(axis, value);
}

}  // namespace engine
