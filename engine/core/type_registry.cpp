/*
 * Keeps the registered types, found by name or by C++ class, and uses their field and operation
 * descriptions to work on values known only by address. The walks over fields copy values, collect
 * references and turn an address back into a field name; arrays and records are handled by
 * recursion. Links to bases and record types are looked up when asked for, so the order of
 * registration does not matter to them.
 */
#include "engine/core/type_registry.hpp"

#include <cassert>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "a bool";
        case FieldKind::Int:
            return "an int";
        case FieldKind::Float:
            return "a float";
        case FieldKind::String:
            return "a string";
        case FieldKind::Vec3:
            return "a 3D vector [x, y, z]";
        case FieldKind::Quat:
            return "a rotation as Euler angles [x, y, z]";
        case FieldKind::Color:
            return "a colour [r, g, b] or [r, g, b, a]";
        case FieldKind::LayerMask:
            return "a layer mask (int or list of layers)";
        case FieldKind::ObjectRef:
            return "an object reference \"#id\"";
        case FieldKind::ComponentRef:
            return "a component reference \"#id/Type\"";
        case FieldKind::Material:
            return "a material name";
        case FieldKind::Texture:
            return "a texture name";
        case FieldKind::Array:
            return "an array";
        case FieldKind::Record:
            return "an object with the record's fields";
        case FieldKind::Enum:
            return "one of the enum's value names";
        case FieldKind::AudioClip:
            return "an audio clip name";
        case FieldKind::Model:
            return "a model name";
        case FieldKind::Mesh:
            return "null (meshes come from models)";
    }
    // Reached by a kind that has no case above.
    return "?";
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "a bool argument";
        case ArgKind::Int:
            return "an int argument";
        case ArgKind::Float:
            return "a float argument";
        case ArgKind::String:
            return "a string argument";
        case ArgKind::Object:
            return "an object argument";
    }
    return "?";
}

OpArg OpArg::ObjectArg(SceneObject* v) {
    OpArg a;
    a.kind = ArgKind::Object;
    // The kind is set along with the object because CallOp compares it with what the operation
    // takes.
    a.object.Reset(v);
    return a;
}

const TypeInfo* FieldInfo::TargetType() const {
    return targetCpp ? TypeRegistry::Instance().Find(*targetCpp) : nullptr;
}

const TypeInfo* TypeInfo::base() const {
    // An unregistered base gives null, which ends the walk up the chain: nothing above it is
    // searched or visited.
    return baseCpp ? TypeRegistry::Instance().Find(*baseCpp) : nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // Goes from the derived type upwards, so a derived field hides a base field of the same name.
    // ForEachField still visits both.
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view opName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& o : t->ops)
            if (o.name == opName) return &o;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Comparing addresses is enough, since a class has one TypeInfo in the registry. A type counts
    // as being itself.
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& visit) const {
    // Bases come first, so fields are visited from the root type down to this one, in their listed
    // order within a type.
    if (const TypeInfo* b = base()) b->ForEachField(visit);
    for (const auto& f : fields)
        visit(f);
}

TypeRegistry& TypeRegistry::Instance() {
    // Made on first use, so registrations that run during static initialisation find it ready
    // whichever source file comes first. It is not deleted, so destructors at exit can still reach
    // it.
    static TypeRegistry* registry = new TypeRegistry();
    return *registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index cpp) const {
    auto it = m_byCpp.find(cpp);
    return it == m_byCpp.end() ? nullptr : it->second;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index cpp) {
    assert(!Find(name) && "two types registered under one name: rename one of them");
    assert(!Find(cpp) && "a class registered twice: keep one Registration per class");
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->cpp = cpp;
    // The key is read from info because name has been moved from by now.
    m_byName.emplace(info->name, info.get());
    m_byCpp.emplace(cpp, info.get());
    // The vector owns the TypeInfo through a pointer, so its address holds when the vector grows;
    // both maps and the returned reference depend on that.
    m_types.push_back(std::move(info));
    return *m_types.back();
}

