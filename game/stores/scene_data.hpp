#pragma once
// Small steps over the scene data that the stores and workshops re-assert every frame: one entry
// of an object list shown and the rest hidden, reads of scene arrays that skip the step when
// the index is outside, button wiring, and number texts formatted only when they change.

#include <string>

#include "engine/core/array.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"

namespace engine {
class Text;
}

namespace game {

// A scene's list of objects (panels, models, places), indexed by vehicle, model or place.
using ObjectList = engine::Array<engine::Ref<engine::SceneObject>>;

// The error line for an object wired as a button that carries none.
void ReportNoButton(const engine::Component& owner, const engine::SceneObject& object);

// Shows `list[index]` and hides every other entry. Entries already in the wanted state are left
// alone, so a list re-asserted every frame runs no hooks. An index outside the list hides every
// entry and writes the list's one error line.
void ShowOnly(ObjectList& list, long index);

using engine::EntryAt;  // a scene array's entry, or null after its one error line

// Calls `op` of `owner` on every click of `button` (nothing once `owner` is removed). An empty
// reference writes its one error line and wires nothing.
template <class C>
void Wire(engine::Ref<engine::Button>& button, C& owner, void (C::*op)()) {
    engine::Button& target = *button;
    if (target.IsNullObject()) return;
    target.onClick.AddListener(owner, [&owner, op] { (owner.*op)(); });
}

// As above for an object that carries the button (the button's own component).
template <class C>
void Wire(engine::Ref<engine::SceneObject>& object, C& owner, void (C::*op)()) {
    engine::SceneObject& target = *object;
    if (target.IsNullObject()) return;
    if (auto* button = target.GetComponent<engine::Button>())
        button->onClick.AddListener(owner, [&owner, op] { (owner.*op)(); });
    else
        ReportNoButton(owner, target);
}

// A number shown in a text, formatted again only when it changes.
class NumberText {
  public:
    enum class Style { Integer, General };  // decimal digits, or the culture's general format
    explicit NumberText(Style style) : m_style(style) {}

    void Show(engine::Ref<engine::Text>& text, float value);

  private:
    Style m_style;
    float m_value = 0;
    bool m_formatted = false;
    std::string m_text;
};

}  // namespace game
