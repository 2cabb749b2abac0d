#pragma once
// The registry of component and record types: each type's name, its fields (name -> member, with
// the kind a scene file gives it) and its operations (name -> member function with no argument
// or one bool, int, float, string or object argument). Scene files, delayed calls, button
// bindings and copies of templates all go through it. Types register themselves with one
// declaration beside the class (see registration.hpp).

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.hpp"

namespace engine {

class Component;
class SceneObject;
struct TypeInfo;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Quat,  // given as Euler angles in degrees in scene files
    Color,
    LayerMask,
    ObjectRef,     // Ref<SceneObject>
    ComponentRef,  // Ref<SomeComponent>, Transform included
    Material,      // AssetRef<Material>
    Texture,       // AssetRef<Texture>
    Array,         // Array<element>
    Record,        // a registered plain record (a traffic template entry, a light entry, ...)
    Enum,          // an enum class with named values (see EnumEntry)
    AudioClip,     // AssetRef<AudioClip>
    Model,         // AssetRef<Model>
    Mesh,          // AssetRef<Mesh>: a model's part; scene files give only null
};

// One named value of an enum field. An enum becomes a field kind by declaring, beside it,
//     std::span<const engine::EnumEntry> EnumEntriesOf(MyEnum);
// (found by argument-dependent lookup); scene files then give the value by name.
struct EnumEntry {
    const char* name;
    int value;
};

const char* FieldKindName(FieldKind kind);

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::size_t size = 0;                          // sizeof the member
    std::function<void*(void*)> at;                // owner -> member (unused for array elements)
    std::function<void(void*, const void*)> copy;  // whole-value assignment

    // ComponentRef: the class referred to. Record: the record class.
    std::optional<std::type_index> targetCpp;
    const TypeInfo* TargetType() const;  // resolved through the registry; null if unregistered

    // ObjectRef / ComponentRef access. WriteRef refuses (returns false) an object of the wrong
    // type; null clears the reference.
    std::function<Object*(const void*)> readRef;
    std::function<bool(void*, Object*)> writeRef;

    // Array access.
    std::unique_ptr<FieldInfo> element;
    std::function<std::size_t(const void*)> arraySize;
    std::function<void(void*, std::size_t)> arrayResize;
    std::function<void*(void*, std::size_t)> arrayElement;

    // Enum access: the named values, and the value read and written as an int.
    std::vector<EnumEntry> enumEntries;
    std::function<int(const void*)> readEnum;
    std::function<void(void*, int)> writeEnum;
};

enum class ArgKind { None, Bool, Int, Float, String, Object };
const char* ArgKindName(ArgKind kind);

// The argument of one operation call.
struct OpArg {
    ArgKind kind = ArgKind::None;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    Ref<SceneObject> object;

    static OpArg None() { return {}; }
    static OpArg Bool(bool v) {
        OpArg a;
        a.kind = ArgKind::Bool;
        a.b = v;
        return a;
    }
    static OpArg Int(int v) {
        OpArg a;
        a.kind = ArgKind::Int;
        a.i = v;
        return a;
    }
    static OpArg Float(float v) {
        OpArg a;
        a.kind = ArgKind::Float;
        a.f = v;
        return a;
    }
    static OpArg String(std::string v) {
        OpArg a;
        a.kind = ArgKind::String;
        a.s = std::move(v);
        return a;
    }
    static OpArg ObjectArg(SceneObject* v);
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
    // Who calls it when no scene binds it ("its own button, connected on its first frame"); the
    // component index (docs/components.md) lists it, and its test wants every operation either
    // bound by a shipped scene or said here.
    std::string calledBy;
};

struct TypeInfo {
    std::string name;
    std::type_index cpp = typeid(void);
    std::optional<std::type_index> baseCpp;
    bool isComponent = false;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::function<std::unique_ptr<Component>()> create;  // components only
    uint32_t hooks = 0;    // which per-frame hooks the class overrides (see component.hpp)
    int startOrder = 0;    // lower runs its first-frame hook earlier among those due together
    std::string summary;   // what it does, one English line (the component index)
    std::string file;      // the source file that registers it, as the compiler named it
    std::string placedBy;  // what places it, when no scene file does (the world built in code)

    const TypeInfo* base() const;
    // Own fields and operations first, then the base chain's.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const OpInfo* FindOp(std::string_view opName) const;
    bool IsA(const TypeInfo& other) const;
    // Every field of the type and its bases, bases first.
    void ForEachField(const std::function<void(const FieldInfo&)>& visit) const;
};

class TypeRegistry {
  public:
    static TypeRegistry& Instance();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index cpp) const;
    TypeInfo& Add(std::string name, std::type_index cpp);
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return m_types; }

  private:
    // Looks a string key up by a string_view without making a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::vector<std::unique_ptr<TypeInfo>> m_types;
    // The same types by name and by class: scene files look a type up for every component.
    std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> m_byName;
    std::unordered_map<std::type_index, const TypeInfo*> m_byCpp;
};

template <class T>
const TypeInfo* TypeOf() {
    return TypeRegistry::Instance().Find(std::type_index(typeid(T)));
}

// A reference slot met while walking a value's fields.
struct RefSlot {
    const FieldInfo* field;
    void* address;
    Object* Read() const { return field->readRef(address); }
    bool Write(Object* target) const { return field->writeRef(address, target); }
};

namespace registry {
// Copies every registered field of `type` from `src` to `dst` (deep for arrays and records).
void CopyFields(const TypeInfo& type, void* dst, const void* src);
// Calls `visit` for every object or component reference in the value, arrays and records
// included.
void VisitReferences(const TypeInfo& type, void* value,
                     const std::function<void(const RefSlot&)>& visit);
// The name of the registered field of `type` whose storage holds `address` ("prices",
// "lights[2].collider"), or nothing.
std::optional<std::string> FieldNameAt(const TypeInfo& type, const void* value,
                                       const void* address);
// Calls a registered operation by name; false (and nothing called) when the type has no such
// operation or its argument kind differs.
bool CallOp(Component& target, std::string_view op, const OpArg& arg = {});
}  // namespace registry

}  // namespace engine
