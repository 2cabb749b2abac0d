/*
 * Turns an accepted click into listener calls and registers the component under the name "Button".
 */
#include "engine/ui/button.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

bool Button::Click() {
    if (!IsClickable() || gameObject().isDestroyed()) return false;
    NestedNotify::Scope scope(m_notify, *this);
    if (!scope.entered()) return false;
    InvokePersistentCalls(m_bound, *this, nullptr);
    onClick.Invoke();
    return true;
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.Summary("An interface button: a click calls its listeners.");
    // The scene key "onClick" maps to the bound calls in m_bound, not to the public event.
    t.Field("interactable", &Button::interactable).Field("onClick", &Button::m_bound);
}

namespace {
const engine::Registration<Button> kButton("Button");
}

}  // namespace engine