namespace registry {
namespace {

void CopyValue(const FieldInfo& f, void* dst, const void* src) {
    // Whole-value assignment is deep for arrays and records: they own their elements.
    f.copy(dst, src);
}

void VisitValue(const FieldInfo& f, void* value, const std::function<void(const RefSlot&)>& visit) {
    switch (f.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            // The slot carries the address of the reference itself, so the visitor can change it
            // in place.
            visit(RefSlot{&f, value});
            break;
        case FieldKind::Array: {
            // Elements are visited one by one through the element description: an array of two
            // records with one object reference in each gives two visits.
            const std::size_t n = f.arraySize(value);
            for (std::size_t i = 0; i < n; ++i)
                VisitValue(*f.element, f.arrayElement(value, i), visit);
            break;
        }
        case FieldKind::Record:
            // A record whose type is not registered is passed over, along with references inside
            // it.
            if (const TypeInfo* rec = f.TargetType()) VisitReferences(*rec, value, visit);
            break;
        default:
            break;
    }
}

bool Inside(const void* address, const void* start, std::size_t size) {
    auto a = reinterpret_cast<uintptr_t>(address);
    auto s = reinterpret_cast<uintptr_t>(start);
    // The end is excluded: with start 100 and size 4, 103 is inside and 104 is not.
    return a >= s && a < s + size;
}

std::optional<std::string> NameIn(const FieldInfo& f, const std::string& prefix, void* value,
                                  const void* address) {
    // A record is held back here so that a field inside it can give the more exact name. For an
    // array this matches the container itself; its elements are tried next.
    if (Inside(address, value, f.size) && f.kind != FieldKind::Record) return prefix;
    if (f.kind == FieldKind::Array) {
        const std::size_t n = f.arraySize(value);
        for (std::size_t i = 0; i < n; ++i) {
            void* e = f.arrayElement(value, i);
            // The prefix grows on the way down: "waves" becomes "waves[2]", and a record element
            // adds its field, giving "waves[2].speed".
            if (auto name = NameIn(*f.element, prefix + "[" + std::to_string(i) + "]", e, address))
                return name;
        }
    } else if (f.kind == FieldKind::Record) {
        if (const TypeInfo* rec = f.TargetType())
            if (auto inner = FieldNameAt(*rec, value, address)) return prefix + "." + *inner;
        // The address lies in the record but in none of its registered fields, so the record's own
        // name is the closest answer.
        if (Inside(address, value, f.size)) return prefix;
    }
    return std::nullopt;
}

}  // namespace

void CopyFields(const TypeInfo& type, void* dst, const void* src) {
    // Both pointers must lead to objects of this type or one derived from it. The const is cast
    // away because the field accessor is also used for writing; the source is handed on to the
    // copy as const.
    type.ForEachField(
        [&](const FieldInfo& f) { CopyValue(f, f.at(dst), f.at(const_cast<void*>(src))); });
}

void VisitReferences(const TypeInfo& type, void* value,
                     const std::function<void(const RefSlot&)>& visit) {
    type.ForEachField([&](const FieldInfo& f) { VisitValue(f, f.at(value), visit); });
}

std::optional<std::string> FieldNameAt(const TypeInfo& type, const void* value,
                                       const void* address) {
    std::optional<std::string> found;
    type.ForEachField([&](const FieldInfo& f) {
        // ForEachField cannot be stopped early, so the remaining fields are skipped once a name is
        // found and the first match stands.
        if (!found) found = NameIn(f, f.name, f.at(const_cast<void*>(value)), address);
    });
    return found;
}

bool CallOp(Component& target, std::string_view op, const OpArg& arg) {
    const TypeInfo* type = target.type();
    const OpInfo* info = type ? type->FindOp(op) : nullptr;
    // The kinds must be equal: an int is not converted for an operation that takes a float. An
    // unregistered component, an unknown name and a wrong kind all give false, and nothing is
    // called.
    if (!info || info->arg != arg.kind) return false;
    info->call(target, arg);
    return true;
}

}  // namespace registry

namespace {
const engine::Registration<Component> kComponent("Component");
// Without this entry a scene's buttons could not reach SetActive, since CallOp finds operations
// through the type.
const engine::Registration<Transform> kTransform("Transform");
}  // namespace

}  // namespace engine
