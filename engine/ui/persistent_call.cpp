/*
 * Lets an element's event call a named operation on a component, with the link held as plain data.
 * A record is made by Fixed or WithEventValue, or filled through its described fields; Call then
 * resolves the target, Argument picks the value, and the registry runs the operation. A call that
 * cannot be made is skipped and logged once per record.
 */
#include "engine/ui/persistent_call.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"

namespace engine {
namespace {

// One list serves the three record types, so their field names stay the same.
template <class T>
void DescribeCall(TypeBuilder<T>& t) {
    t.Field("target", &PersistentCall::target)
        .Field("op", &PersistentCall::op)
        .Field("argKind", &PersistentCall::argKind)
        .Field("boolArg", &PersistentCall::boolArg)
        .Field("intArg", &PersistentCall::intArg)
        .Field("floatArg", &PersistentCall::floatArg)
        .Field("stringArg", &PersistentCall::stringArg)
        .Field("objectArg", &PersistentCall::objectArg)
        .Field("passEventValue", &PersistentCall::passEventValue);
}

}  // namespace

PersistentCall PersistentCall::Fixed(Component& target, std::string op, const OpArg& arg) {
    PersistentCall c;
    c.target.Reset(&target);
    c.op = std::move(op);
    // Every value slot is copied, but argKind alone decides which one Argument reads.
    c.argKind = static_cast<int>(arg.kind);
    c.boolArg = arg.b;
    c.intArg = arg.i;
    c.floatArg = arg.f;
    c.stringArg = arg.s;
    c.objectArg = arg.object;
    return c;
}

PersistentCall PersistentCall::WithEventValue(Component& target, std::string op) {
    PersistentCall c;
    c.target.Reset(&target);
    c.op = std::move(op);
    // argKind keeps its default here, since Argument checks this flag first.
    c.passEventValue = true;
    return c;
}

// The event's value wins over the stored one: a text field passing "abc" hands on "abc", whatever
// stringArg holds. If the event brings no value, the operation gets none.
OpArg PersistentCall::Argument(const OpArg* eventValue) const {
    if (passEventValue) return eventValue ? *eventValue : OpArg::None();
    switch (static_cast<ArgKind>(argKind)) {
        case ArgKind::Bool:
            return OpArg::Bool(boolArg);
        case ArgKind::Int:
            return OpArg::Int(intArg);
        case ArgKind::Float:
            return OpArg::Float(floatArg);
        case ArgKind::String:
            return OpArg::String(stringArg);
        case ArgKind::Object:
            return OpArg::ObjectArg(objectArg.get());
        case ArgKind::None:
            break;
    }
    // Also reached when argKind holds a number outside the listed kinds.
    return OpArg::None();
}

void PersistentCall::Call(const Component& owner, const OpArg* eventValue) const {
    Component* t = target.get();
    // A target whose object is destroyed can still be reached through the reference, so it is
    // treated as gone.
    if (t && t->gameObject().isDestroyed()) t = nullptr;
    if (t && registry::CallOp(*t, op, Argument(eventValue))) return;
    // Only the message is limited to one. Later calls still try, and succeed if the target and
    // operation fit by then.
    if (m_reported) return;
    m_reported = true;
    const std::string where = owner.TypeName() + " on '" + owner.name() + "'";
    if (!t)
        Log::Error(where + ": the target of its listener '" + op +
                   "' is gone; the call is skipped");
    else
        Log::Error(where + ": " + t->TypeName() + " has no operation '" + op +
                   "' taking this argument; the call is skipped");
}

void PersistentCall::Describe(TypeBuilder<PersistentCall>& t) {
    DescribeCall(t);
}
void PersistentFloatCall::Describe(TypeBuilder<PersistentFloatCall>& t) {
    DescribeCall(t);
}
void PersistentStringCall::Describe(TypeBuilder<PersistentStringCall>& t) {
    DescribeCall(t);
}

// Tells which kind of value an event passes to this record type; ArgKind::None means it passes
// none, while nullopt means the type is no call record at all.
std::optional<ArgKind> PersistentCallValueKind(const TypeInfo& record) {
    if (record.cpp == std::type_index(typeid(PersistentCall))) return ArgKind::None;
    if (record.cpp == std::type_index(typeid(PersistentFloatCall))) return ArgKind::Float;
    if (record.cpp == std::type_index(typeid(PersistentStringCall))) return ArgKind::String;
    return std::nullopt;
}

namespace {
// These objects register the three types during static initialisation, each under its own name.
const engine::Registration<PersistentCall> kPersistentCall("PersistentCall");
const engine::Registration<PersistentFloatCall> kPersistentFloatCall("PersistentFloatCall");
const engine::Registration<PersistentStringCall> kPersistentStringCall("PersistentStringCall");
}  // namespace

}  // namespace engine
