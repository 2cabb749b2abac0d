#pragma once
// Checks of a screen as the player sees it, shared by the city's screen tour and the window
// tests of phone shapes: the controls on screen (what a finger can press: buttons, pedals, text
// fields, sliders; not the plates of panels), each must lie inside the window and no two may
// overlap; and every button is at least a finger's size (48 dp) on a phone.

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/rect.hpp"

namespace engine {
class World;
}

namespace screen_checks {

struct Control {
    std::string name;
    engine::Rect rect;  // window units
    // For a control a panel hides: that panel, and whether it is a plate (a panel with no
    // controls of its own that is no backdrop: a hint bar, a readout), which must never hide a
    // control.
    std::string hiddenBy;
    bool hiddenByPlate = false;
};

// The controls on screen for a window of `windowSize` interface units, in drawing order, after
// the panels have hidden what they cover.
std::vector<Control> ControlsOnScreen(engine::World& world, engine::Vec2 windowSize);

// The controls that a panel hides on this screen. A dialog hiding what it opened over is the
// rule; a plate hiding a control is a fault of the layout (see PlateFaults).
std::vector<Control> ControlsHidden(engine::World& world, engine::Vec2 windowSize);
// One line per control that a plate hides.
std::vector<std::string> PlateFaults(const std::vector<Control>& hidden);

// One line per fault: a control not wholly inside the window, or two controls that overlap.
// Empty when the screen is sound.
std::vector<std::string> LayoutFaults(const std::vector<Control>& controls,
                                      engine::Vec2 windowSize);

// "name (x, y, w x h)" for a report.
std::string Describe(const Control& c);

// ---- a finger's size ------------------------------------------------------------------------
// A phone held in landscape. A dp is 1/160 inch; the density is the phone's pixels per dp
// (dpi / 160). The interface fits 1280x720 units into the screen (UiSpace), so on a phone 411 dp
// high a unit is 0.57 dp.
struct Phone {
    const char* name;
    engine::Vec2 pixels;
    float density;
};
// The shorter side a button needs for a finger.
inline constexpr float kFingerDp = 48;

// Every button (a control that takes clicks: not a panel's plate, a text field or a slider) of
// the world, switched on or not, in window units for `phone`'s screen.
std::vector<Control> AllButtons(engine::World& world, const Phone& phone);
// One line per control whose shorter side is under kFingerDp on `phone`: "name: 52 x 25 dp".
std::vector<std::string> FingerFaults(const std::vector<Control>& controls, const Phone& phone);

}  // namespace screen_checks
