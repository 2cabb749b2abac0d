#pragma once
// Where an interface element sits: a point of its parent element (the anchor, 0..1 from the
// parent's top-left corner), an offset from there to the element's own pivot, and a size. Units
// are interface units (the canvas's scale factor turns them into pixels); y grows downwards,
// as window pixels do. An element straight under a canvas, or under fills up to one, lays out in
// the window less its safe area (UiScene::safeArea), so anchors keep clear of a phone's notch; a
// fill covers it all.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/rect.hpp"

namespace engine {

class Canvas;

class UiRect : public Component {
  public:
    Vec2 anchor{0.5f, 0.5f};  // in the parent, 0..1
    Vec2 pivot{0.5f, 0.5f};   // in the element, 0..1
    Vec2 position{0, 0};      // from the anchor to the pivot, interface units
    Vec2 size{160, 30};       // interface units
    // On: the element is its parent's whole rectangle (the whole window straight under a
    // canvas), whatever the window's shape; anchor, pivot, position and size are not used.
    bool fillParent = false;
    bool raycastTarget = true;  // false: clicks pass through to what lies below
    // A panel: while it is on screen, the elements drawn before it that it overlaps (other than
    // its own parents) are hidden, neither drawn nor pressed (engine/ui/ui_cover.hpp).
    bool hidesCovered = false;

    // The element's rectangle in window pixels (origin top left) for a window of `windowSize`.
    Rect ScreenRect(Vec2 windowSize) const;
    // The canvas this element belongs to (the nearest one up the parent chain), or null.
    Canvas* canvas() const;

    static void Describe(TypeBuilder<UiRect>& t);

  private:
    const UiRect* ParentRect() const;
    Rect SafeRect(Vec2 windowUnits) const;
    // The rectangle this element's anchored children lay out in: its own, or for a fill the
    // one its parent gives (the safe area under a canvas).
    Rect LayoutRect(Vec2 windowUnits) const;
    Rect UnitRect(Vec2 windowUnits) const;
};

}  // namespace engine
