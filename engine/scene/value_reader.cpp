// Field values of scene files, checked against the registered field kinds: numbers, vectors,
// colours, layer masks, references ("#id", "#id/Type"), asset names, enum names, arrays,
// records, and listeners bound to buttons and sliders.

#include "engine/core/transform.hpp"
#include "engine/scene/json_text.hpp"
#include "engine/scene/scene_reader.hpp"
#include "engine/ui/persistent_call.hpp"

namespace engine::scene_detail {

using json_text::Child;
using json_text::Quote;

namespace {

std::string Got(const json& j) {
    if (j.is_number_integer()) return "an integer outside the range of an int";
    if (j.is_number_float()) return "a number";
    return json_text::KindName(j);
}

// The text for a list inside a message; an empty list becomes "(none)" so that the sentence still
// ends properly.
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "(none)" : out;
}

// Transform must be registered before a component reference is read, as the pointer is followed
// directly.
const TypeInfo& TransformType() {
    return *TypeOf<Transform>();
}

}  // namespace

// Accepts exactly three numbers. `expected` is put into the message in front of "of three
// numbers". After a false, `out` may hold some of the new numbers, so the caller has to drop it.
bool SceneReader::ReadVec3(const json& j, const std::string& path, Vec3& out,
                           const char* expected) {
    if (j.is_array() && j.size() == 3) {
        bool ok = true;
        for (std::size_t i = 0; i < 3; ++i)
            ok = json_text::ToFloat(j[i], out[static_cast<int>(i)]) && ok;
        if (ok) return true;
    }
    Fault(path, std::string("expected ") + expected + " of three numbers, got " +
                    (j.is_array() ? "an array of " + std::to_string(j.size()) + " values"
                                  : json_text::KindName(j)));
    return false;
}

// Three numbers leave alpha at 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1). `out` is written only
// when each number could be read.
bool SceneReader::ReadColor(const json& j, const std::string& path, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i)
            ok = json_text::ToFloat(j[i], c[i]) && ok;
        if (ok) {
            out = {c[0], c[1], c[2], c[3]};
            return true;
        }
    }
    Fault(path, std::string("expected a colour [r, g, b] or [r, g, b, a] of numbers, got ") +
                    json_text::KindName(j));
    return false;
}

// Null is a valid value: it returns true with object -1, so a caller that needs an object must
// test for that itself. Ids of templates are found as well as those of scene objects.
bool SceneReader::ReadObjectRef(const json& j, const std::string& path, PlanRef& out) {
    out = {};
    if (j.is_null()) return true;
    std::string_view id, type;
    if (!j.is_string() || !SplitReference(j.get_ref<const std::string&>(), id, type) ||
        !type.empty()) {
        Fault(path, std::string("expected an object reference \"#id\" or null, got ") +
                        (j.is_string() && !type.empty() ? "a component reference"
                                                        : json_text::KindName(j)));
        return false;
    }
    const int index = FindId(id);
    if (index < 0) {
        Fault(path, Quote(j.get_ref<const std::string&>()) +
                        " refers to no object in this file; expected the id of an object or "
                        "template");
        return false;
    }
    // The component part stays kObjectItself from the reset above, which marks a reference to the
    // object as a whole.
    out.object = index;
    return true;
}

