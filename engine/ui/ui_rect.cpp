#include "engine/ui/ui_rect.hpp"

#include "engine/core/registration.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

Canvas* UiRect::canvas() const {
    return GetComponentInParent<Canvas>();
}

Rect UiRect::UnitRect(Vec2 windowUnits) const {
    Rect parentRect{0, 0, windowUnits.x, windowUnits.y};
    const SceneObject* parent = gameObject().parent();
    if (parent && !parent->GetComponent<Canvas>())
        if (const UiRect* p = parent->GetComponent<UiRect>()) parentRect = p->UnitRect(windowUnits);
    if (fillParent) return parentRect;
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
