#pragma once
// A button: clicking it calls its listeners, first those bound in the scene file ("onClick"),
// then those added in code. A button that is switched off, on an inactive object or not
// interactable is still drawn but ignores clicks.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/nested_notify.hpp"
#include "engine/ui/persistent_call.hpp"

namespace engine {

class Button : public Behaviour {
  public:
    bool interactable = true;
    // Listeners added in code; give the owner so a removed component is never called:
    //     gerar->onClick.AddListener(*this, [this] { gerarcodigo(); });
    Event<> onClick;

    // A click (the app on a release over the button, tests, scripts). False when ignored.
    bool Click();
    bool IsClickable() const { return interactable && isActiveAndEnabled(); }

    // Listeners bound in the scene file.
    Array<PersistentCall>& boundListeners() { return m_bound; }

    static void Describe(TypeBuilder<Button>& t);

  private:
    Array<PersistentCall> m_bound;
    NestedNotify m_notify;
};

}  // namespace engine