// Turns "#id/Type" into an object index and a component slot. The type may be a base type: the
// first component in file order that is of that type and also suits the field is taken. For null
// it returns true without writing `found`, so the caller must start that at null to notice the
// case.
bool SceneReader::ReadComponentRef(const json& j, const std::string& path,
                                   const TypeInfo* fieldTarget, PlanRef& out,
                                   const TypeInfo** found) {
    out = {};
    if (j.is_null()) return true;
    std::string_view id, typeName;
    if (!j.is_string() || !SplitReference(j.get_ref<const std::string&>(), id, typeName) ||
        typeName.empty()) {
        Fault(path, std::string("expected a component reference \"#id/Type\" or null, got ") +
                        (j.is_string() ? "a string that is not one" : json_text::KindName(j)));
        return false;
    }
    const std::string& text = j.get_ref<const std::string&>();
    const int index = FindId(id);
    if (index < 0) {
        Fault(path, Quote(text) +
                        " refers to no object in this file; expected the id of an object or "
                        "template");
        return false;
    }
    const TypeInfo* named = TypeRegistry::Instance().Find(typeName);
    if (!named || !named->isComponent) {
        Fault(path, "unknown component type " + Quote(typeName) + " in " + Quote(text) +
                        "; expected a registered component type");
        return false;
    }
    // Without a field type any component suits, which is how listeners use this method.
    auto fits = [&](const TypeInfo& t) { return !fieldTarget || t.IsA(*fieldTarget); };
    // Every object has a Transform that is not listed among its components, so it gets the marker
    // kTransform in place of a slot number.
    if (named == &TransformType()) {
        if (!fits(*named)) {
            Fault(path, Quote(text) + " is a Transform; expected a " + fieldTarget->name);
            return false;
        }
        out = {index, kTransform};
        if (found) *found = named;
        return true;
    }
    const auto& types = m_types[static_cast<std::size_t>(index)];
    // Remembers the first component that matches the name but not the field, only to make the
    // message more exact.
    const TypeInfo* wrong = nullptr;
    // If slot 0 holds an unrelated type and slots 1 and 2 both derive from the named one and suit
    // the field, the result is slot 1. Reordering components in the file can therefore change what
    // a reference by base type means.
    for (std::size_t k = 0; k < types.size(); ++k) {
        const TypeInfo* t = types[k];
        // A null entry is a component that DeclareObjects has already reported.
        if (!t || !t->IsA(*named)) continue;
        if (!fits(*t)) {
            wrong = wrong ? wrong : t;
            continue;
        }
        out = {index, static_cast<int>(k)};
        if (found) *found = t;
        return true;
    }
    // `wrong` is set only when fits() said no, which takes a field type, so fieldTarget is not
    // null in this branch.
    if (wrong)
        Fault(path, Quote(text) + " is a " + wrong->name + "; expected a " + fieldTarget->name);
    else
        Fault(path, Quote(std::string("#") + std::string(id)) + " has no " + named->name +
                        " component; expected a component that the object carries");
    return false;
}

// Looks the name up in the table of its section, which Read filled before any object was read. The
// result is an index into the plan's list; -1 stands for null, and is also what `out` holds after
// a failure.
bool SceneReader::ReadAsset(const json& j, const std::string& path,
                            const std::map<std::string, int>& names, const char* section,
                            int& out) {
    out = -1;
    if (j.is_null()) return true;
    if (j.is_string()) {
        auto it = names.find(j.get_ref<const std::string&>());
        if (it != names.end()) {
            out = it->second;
            return true;
        }
        Fault(path, "no entry " + Quote(j.get_ref<const std::string&>()) + " in \"" + section +
                        "\"; expected the name of one defined in this file, or null");
        return false;
    }
    Fault(path, std::string("expected the name of an entry of \"") + section + "\", got " +
                    json_text::KindName(j));
    return false;
}

