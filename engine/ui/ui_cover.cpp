/*
 * Works out which interface elements lie hidden under panels. Find lists the elements of the
 * canvases in drawing order, then compares each panel with everything listed before it and records
 * the pairs. The queries read those records, so they answer for the last Find and need a new one
 * after the scene or the window changes.
 */
#include "engine/ui/ui_cover.hpp"

#include <algorithm>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

// The strict tests leave out touching edges: spans 0..10 and 10..20 fail on 10 < 10. The size
// tests are needed as well, since a zero-width rectangle at 5 would otherwise pass against 0..10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height && a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0;
}

bool Holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// A parent is added before its children, so a place in m_elements is also a place in the drawing
// order, which Find relies on. An inactive object drops its whole subtree.
void UiCovers::Collect(SceneObject& o, Vec2 windowSize) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    if (const UiRect* r = o.GetComponent<UiRect>())
        m_elements.push_back({&o, r->ScreenRect(windowSize), r->hidesCovered});
    for (const auto& child : o.children()) {
        // A canvas inside a canvas draws in its own turn.
        if (const Canvas* nested = child->GetComponent<Canvas>(); nested && nested->enabled())
            continue;
        Collect(*child, windowSize);
    }
}

void UiCovers::Find(World& world, Vec2 windowSize) {
    static thread_local std::vector<Canvas*> canvases;
    canvases.clear();
    UiScene::Of(world).InDrawOrder(canvases);
    m_elements.clear();
    m_hidden.clear();
    m_hiddenPanels.clear();
    for (Canvas* c : canvases)
        Collect(c->gameObject(), windowSize);
    // A panel hides what was drawn before it, except the panels it sits in: its parents, and a
    // panel whose rectangle holds it whole (a backdrop behind a dialog).
    for (std::size_t p = 0; p < m_elements.size(); ++p) {
        const Element& panel = m_elements[p];
        if (!panel.panel) continue;
        for (std::size_t e = 0; e < p; ++e) {
            const Element& below = m_elements[e];
            if (!Overlap(below.rect, panel.rect) || panel.object->IsDescendantOf(*below.object) ||
                (below.panel && Holds(below.rect, panel.rect)))
                continue;
            m_hidden.push_back({below.object, panel.object});
            if (below.panel) m_hiddenPanels.push_back({below.object, panel.object});
        }
    }
}

// Direct covers come first; then a hidden panel further up the parent chain takes its children
// along, even those whose own rectangle the cover misses. The pointer leads into the vectors and
// lasts until the next Find.
const UiCovers::Cover* UiCovers::CoverOf(const SceneObject& object) const {
    for (const Cover& c : m_hidden)
        if (c.hidden == &object) return &c;
    for (const SceneObject* p = object.parent(); p; p = p->parent())
        for (const Cover& c : m_hiddenPanels)
            if (c.hidden == p) return &c;
    return nullptr;
}

bool UiCovers::Hidden(const SceneObject& object) const {
    return CoverOf(object) != nullptr;
}

const SceneObject* UiCovers::HiddenBy(const SceneObject& object) const {
    const Cover* c = CoverOf(object);
    return c ? c->by : nullptr;
}

void UiCovers::Visible(std::vector<UiElementOnScreen>& out) const {
    out.clear();
    for (const Element& e : m_elements)
        if (!Hidden(*e.object)) out.push_back({e.object, e.rect});
}

}  // namespace engine
