#include "engine/ui/canvas.hpp"

#include <algorithm>

#include "engine/core/registration.hpp"

namespace engine {

void Canvas::OnEnable() {
    if (World* w = gameObject().world()) UiScene::Of(*w).Add(*this);
}

void Canvas::OnDisable() {
    if (World* w = gameObject().world()) UiScene::Of(*w).Remove(*this);
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Summary("The root of a set of interface elements, drawn over the view in sort order.");
    t.Field("sortOrder", &Canvas::sortOrder).Field("scaleFactor", &Canvas::scaleFactor);
}

void UiScene::InDrawOrder(std::vector<Canvas*>& out) const {
    out.clear();
    // Insertion keeps equal sort orders in scene order and, unlike std::stable_sort, needs no
    // scratch buffer: this runs every frame.
    for (Canvas* c : m_canvases) {
        if (c->gameObject().isDestroyed()) continue;
        auto at = out.end();
        while (at != out.begin() && (*(at - 1))->sortOrder > c->sortOrder)
            --at;
        out.insert(at, c);
    }
}

namespace {
const engine::Registration<Canvas> kCanvas("Canvas");
}

}  // namespace engine
