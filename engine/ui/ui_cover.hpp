#pragma once
// What the player sees of the interface: one rule for every screen. A panel (a UiRect with
// `hidesCovered` on) that is on screen hides every element drawn before it whose rectangle
// overlaps its own, apart from its own parents and from a panel that holds it whole (a backdrop
// behind a dialog); a hidden panel hides its children with it.
// Hidden elements are neither drawn nor pressed. So a panel that opens over a screen takes the
// place of what it covers instead of lying over it.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/rect.hpp"

namespace engine {

class SceneObject;
class World;

// An element on screen, in drawing order, with its rectangle in window units.
struct UiElementOnScreen {
    SceneObject* object = nullptr;
    Rect rect;
};

class UiCovers {
  public:
    // Works out what the panels hide for a window of `windowSize` units (the canvases switched
    // on, the objects active). Keeps its storage between calls: nothing is allocated once warm.
    void Find(World& world, Vec2 windowSize);
    // After Find: whether `object` is hidden under a panel.
    bool Hidden(const SceneObject& object) const;
    // After Find: the panel drawn over `object` (or over the panel it sits in), null when it is
    // not hidden.
    const SceneObject* HiddenBy(const SceneObject& object) const;
    // After Find: every element that is drawn, in drawing order.
    void Visible(std::vector<UiElementOnScreen>& out) const;
    // After Find: every element on a switched-on canvas, hidden or not, in drawing order.
    template <class F>
    void ForEachElement(F&& f) const {
        for (const Element& e : m_elements)
            f(UiElementOnScreen{e.object, e.rect});
    }

  private:
    struct Element {
        SceneObject* object;
        Rect rect;
        bool panel;
    };
    void Collect(SceneObject& o, Vec2 windowSize);

    std::vector<Element> m_elements;
    struct Cover {
        const SceneObject* hidden;
        const SceneObject* by;
    };
    const Cover* CoverOf(const SceneObject& object) const;

    std::vector<Cover> m_hidden;        // elements a panel covers, and the panel
    std::vector<Cover> m_hiddenPanels;  // of those, the panels (their children go too)
};

// Whether two rectangles share some area (touching edges do not).
bool Overlap(const Rect& a, const Rect& b);
// Whether `inner` lies wholly inside `outer`.
bool Holds(const Rect& outer, const Rect& inner);

}  // namespace engine
