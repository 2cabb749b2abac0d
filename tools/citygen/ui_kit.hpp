#pragma once
// Interface pieces for the city's screens, in the engine's 1280 x 720 interface units (y down).
// A panel is drawn as a light plate (a button that takes no clicks), so text over the street stays
// readable; buttons carry their label on themselves.

#include <string>
#include <vector>

#include "tools/citygen/scene_file.hpp"

namespace citygen::ui {

// The least height and width of anything a finger presses: 48 dp on a phone held in landscape
// whose 720 interface units span 411 dp (a 1080-pixel-high screen at 420 dpi), with a little to
// spare for a safe-area margin. tests/game/city/touch_target_test.cpp holds every button to it.
inline constexpr double kTouch = 88;
// Rows of touch-sized buttons, one below the other.
inline constexpr double kTouchPitch = kTouch + 8;

// Where an element sits: a point of its parent (the anchor, 0..1 from the top-left corner), the
// same point of the element (the pivot), an offset from there and a size.
struct Rect {
    double ax = 0.5, ay = 0.5;  // anchor and pivot
    double x = 0, y = 0;        // offset, interface units (right and down)
    double w = 160, h = 40;
    bool fill = false;  // the parent's whole rectangle, whatever the window's shape
};
// Corners and edges of the parent, with an offset that points inwards from that edge.
Rect TopLeft(double x, double y, double w, double h);
Rect TopRight(double x, double y, double w, double h);
Rect Top(double x, double y, double w, double h);
Rect BottomLeft(double x, double y, double w, double h);
Rect BottomRight(double x, double y, double w, double h);
Rect Bottom(double x, double y, double w, double h);
Rect Centre(double x, double y, double w, double h);
Rect Fill();  // the whole parent (the whole window under a canvas), at any window shape

using Listeners = std::vector<Json>;

Obj Canvas(Scene& s, const std::string& id, const std::string& parent, int sortOrder,
           bool active = true);
// An element without a look of its own (a group that is switched on and off as a whole).
Obj Group(Scene& s, const std::string& id, const std::string& parent, Rect r = Fill(),
          bool active = true);
// A plate with a title line; children lay out inside it. It hides what it is drawn over.
Obj Panel(Scene& s, const std::string& id, const std::string& parent, Rect r,
          const std::string& title, bool active = true);
Obj Label(Scene& s, const std::string& id, const std::string& parent, Rect r,
          const std::string& text, int fontSize = 18, const std::string& align = "center");
Obj Button(Scene& s, const std::string& id, const std::string& parent, Rect r,
           const std::string& label, Listeners onClick = {}, int fontSize = 18, bool active = true);
// An on-screen pedal: held down while pressed (controlemobile), drawn as a button.
Obj Pedal(Scene& s, const std::string& id, const std::string& parent, Rect r,
          const std::string& label);
Obj Field(Scene& s, const std::string& id, const std::string& parent, Rect r,
          const std::string& placeholder, int characterLimit);

// The listener that switches an object on or off ("#id/Transform" SetActive).
Json Show(const std::string& objectId, bool on = true);
inline Json Hide(const std::string& objectId) {
    return Show(objectId, false);
}

}  // namespace citygen::ui