// Reads one value by the kind its field is registered with and fills the member of `out` that
// belongs to that kind. Arrays and records come back here for their parts. On false a fault has
// been added and `out` may be half filled, so callers must not use it.
bool SceneReader::ReadValue(const FieldInfo& f, const json& j, const std::string& path,
                            PlanValue& out, int depth) {
    out.kind = f.kind;
    // A component's own field is at depth 0, and each array or record around a value adds 1, so
    // depth 32 still passes and 33 is refused. This bounds the recursion, whose depth the file
    // decides.
    if (depth > kMaxDepth) {
        Fault(path, "values nested too deeply");
        return false;
    }
    // Returns false each time, so `ToInt(...) || wrong()` adds a fault only when the conversion
    // fails and gives the result of the whole case.
    auto wrong = [&] {
        Fault(path, std::string("expected ") + FieldKindName(f.kind) + ", got " + Got(j));
        return false;
    };
    switch (f.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) return wrong();
            out.b = j.get<bool>();
            return true;
        case FieldKind::Int:
            return json_text::ToInt(j, out.i) || wrong();
        case FieldKind::Float:
            return json_text::ToFloat(j, out.f) || wrong();
        case FieldKind::String:
            if (!j.is_string()) return wrong();
            out.s = j.get<std::string>();
            return true;
        case FieldKind::Vec3:
            return ReadVec3(j, path, out.v, "a 3D vector [x, y, z]");
        // Stays in Euler degrees in out.v; no quaternion is made at this stage.
        case FieldKind::Quat:
            return ReadVec3(j, path, out.v, "a rotation as Euler angles [x, y, z] in degrees");
        case FieldKind::Color:
            return ReadColor(j, path, out.color);
        case FieldKind::LayerMask: {
            // Compared in 64 bits, so 4294967296 is refused instead of wrapping to 0. Negative and
            // fractional numbers are not unsigned integers and end at the fault below.
            if (j.is_number_unsigned() && j.get<std::uint64_t>() <= 0xFFFFFFFFu) {
                out.mask = static_cast<uint32_t>(j.get<std::uint64_t>());
                return true;
            }
            if (j.is_array()) {
                // Each layer sets its own bit: [0, 3] gives 1 + 8 = 9. An empty list gives 0, and
                // naming a layer twice changes nothing.
                out.mask = 0;
                for (const json& layer : j) {
                    int n = -1;
                    if (!json_text::ToInt(layer, n) || n < 0 || n > 31) {
                        Fault(path, "expected a list of layers from 0 to 31");
                        return false;
                    }
                    // The 1 has to be unsigned for layer 31 to reach the top bit without
                    // overflowing an int.
                    out.mask |= 1u << n;
                }
                return true;
            }
            Fault(path, std::string("expected a layer mask: an integer from 0 to 4294967295 or "
                                    "a list of layers, got ") +
                            Got(j));
            return false;
        }
        case FieldKind::ObjectRef:
            return ReadObjectRef(j, path, out.ref);
        case FieldKind::ComponentRef: {
            const TypeInfo* target = f.TargetType();
            if (!target) {
                Fault(path, "the field refers to a component type that is not registered");
                return false;
            }
            // The caller has no use for the type that was found, hence the null.
            return ReadComponentRef(j, path, target, out.ref, nullptr);
        }
        case FieldKind::Material:
            return ReadAsset(j, path, m_materialNames, "materials", out.i);
        case FieldKind::Texture:
            return ReadAsset(j, path, m_textureNames, "textures", out.i);
        case FieldKind::AudioClip:
            return ReadAsset(j, path, m_clipNames, "audioClips", out.i);
        case FieldKind::Model:
            return ReadAsset(j, path, m_modelNames, "models", out.i);
        case FieldKind::Mesh:
            out.i = -1;
            if (j.is_null()) return true;
            Fault(path,
                  "a mesh comes from a model and cannot be named in a scene file; expected "
                  "null (use a ModelRenderer to place a model)");
            return false;
        case FieldKind::Enum: {
            // Gathered during the search, so the list is complete by the time no entry has
            // matched. Names must match exactly, and the number behind an entry is not accepted in
            // its place.
            std::vector<std::string> names;
            for (const EnumEntry& e : f.enumEntries) {
                if (j.is_string() && j.get_ref<const std::string&>() == e.name) {
                    out.i = e.value;
                    return true;
                }
                names.push_back(std::string("\"") + e.name + "\"");
            }
            Fault(path, "expected one of " + Joined(names) + ", got " +
                            (j.is_string() ? Quote(j.get_ref<const std::string&>())
                                           : json_text::KindName(j)));
            return false;
        }
        case FieldKind::Array: {
            if (!j.is_array()) return wrong();
            // Sized up front so that each element is read directly into its place.
            out.items.resize(j.size());
            bool ok = true;
            // ReadValue stands before `&& ok`, so it runs for each element even after one has
            // failed, and the faults of the whole array are listed together.
            for (std::size_t i = 0; i < j.size(); ++i)
                ok = ReadValue(*f.element, j[i], Child(path, i), out.items[i], depth + 1) && ok;
            return ok;
        }
        case FieldKind::Record:
            return ReadRecord(f, j, path, out, depth);
    }
    // Every case above returns, so only a kind that the switch does not handle gets here.
    return wrong();
}

// Reads a record's fields by name, much as ReadComponent does for a component. A bad key or value
// fails the record but not the loop, so its other fields are still checked; fields that the file
// leaves out get no entry.
bool SceneReader::ReadRecord(const FieldInfo& f, const json& j, const std::string& path,
                             PlanValue& out, int depth) {
    const TypeInfo* record = f.TargetType();
    if (!record) {
        Fault(path, "the field's record type is not registered");
        return false;
    }
    // Must come before the general loop: a listener is written with the keys target, op and arg,
    // which are not all names of the record's own fields. The value found here is the kind of
    // argument the event itself supplies.
    if (auto eventValue = PersistentCallValueKind(*record))
        return ReadListener(*record, *eventValue, j, path, out);
    if (!j.is_object()) {
        Fault(path, "expected an object with the fields of " + record->name + ", got " +
                        json_text::KindName(j));
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        if (key == "comment") continue;
        const FieldInfo* field = record->FindField(key);
        if (!field) {
            std::vector<std::string> names;
            record->ForEachField([&](const FieldInfo& fi) { names.push_back(fi.name); });
            Fault(Child(path, key), record->name + " has no field " + Quote(key) +
                                        "; expected one of: " + Joined(names));
            ok = false;
            continue;
        }
        PlanValue v;
        // Goes one level deeper, so records inside records count towards the depth limit.
        if (ReadValue(*field, value, Child(path, key), v, depth + 1))
            out.fields.push_back({field, std::move(v)});
        else
            ok = false;
    }
    return ok;
}

