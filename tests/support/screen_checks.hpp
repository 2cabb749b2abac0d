#pragma once
// Checks of a screen as the player sees it, shared by the city's screen tour and the window
// tests of phone shapes: the controls on screen (what a finger can press: buttons, pedals, text
// fields, sliders; not the plates of panels), each must lie inside the window and no two may
// overlap. Further checks of the same controls (a smallest size for fingers) belong here too.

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
};

// The controls on screen for a window of `windowSize` interface units, in drawing order, after
// the panels have hidden what they cover.
std::vector<Control> ControlsOnScreen(engine::World& world, engine::Vec2 windowSize);

// The controls that a panel hides on this screen (reported, not faults: hiding is the rule).
std::vector<Control> ControlsHidden(engine::World& world, engine::Vec2 windowSize);

// One line per fault: a control not wholly inside the window, or two controls that overlap.
// Empty when the screen is sound.
std::vector<std::string> LayoutFaults(const std::vector<Control>& controls,
                                      engine::Vec2 windowSize);

// "name (x, y, w x h)" for a report.
std::string Describe(const Control& c);

}  // namespace screen_checks
