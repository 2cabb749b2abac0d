#pragma once
// Listeners bound in scene files: an operation of a component, called by name through the
// registry (the same table that delayed calls use), with a fixed argument or with the event's own
// value. Stored as registered records, so a copied template's buttons keep their listeners and
// the targets inside the copy point into the copy.

#include <optional>
#include <string>

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

struct PersistentCall {
    Ref<Component> target;
    std::string op;
    int argKind = 0;  // an ArgKind: the fixed argument's kind
    bool boolArg = false;
    int intArg = 0;
    float floatArg = 0;
    std::string stringArg;
    Ref<SceneObject> objectArg;
    bool passEventValue = false;  // the event's own value is the argument

    // A call of `op` on `target` with a fixed argument (OpArg::None() for none).
    static PersistentCall Fixed(Component& target, std::string op, const OpArg& arg);
    // A call of `op` on `target` that receives the event's own value.
    static PersistentCall WithEventValue(Component& target, std::string op);

    OpArg Argument(const OpArg* eventValue) const;
    // Calls the operation. A target that is gone or an operation it lacks skips the call with
    // one error line (once per listener). `owner` names the event's component in that line.
    void Call(const Component& owner, const OpArg* eventValue) const;

    static void Describe(TypeBuilder<PersistentCall>& t);

  private:
    mutable bool m_reported = false;
};

// Listeners of an event whose value is a float (a slider's value) or a string (a text field's).
struct PersistentFloatCall : PersistentCall {
    static void Describe(TypeBuilder<PersistentFloatCall>& t);
};
struct PersistentStringCall : PersistentCall {
    static void Describe(TypeBuilder<PersistentStringCall>& t);
};

// The kind of value the event of a listener record passes (None for PersistentCall), or
// nothing when `record` is not a listener record.
std::optional<ArgKind> PersistentCallValueKind(const TypeInfo& record);

template <class Call>
void InvokePersistentCalls(const Array<Call>& calls, const Component& owner,
                           const OpArg* eventValue) {
    // A listener may change the list (a scene load, a removal): walk by index.
    for (int i = 0; i < calls.size(); ++i)
        if (const Call* c = calls.TryGet(i)) c->Call(owner, eventValue);
}

}  // namespace engine
