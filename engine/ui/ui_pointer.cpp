/*
 * Finds the element under a point and carries a press through to its release. UiElementAt picks
 * the element, UiEventTarget climbs from it to the object that handles events, and the Send
 * functions reach that object's components. UiPointer keeps the handler, or the view drag, between
 * Press and Release, so the two calls belong in pairs with any Move between them.
 */
#include "engine/ui/ui_pointer.hpp"

#include <vector>

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_cover.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {
namespace {

// Walks `o` and its children in drawing order; `hit` ends as the last element drawn under the
// point. Nested canvases are walked as canvases of their own.
void FindLastHit(SceneObject& o, Vec2 point, Vec2 windowSize, const UiCovers& covers,
                 SceneObject*& hit) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    // A miss does not end the walk: children are tested even when the parent's rectangle lies
    // elsewhere, and a later hit replaces an earlier one.
    if (const UiRect* r = o.GetComponent<UiRect>())
        if (r->raycastTarget && r->ScreenRect(windowSize).Contains(point) && !covers.Hidden(o))
            hit = &o;
    for (const auto& child : o.children()) {
        const Canvas* nested = child->GetComponent<Canvas>();
        if (nested && nested->enabled()) continue;
        FindLastHit(*child, point, windowSize, covers, hit);
    }
}

bool IsPassive(const Component& c) {
    return dynamic_cast<const Transform*>(&c) || dynamic_cast<const UiRect*>(&c) ||
           dynamic_cast<const Text*>(&c) || dynamic_cast<const Canvas*>(&c);
}

// The components are copied as Refs first, because a handler may add, remove or destroy some
// during the loop; one that is gone or switched off by its turn is skipped.
template <class Send>
void SendToComponents(SceneObject& object, Send send) {
    if (!object.activeInHierarchy() || object.isDestroyed()) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components())
        targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) send(*c);
}

}  // namespace

SceneObject* UiElementAt(World& world, Vec2 point, Vec2 windowSize) {
    // Asked every frame (hover): the list keeps its storage between calls.
    static thread_local std::vector<Canvas*> canvases;
    static thread_local UiCovers covers;
    canvases.clear();
    UiScene::Of(world).InDrawOrder(canvases);
    covers.Find(world, windowSize);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        SceneObject* hit = nullptr;
        FindLastHit((*it)->gameObject(), point, windowSize, covers, hit);
        if (hit) return hit;
    }
    return nullptr;
}

SceneObject* UiEventTarget(SceneObject& hit) {
    for (SceneObject* o = &hit; o; o = o->parent()) {
        for (const auto& c : o->components())
            if (!IsPassive(*c)) return o;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void SendPointerDown(SceneObject& object, const PointerEvent& event) {
    SendToComponents(object, [&](Component& c) { c.OnPointerDown(event); });
}

void SendPointerUp(SceneObject& object, const PointerEvent& event) {
    SendToComponents(object, [&](Component& c) { c.OnPointerUp(event); });
}

SceneObject* UiPointer::Press(World& world, Vec2 point, Vec2 windowSize) {
    m_pressed.Reset();
    SceneObject* hit = UiElementAt(world, point, windowSize);
    // Only a press on no element drags the view; one on an element without a handler starts
    // nothing.
    m_draggingView = hit == nullptr;
    m_lastPoint = point;
    SceneObject* target = hit ? UiEventTarget(*hit) : nullptr;
    if (!target) return nullptr;
    m_pressed.Reset(target);
    SendPointerDown(*target, PointerEvent{point, m_pointerId});
    // Read back through the Ref, since the pointer-down handler may have destroyed the object.
    return m_pressed.get();
}

void UiPointer::Move(World& world, Vec2 point) {
    if (!m_draggingView) return;
    world.input().AddLookDrag(point - m_lastPoint);
    m_lastPoint = point;
}

bool UiPointer::Release(World& world, Vec2 point, Vec2 windowSize) {
    // The last stretch of the drag has to be added before the flag is cleared, as Move does
    // nothing without it.
    if (m_draggingView) Move(world, point);
    m_draggingView = false;
    SceneObject* pressed = m_pressed.get();
    m_pressed.Reset();
    if (!pressed) return false;
    SendPointerUp(*pressed, PointerEvent{point, m_pointerId});
    SceneObject* hit = UiElementAt(world, point, windowSize);
    // Handlers are compared, not elements: a press on a button's label and a release on its bare
    // edge still click.
    if (!hit || UiEventTarget(*hit) != pressed) return false;
    Button* button = pressed->GetComponent<Button>();
    return button && button->Click();
}

}  // namespace engine