// A listener is read in three stages: its keys (the target and the operation it names), the
// operation's argument (fixed in the file or the event's own value), and the plan that builds it.
bool SceneReader::ReadListener(const TypeInfo& record, ArgKind eventValue, const json& j,
                               const std::string& path, PlanValue& out) {
    out.kind = FieldKind::Record;
    ListenerCall call;
    // Turned false by a fault that still leaves the target's type and the operation known, such as
    // an unknown key.
    bool keysOk = true;
    if (!ReadListenerKeys(j, path, call, keysOk)) return false;
    // The argument is checked first on purpose: with keysOk tested ahead of it, a listener with an
    // unknown key would hide the faults in its "arg".
    if (!ReadListenerArgument(j, path, eventValue, call) || !keysOk) return false;
    PlanListener(record, call, out);
    return true;
}

// When this returns true, call.type and call.op are both set, and ReadListenerArgument follows
// them without a test. A faulty target does not return at once, so a missing "op" is reported
// along with it.
bool SceneReader::ReadListenerKeys(const json& j, const std::string& path, ListenerCall& call,
                                   bool& ok) {
    if (!j.is_object()) {
        Fault(path, std::string("expected a listener {\"target\": \"#id/Type\", \"op\": "
                                "\"Name\"} with an optional \"arg\", got ") +
                        json_text::KindName(j));
        return false;
    }
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "op" && key != "arg" && key != "comment") {
            Fault(Child(path, key), "unknown key " + Quote(key) + "; expected target, op or arg");
            ok = false;
        }
    const auto target = j.find("target");
    const auto op = j.find("op");
    if (target == j.end()) {
        Fault(path, "the listener has no \"target\"; expected \"#id/Type\"");
        ok = false;
    } else if (!ReadComponentRef(*target, Child(path, "target"), nullptr, call.target,
                                 &call.type)) {
        ok = false;
    } else if (!call.type) {
        // ReadComponentRef accepts null and leaves call.type unset. A listener has to have a
        // target, so the null is refused here.
        Fault(Child(path, "target"), "expected a component reference \"#id/Type\", got null");
        ok = false;
    }
    if (op == j.end() || !op->is_string()) {
        Fault(op == j.end() ? path : Child(path, "op"), "expected the operation's name in \"op\"");
        return false;
    }
    // Without the target's type there is nothing to look the operation up in; the fault about the
    // target was added above.
    if (!call.type) return false;
    call.opName = op->get_ref<const std::string&>();
    call.op = call.type->FindOp(call.opName);
    if (!call.op) {
        std::vector<std::string> names;
        // Climbs through the base types so that inherited operations are listed and suggested too.
        for (const TypeInfo* t = call.type; t; t = t->base())
            for (const OpInfo& o : t->ops)
                names.push_back(o.name);
        const std::string near = json_text::Closest(call.opName, names);
        Fault(Child(path, "op"), call.type->name + " has no operation " + Quote(call.opName) +
                                     (near.empty() ? "" : " (did you mean \"" + near + "\"?)") +
                                     "; expected one of: " + Joined(names));
        return false;
    }
    return true;
}

