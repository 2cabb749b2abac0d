#include "tools/citygen/driving_screen.hpp"

#include <array>
#include <cassert>

namespace citygen {
namespace {

using ui::BottomLeft;
using ui::BottomRight;
using ui::kTouch;

struct DrivingControl {
    std::string_view id;
    const char* label;  // pedals only
    ui::Rect at;
};

// Two columns at the right edge, a third beside them for the trailer; the HUD's menu button sits
// above the outer column, under the minimap.
const std::array<DrivingControl, 14> kControls = {{
    {"throttle", "ACELERAR", BottomRight(24, 24, 130, 140)},
    {"brake", "FREIO", BottomRight(170, 24, 130, 120)},
    {"left", "<", BottomLeft(24, 24, 120, 130)},
    {"right", ">", BottomLeft(160, 24, 120, 130)},
    {"exit", "", BottomRight(24, 172, 130, kTouch)},
    {"tow-button", "", BottomRight(24, 268, 130, kTouch)},
    {"camera", "", BottomRight(170, 152, 130, kTouch)},
    {"engine-button", "", BottomRight(170, 248, 130, kTouch)},
    {"trailer-unhitch", "", BottomRight(316, 80, 130, kTouch)},
    {"wheelie", "", BottomLeft(24, 164, 256, kTouch)},
    {"boot", "", BottomRight(316, 176, 130, kTouch)},
    {"beach-trailer-unhitch", "", BottomRight(316, 272, 130, kTouch)},
    {"jet-camera", "", BottomRight(170, 152, 130, kTouch)},
    {"cargo-release", "", BottomRight(462, 176, 130, kTouch)},
}};

const DrivingControl& Find(std::string_view id) {
    for (const DrivingControl& c : kControls)
        if (c.id == id) return c;
    assert(!"no such driving control: add it to kControls");
    return kControls[0];
}

}  // namespace

ui::Rect DrivingControlAt(std::string_view id) {
    return Find(id).at;
}

const char* DrivingLabel(std::string_view pedal) {
    return Find(pedal).label;
}

ui::Rect EnterButtonAt(int vehicle) {
    assert(vehicle >= 0 && vehicle < 6 && "EnterButtonAt: five cars and the motorcycle");
    // Three rows of two, left and right of the middle, clear of the walking pads at both edges.
    return ui::Bottom(vehicle % 2 ? 150 : -150, 70 + ui::kTouchPitch * (vehicle / 2), 280, kTouch);
}

}  // namespace citygen
