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
    t.Field("sortOrder", &Canvas::sortOrder).Field("scaleFactor", &Canvas::scaleFactor);
}

void UiScene::InDrawOrder(std::vector<Canvas*>& out) const {
    out.clear();
    for (Canvas* c : m_canvases)
        if (!c->gameObject().isDestroyed()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
}

namespace {
const Registration<Canvas> kCanvas("Canvas");
}

}  // namespace engine
