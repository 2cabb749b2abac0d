#include "engine/ui/ui_rect.hpp"

#include "engine/core/registration.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

Canvas* UiRect::canvas() const {
    return GetComponentInParent<Canvas>();
}

const UiRect* UiRect::ParentRect() const {
    const SceneObject* parent = gameObject().parent();
    return parent && !parent->GetComponent<Canvas>() ? parent->GetComponent<UiRect>() : nullptr;
}

Rect UiRect::SafeRect(Vec2 windowUnits) const {
    Rect window{0, 0, windowUnits.x, windowUnits.y};
    World* w = gameObject().world();
    if (!w) return window;
    const SafeArea& safe = UiScene::Of(*w).safeArea();
    return {safe.left, safe.top, windowUnits.x - safe.left - safe.right,
            windowUnits.y - safe.top - safe.bottom};
}

Rect UiRect::LayoutRect(Vec2 windowUnits) const {
    if (!fillParent) return UnitRect(windowUnits);
    const UiRect* p = ParentRect();
    return p ? p->LayoutRect(windowUnits) : SafeRect(windowUnits);
}

Rect UiRect::UnitRect(Vec2 windowUnits) const {
    const UiRect* p = ParentRect();
    // A fill (a backdrop, a group) covers its parent, or the whole window straight under a
    // canvas. What is placed by anchors lays out in its parent's rectangle; under a canvas, or
    // under fills that reach up to one, that is the window less its safe area, so controls keep
    // clear of a phone's notch whatever groups hold them.
    if (fillParent) return p ? p->UnitRect(windowUnits) : Rect{0, 0, windowUnits.x, windowUnits.y};
    const Rect parentRect = p ? p->LayoutRect(windowUnits) : SafeRect(windowUnits);
    const float x = parentRect.x + anchor.x * parentRect.width + position.x - pivot.x * size.x;
    const float y = parentRect.y + anchor.y * parentRect.height + position.y - pivot.y * size.y;
    return {x, y, size.x, size.y};
}

Rect UiRect::ScreenRect(Vec2 windowSize) const {
    const Canvas* c = canvas();
    const float scale = c && c->scaleFactor > 0 ? c->scaleFactor : 1.0f;
    const Rect r = UnitRect(windowSize / scale);
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

void UiRect::Describe(TypeBuilder<UiRect>& t) {
    t.Summary("An interface element's place: anchor, pivot, position and size.");
    t.Field("anchor", &UiRect::anchor)
        .Field("pivot", &UiRect::pivot)
        .Field("position", &UiRect::position)
        .Field("size", &UiRect::size)
        .Field("fillParent", &UiRect::fillParent)
        .Field("raycastTarget", &UiRect::raycastTarget)
        .Field("hidesCovered", &UiRect::hidesCovered);
}

namespace {
const engine::Registration<UiRect> kUiRect("UiRect");
}

}  // namespace engine
