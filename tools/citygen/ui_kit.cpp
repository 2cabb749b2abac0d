/*
 * Makes the parts of the user interface as scene objects. The rect functions turn distances from a
 * corner, edge or centre of the parent into an anchor and a signed offset, and RectFields writes
 * these as the UiRect of the object being built. The builders then add the components that make it
 * a panel, label, button or field, and return its handle so that the caller can add more.
 */
#include "tools/citygen/ui_kit.hpp"

namespace citygen::ui {
namespace {

// Anchors run from (0, 0) at the parent's top left to (1, 1) at its bottom right, with y growing
// downwards.
Rect Corner(double ax, double ay, double x, double y, double w, double h) {
    return {ax, ay, x, y, w, h};
}

// The pivot equals the anchor, so the object's own corner is placed against the same corner of the
// parent. raycastTarget is written only to turn it off.
Json RectFields(const Rect& r, bool clickable) {
    Json f = Json::object();
    f["anchor"] = Vec2(r.ax, r.ay);
    f["pivot"] = Vec2(r.ax, r.ay);
    f["position"] = Vec2(r.x, r.y);
    f["size"] = Vec2(r.w, r.h);
    if (r.fill) f["fillParent"] = true;
    if (!clickable) f["raycastTarget"] = false;
    return f;
}

Json TextFields(const std::string& text, int fontSize, const std::string& align) {
    Json f = Json::object();
    f["text"] = text;
    f["fontSize"] = fontSize;
    f["color"] = Colour(0.08, 0.09, 0.11);
    f["alignment"] = align;
    return f;
}

}  // namespace

Rect TopLeft(double x, double y, double w, double h) {
    return Corner(0, 0, x, y, w, h);
}
// Callers give positive insets and the sign is turned here: an x of 24 is stored as -24, which
// puts the right edge 24 inside the parent's.
Rect TopRight(double x, double y, double w, double h) {
    return Corner(1, 0, -x, y, w, h);
}
Rect Top(double x, double y, double w, double h) {
    return Corner(0.5, 0, x, y, w, h);
}
// `y` is the distance up from the bottom edge, hence the minus.
Rect BottomLeft(double x, double y, double w, double h) {
    return Corner(0, 1, x, -y, w, h);
}
Rect BottomRight(double x, double y, double w, double h) {
    return Corner(1, 1, -x, -y, w, h);
}
Rect Bottom(double x, double y, double w, double h) {
    return Corner(0.5, 1, x, -y, w, h);
}
Rect Centre(double x, double y, double w, double h) {
    return Corner(0.5, 0.5, x, y, w, h);
}
Rect Fill() {
    Rect r = Corner(0, 0, 0, 0, 1280, 720);
    r.fill = true;
    return r;
}

Obj Canvas(Scene& s, const std::string& id, const std::string& parent, int sortOrder, bool active) {
    Obj o = s.Object(id, parent);
    o.Active(active).Add("Canvas", {{"sortOrder", sortOrder}});
    return o;
}

Obj Group(Scene& s, const std::string& id, const std::string& parent, Rect r, bool active) {
    Obj o = s.Object(id, parent);
    o.Active(active).Add("UiRect", RectFields(r, false));
    return o;
}

Obj Panel(Scene& s, const std::string& id, const std::string& parent, Rect r,
          const std::string& title, bool active) {
    Obj o = s.Object(id, parent);
    // A panel hides whatever it is drawn over, so a screen that opens takes the place of what
    // it covers.
    Json rect = RectFields(r, true);
    rect["hidesCovered"] = true;
    o.Active(active).Add("UiRect", rect).Add("Button", {{"interactable", false}});
    // The title is a child object, so it also takes the id with "-title" added. It spans the
    // panel's width to be centred and fills 8 to 38 from the top, so content should start below
    // that.
    if (!title.empty()) Label(s, id + "-title", id, TopLeft(0, 8, r.w, 30), title, 22, "center");
    return o;
}

// Labels are written with raycastTarget off, unlike panels and buttons.
Obj Label(Scene& s, const std::string& id, const std::string& parent, Rect r,
          const std::string& text, int fontSize, const std::string& align) {
    Obj o = s.Object(id, parent);
    o.Add("UiRect", RectFields(r, false)).Add("Text", TextFields(text, fontSize, align));
    return o;
}

// The caption is a Text on the button's own object, so "#id/Text" reaches it; the graphics level
// labels rely on this.
Obj Button(Scene& s, const std::string& id, const std::string& parent, Rect r,
           const std::string& label, Listeners onClick, int fontSize, bool active) {
    Obj o = s.Object(id, parent);
    Json button = Json::object();
    // Without listeners the key is left out, as for the menu's redeem button, which another
    // component refers to instead.
    if (!onClick.empty()) button["onClick"] = Json(onClick);
    o.Active(active)
        .Add("UiRect", RectFields(r, true))
        .Add("Button", button)
        .Add("Text", TextFields(label, fontSize, "center"));
    return o;
}

Obj Pedal(Scene& s, const std::string& id, const std::string& parent, Rect r,
          const std::string& label) {
    Obj o = s.Object(id, parent);
    o.Add("UiRect", RectFields(r, true))
        .Add("Button")
        .Add("controlemobile")
        .Add("Text", TextFields(label, 20, "center"));
    return o;
}

Obj Field(Scene& s, const std::string& id, const std::string& parent, Rect r,
          const std::string& placeholder, int characterLimit) {
    Obj o = s.Object(id, parent);
    o.Add("UiRect", RectFields(r, true))
        .Add("InputField", {{"placeholder", placeholder}, {"characterLimit", characterLimit}});
    return o;
}

// Show("a", false) gives the target "#a/Transform", the operation SetActive and the argument
// false.
Json Show(const std::string& objectId, bool on) {
    return Call("#" + objectId + "/Transform", "SetActive", on);
}

}  // namespace citygen::ui
