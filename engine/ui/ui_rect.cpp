#include "engine/ui/ui_rect.hpp"

#include "engine/core/registration.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

Canvas* UiRect::canvas() const {
    return GetComponentInParent<Canvas>();
}

Rect UiRect::UnitRect(Vec2 windowUnits) const {
    const SceneObject* parent = gameObject().parent();
    const UiRect* p =
        parent && !parent->GetComponent<Canvas>() ? parent->GetComponent<UiRect>() : nullptr;
    Rect parentRect{0, 0, windowUnits.x, windowUnits.y};
    if (p) {
        parentRect = p->UnitRect(windowUnits);
    } else if (!fillParent) {
        // Laid out against the window: inside its safe area. A fill (a backdrop) still covers
        // the whole window.
        if (World* w = gameObject().world()) {
            const SafeArea& safe = UiScene::Of(*w).safeArea();
            parentRect = {safe.left, safe.top, windowUnits.x - safe.left - safe.right,
                          windowUnits.y - safe.top - safe.bottom};
        }
    }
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