// Settles where the operation's argument comes from. An "arg" in the file is the fixed argument
// and leaves passEventValue false, even if the event could supply a value; without one, the
// event's value is used when its kind is the one the operation takes.
bool SceneReader::ReadListenerArgument(const json& j, const std::string& path, ArgKind eventValue,
                                       ListenerCall& call) {
    const ArgKind takes = call.op->arg;
    const std::string name = call.type->name + "." + call.opName;
    const auto arg = j.find("arg");
    if (arg == j.end()) {
        if (takes == ArgKind::None) return true;
        // The kinds must be equal, as nothing is converted: for an event that carries a float, an
        // operation taking a float needs no "arg", while one taking an int is a fault without it.
        if (eventValue != ArgKind::None && takes == eventValue) {
            call.passEventValue = true;
            return true;
        }
        Fault(path, name + " takes " + ArgKindName(takes) + "; expected an \"arg\"" +
                        (eventValue != ArgKind::None
                             ? std::string(" or an operation taking ") + ArgKindName(eventValue) +
                                   " (the event's value)"
                             : std::string()));
        return false;
    }
    const std::string at = Child(path, "arg");
    const json& a = *arg;
    OpArg& fixed = call.fixed;
    bool argOk = true;
    switch (takes) {
        case ArgKind::None:
            Fault(at, name + " takes no argument; expected no \"arg\"");
            return false;
        case ArgKind::Bool:
            argOk = a.is_boolean();
            if (argOk) fixed = OpArg::Bool(a.get<bool>());
            break;
        case ArgKind::Int:
            // ToInt writes directly into fixed.i, so the kind has to be set by hand; the same goes
            // for floats below. PlanListener later picks the argument field by this kind.
            fixed.kind = ArgKind::Int;
            argOk = json_text::ToInt(a, fixed.i);
            break;
        case ArgKind::Float:
            fixed.kind = ArgKind::Float;
            argOk = json_text::ToFloat(a, fixed.f);
            break;
        case ArgKind::String:
            argOk = a.is_string();
            if (argOk) fixed = OpArg::String(a.get<std::string>());
            break;
        case ArgKind::Object:
            // The object itself goes to call.objectArg as a plan index, while `fixed` only records
            // that the argument is an object.
            fixed.kind = ArgKind::Object;
            if (!ReadObjectRef(a, at, call.objectArg)) return false;
            // ReadObjectRef lets null through, so an operation that takes an object has to refuse
            // it here.
            if (call.objectArg.object < 0) {
                Fault(at, name + " takes an object; expected \"#id\", got null");
                return false;
            }
            break;
    }
    // Reached with argOk false only for bool, int, float and string, since the object case has
    // already reported its own faults and returned.
    if (!argOk) Fault(at, name + " takes " + ArgKindName(takes) + "; got " + Got(a));
    return argOk;
}

namespace {

// The listener record's fields, each with what it takes from the call: four always, then the
// one that holds a fixed argument of the operation's kind.
using ListenerCall = SceneReader::ListenerCall;
// `set` writes the one member of the value that its field uses and leaves the kind to
// PlanListener.
struct ListenerField {
    const char* name;
    ArgKind only;  // None: always planned; else only for a fixed argument of this kind
    void (*set)(const ListenerCall&, PlanValue&);
};
// The names must be those of fields registered on each listener record, because PlanListener looks
// them up and uses the result untested. A new kind of fixed argument needs a row here and a case
// in ReadListenerArgument. The lambdas capture nothing, which lets them become plain function
// pointers in a constexpr table.
constexpr ListenerField kListenerFields[] = {
    {"target", ArgKind::None, [](const ListenerCall& c, PlanValue& v) { v.ref = c.target; }},
    {"op", ArgKind::None, [](const ListenerCall& c, PlanValue& v) { v.s = c.opName; }},
    {"argKind", ArgKind::None,
     [](const ListenerCall& c, PlanValue& v) { v.i = static_cast<int>(c.fixed.kind); }},
    {"passEventValue", ArgKind::None,
     [](const ListenerCall& c, PlanValue& v) { v.b = c.passEventValue; }},
    {"boolArg", ArgKind::Bool, [](const ListenerCall& c, PlanValue& v) { v.b = c.fixed.b; }},
    {"intArg", ArgKind::Int, [](const ListenerCall& c, PlanValue& v) { v.i = c.fixed.i; }},
    {"floatArg", ArgKind::Float, [](const ListenerCall& c, PlanValue& v) { v.f = c.fixed.f; }},
    {"stringArg", ArgKind::String, [](const ListenerCall& c, PlanValue& v) { v.s = c.fixed.s; }},
    {"objectArg", ArgKind::Object,
     [](const ListenerCall& c, PlanValue& v) { v.ref = c.objectArg; }},
};

}  // namespace

// Adds the record's fields to the plan as if the file had spelled them out. An operation with
// "arg": 0.5 for a float gets five: target, op, argKind, passEventValue and floatArg. One without
// a fixed argument gets the first four, with argKind None.
void SceneReader::PlanListener(const TypeInfo& record, const ListenerCall& call, PlanValue& out) {
    for (const ListenerField& f : kListenerFields) {
        // Skips the argument fields of other kinds. With no fixed argument the kind is None, which
        // matches none of them, so all five are skipped.
        if (f.only != ArgKind::None && f.only != call.fixed.kind) continue;
        const FieldInfo* field = record.FindField(f.name);
        PlanValue v;
        f.set(call, v);
        // Taken from the registered field and not from the table, so the value is labelled the way
        // ReadValue would label it. For argKind the number sits in `i`, the member that ints and
        // enums share.
        v.kind = field->kind;
        out.fields.push_back({field, std::move(v)});
    }
}

}  // namespace engine::scene_detail
