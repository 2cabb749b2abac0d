/*
 * Turns a world's interface into lists of controls, and those lists into lines of text that name
 * faults. UiCovers decides what panels hide: ControlsOnScreen takes what stays visible,
 * ControlsHidden takes the rest with the panel responsible. PlateFaults, LayoutFaults and
 * FingerFaults then work on the lists alone, and an empty result means no fault. AllButtons goes
 * round the covers and walks every object, so that buttons on closed screens are measured too.
 */
#include "tests/support/screen_checks.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/imgui/ui_space.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_cover.hpp"
#include "engine/ui/ui_rect.hpp"

namespace screen_checks {
namespace {

// A field or slider counts whatever its state, but a button only while interactable; otherwise the
// plates of panels would be reported as overlapping the controls they carry.
bool IsControl(const engine::SceneObject& o) {
    if (o.GetComponent<engine::InputField>() || o.GetComponent<engine::Slider>()) return true;
    const engine::Button* b = o.GetComponent<engine::Button>();
    return b && b->interactable;  // a panel's plate is a button that takes no clicks
}

// Looks at the descendants only, so a panel that is itself a control does not count as holding
// one.
bool HoldsAControl(const engine::SceneObject& o) {
    for (const auto& child : o.children())
        if ((child->activeSelf() && IsControl(*child)) || HoldsAControl(*child)) return true;
    return false;
}

// A panel with no controls of its own that is not a backdrop over the whole window: a hint bar,
// a readout, a name plate. A backdrop (a fill) goes with the dialog drawn over it.
bool IsPlate(const engine::SceneObject& panel) {
    const engine::UiRect* r = panel.GetComponent<engine::UiRect>();
    // A panel without a UiRect cannot be a fill, so it is judged by its contents alone.
    return !(r && r->fillParent) && !HoldsAControl(panel);
}

}  // namespace

std::vector<Control> ControlsOnScreen(engine::World& world, engine::Vec2 windowSize) {
    engine::UiCovers covers;
    // Find has to run first: it works out the covers for this window size that Visible then reads.
    covers.Find(world, windowSize);
    std::vector<engine::UiElementOnScreen> visible;
    covers.Visible(visible);
    std::vector<Control> controls;
    for (const engine::UiElementOnScreen& e : visible)
        if (IsControl(*e.object)) controls.push_back({e.object->name(), e.rect, {}, false});
    return controls;
}

std::vector<Control> ControlsHidden(engine::World& world, engine::Vec2 windowSize) {
    engine::UiCovers covers;
    covers.Find(world, windowSize);
    std::vector<Control> hidden;
    covers.ForEachElement([&](const engine::UiElementOnScreen& e) {
        if (!IsControl(*e.object)) return;
        // HiddenBy gives null for a control that nothing hides, so such controls are left out of
        // this list.
        if (const engine::SceneObject* by = covers.HiddenBy(*e.object))
            hidden.push_back({e.object->name(), e.rect, by->name(), IsPlate(*by)});
    });
    return hidden;
}

std::vector<std::string> PlateFaults(const std::vector<Control>& hidden) {
    std::vector<std::string> faults;
    for (const Control& c : hidden)
        if (c.hiddenByPlate)
            faults.push_back(Describe(c) + " is hidden under the plate " + c.hiddenBy);
    return faults;
}

std::vector<std::string> LayoutFaults(const std::vector<Control>& controls,
                                      engine::Vec2 windowSize) {
    std::vector<std::string> faults;
    // Without it a control laid out flush with an edge could be reported for a rounding error,
    // such as a right side at 1280.001 in a window 1280 wide.
    constexpr float kSlack = 0.01f;  // rounding of the layout
    for (const Control& c : controls) {
        const engine::Rect& r = c.rect;
        if (r.x < -kSlack || r.y < -kSlack || r.x + r.width > windowSize.x + kSlack ||
            r.y + r.height > windowSize.y + kSlack)
            faults.push_back(Describe(c) + " is not inside the window");
    }
    // j starts after i, so a pair is reported once and a control is never compared with itself:
    // three controls give three comparisons.
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (engine::Overlap(controls[i].rect, controls[j].rect))
                faults.push_back(Describe(controls[i]) + " overlaps " + Describe(controls[j]));
    return faults;
}

std::string Describe(const Control& c) {
    std::ostringstream out;
    out << c.name << " (" << std::lround(c.rect.x) << ", " << std::lround(c.rect.y) << ", "
        << std::lround(c.rect.width) << " x " << std::lround(c.rect.height) << ")";
    return out.str();
}

std::vector<Control> AllButtons(engine::World& world, const Phone& phone) {
    // ScreenRect needs the window in interface units, not pixels, so the phone's pixels are
    // converted first.
    const engine::Vec2 layout = engine::imgui::UiSpace::ForWindow(phone.pixels).layout;
    std::vector<Control> buttons;
    world.ForEachObject([&](engine::SceneObject& o) {
        const engine::Button* b = o.GetComponent<engine::Button>();
        const engine::UiRect* rect = o.GetComponent<engine::UiRect>();
        if (b && b->interactable && rect)
            buttons.push_back({o.name(), rect->ScreenRect(layout), {}, false});
    });
    return buttons;
}

std::vector<std::string> FingerFaults(const std::vector<Control>& controls, const Phone& phone) {
    // Pixels per unit divided by pixels per dp gives dp per unit. For a screen 1080 pixels high at
    // density 2.625 that is 1.5 / 2.625 = 0.571, so a button needs 84 units to reach 48 dp.
    const float dpPerUnit = engine::imgui::UiSpace::ForWindow(phone.pixels).scale / phone.density;
    std::vector<std::string> faults;
    for (const Control& c : controls) {
        const float w = c.rect.width * dpPerUnit, h = c.rect.height * dpPerUnit;
        // The test uses the exact size and the text drops the fraction: 47.9 dp fails and is
        // printed as 47, never as a puzzling 48.
        if (std::min(w, h) < kFingerDp)
            faults.push_back(c.name + ": " + std::to_string(static_cast<int>(w)) + " x " +
                             std::to_string(static_cast<int>(h)) + " dp");
    }
    return faults;
}

}  // namespace screen_checks
