#pragma once
// How a class registers itself: a static `Describe` beside the class lists its fields and
// operations, and one declaration in its .cpp makes it known. This is the one spelling the tree
// uses (a constant named after the class, in an unnamed namespace):
//
//     void SelectionCar::Describe(engine::TypeBuilder<SelectionCar>& t) {
//         t.Field("Veiculos", &SelectionCar::Veiculos).Op("Proximo", &SelectionCar::Proximo);
//     }
//
//     namespace {
//     const engine::Registration<SelectionCar> kSelectionCar("SelectionCar");
//     }  // namespace
//
// The class's header declares `static void Describe(engine::TypeBuilder<T>&)` with TypeBuilder
// forward-declared (`namespace engine { template <class T> class TypeBuilder; }`); only the .cpp
// includes this header.
//
// Components inherit the fields and operations of their registered base (Behaviour by default;
// `t.Base<OtherComponent>()` names another). Records (plain structs inside arrays) register the
// same way; they have fields only. A component also says what it does, in one English line, and
// who calls an operation that no scene binds, for the component index (docs/components.md):
//
//     t.Summary("The dealership: browse, buy and pick one of 25 vehicles.")
//      .Op("ComprarVeiculo1", &SelectionCar::ComprarVeiculo1)
//      .Op("Proximo", &SelectionCar::Proximo).CalledBy("its next button, wired on its first
//      frame");

#include <cassert>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/array.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

class Material;
class Texture;
class AudioClip;
class Model;
class Mesh;

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsArray : std::false_type {};
template <class T>
struct IsArray<Array<T>> : std::true_type {
    using Element = T;
};
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumEntriesOf(e) } -> std::convertible_to<std::span<const EnumEntry>>;
};

template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {
    using Target = T;
};

// Fills the kind and the type-specific access of a value of type M.
template <class M>
void DescribeValue(FieldInfo& f) {
    f.size = sizeof(M);
    f.copy = [](void* dst, const void* src) {
        *static_cast<M*>(dst) = *static_cast<const M*>(src);
    };
    if constexpr (std::is_same_v<M, bool>) {
        f.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<M, int>) {
        f.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<M, float>) {
        f.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<M, std::string>) {
        f.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<M, Vec3>) {
        f.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<M, Quat>) {
        f.kind = FieldKind::Quat;
    } else if constexpr (std::is_same_v<M, Color>) {
        f.kind = FieldKind::Color;
    } else if constexpr (std::is_same_v<M, LayerMask>) {
        f.kind = FieldKind::LayerMask;
    } else if constexpr (IsRef<M>::value) {
        using Target = typename IsRef<M>::Target;
        if constexpr (std::is_same_v<Target, SceneObject>) {
            f.kind = FieldKind::ObjectRef;
        } else {
            static_assert(std::is_base_of_v<Component, Target>,
                          "a Ref field points at a SceneObject or a component");
            f.kind = FieldKind::ComponentRef;
            f.targetCpp = std::type_index(typeid(Target));
        }
        f.readRef = [](const void* ref) -> Object* { return static_cast<const M*>(ref)->get(); };
        f.writeRef = [](void* ref, Object* target) -> bool {
            if (!target) {
                static_cast<M*>(ref)->Reset();
                return true;
            }
            Target* typed = dynamic_cast<Target*>(target);
            if (!typed) return false;
            static_cast<M*>(ref)->Reset(typed);
            return true;
        };
    } else if constexpr (IsAssetRef<M>::value) {
        using Target = typename IsAssetRef<M>::Target;
        static_assert(std::is_same_v<Target, Material> || std::is_same_v<Target, Texture> ||
                          std::is_same_v<Target, AudioClip> || std::is_same_v<Target, Model> ||
                          std::is_same_v<Target, Mesh>,
                      "asset fields are materials, textures, audio clips, models or meshes");
        f.kind = std::is_same_v<Target, Material>    ? FieldKind::Material
                 : std::is_same_v<Target, Texture>   ? FieldKind::Texture
                 : std::is_same_v<Target, AudioClip> ? FieldKind::AudioClip
                 : std::is_same_v<Target, Model>     ? FieldKind::Model
                                                     : FieldKind::Mesh;
    } else if constexpr (std::is_enum_v<M>) {
        static_assert(NamedEnum<M>,
                      "an enum field needs `std::span<const engine::EnumEntry> EnumEntriesOf(E)` "
                      "declared beside the enum");
        f.kind = FieldKind::Enum;
        for (const EnumEntry& e : EnumEntriesOf(M{}))
            f.enumEntries.push_back(e);
        f.readEnum = [](const void* p) { return static_cast<int>(*static_cast<const M*>(p)); };
        f.writeEnum = [](void* p, int v) { *static_cast<M*>(p) = static_cast<M>(v); };
    } else if constexpr (IsArray<M>::value) {
        using E = typename IsArray<M>::Element;
        f.kind = FieldKind::Array;
        f.element = std::make_unique<FieldInfo>();
        DescribeValue<E>(*f.element);
        f.arraySize = [](const void* a) -> std::size_t {
            return static_cast<const M*>(a)->items().size();
        };
        f.arrayResize = [](void* a, std::size_t n) { static_cast<M*>(a)->items().resize(n); };
        f.arrayElement = [](void* a, std::size_t i) -> void* {
            return &static_cast<M*>(a)->items()[i];
        };
    } else {
        static_assert(
            std::is_class_v<M> && std::is_default_constructible_v<M>,
            "unsupported field type: use bool, int, float, std::string, Vec3, Quat, Color, "
            "LayerMask, Ref<...>, AssetRef<...>, Array<...>, a named enum or a registered record");
        f.kind = FieldKind::Record;
        f.targetCpp = std::type_index(typeid(M));
    }
}

template <class A>
struct ArgOf;
template <>
struct ArgOf<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool Get(const OpArg& a) { return a.b; }
};
template <>
struct ArgOf<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int Get(const OpArg& a) { return a.i; }
};
template <>
struct ArgOf<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float Get(const OpArg& a) { return a.f; }
};
template <>
struct ArgOf<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& Get(const OpArg& a) { return a.s; }
};
template <>
struct ArgOf<std::string_view> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string_view Get(const OpArg& a) { return a.s; }
};
template <>
struct ArgOf<SceneObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static SceneObject* Get(const OpArg& a) { return a.object.get(); }
};
template <>
struct ArgOf<SceneObject&> {
    static constexpr ArgKind kind = ArgKind::Object;
    static SceneObject& Get(const OpArg& a) { return *a.object; }
};

template <class A>
using ArgFor = ArgOf<std::conditional_t<std::is_reference_v<A> &&
                                            !std::is_same_v<std::remove_cvref_t<A>, SceneObject>,
                                        std::remove_cvref_t<A>, A>>;

}  // namespace detail

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the class or a base");
        FieldInfo f;
        f.name = std::move(name);
        f.at = [member](void* owner) -> void* {
            return &(static_cast<C*>(static_cast<T*>(owner))->*member);
        };
        detail::DescribeValue<M>(f);
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    template <class C>
    TypeBuilder& Op(std::string name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>, "the operation must belong to the class or a base");
        m_info.ops.push_back(
            {std::move(name),
             ArgKind::None,
             [fn](Component& c, const OpArg&) { (static_cast<C&>(static_cast<T&>(c)).*fn)(); },
             {}});
        return *this;
    }

    template <class C, class A>
    TypeBuilder& Op(std::string name, void (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>, "the operation must belong to the class or a base");
        using Arg = detail::ArgFor<A>;
        m_info.ops.push_back({std::move(name),
                              Arg::kind,
                              [fn](Component& c, const OpArg& a) {
                                  (static_cast<C&>(static_cast<T&>(c)).*fn)(Arg::Get(a));
                              },
                              {}});
        return *this;
    }

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B>: B must be a base class");
        m_info.baseCpp = std::type_index(typeid(B));
        return *this;
    }

    // Among components whose first frame is due together, lower orders start first.
    TypeBuilder& StartOrder(int order) {
        m_info.startOrder = order;
        return *this;
    }

    // What the type does, in one English line.
    TypeBuilder& Summary(std::string line) {
        m_info.summary = std::move(line);
        return *this;
    }
    // What places the component, when no shipped scene file does.
    TypeBuilder& PlacedBy(std::string what) {
        m_info.placedBy = std::move(what);
        return *this;
    }
    // Who calls the operation registered last, when no scene binds it.
    TypeBuilder& CalledBy(std::string who) {
        assert(!m_info.ops.empty() && "CalledBy: register the operation with Op first");
        m_info.ops.back().calledBy = std::move(who);
        return *this;
    }

  private:
    TypeInfo& m_info;
};

namespace detail {
template <class T>
concept HasDescribe = requires(TypeBuilder<T>& b) {
    T::Describe(b);
};
}  // namespace detail

template <class T>
class Registration {
  public:
    // `file` defaults to the registering source file (a builtin rather than std::source_location,
    // which clang 14 with libstdc++ does not provide).
    explicit Registration(const char* name, const char* file = __builtin_FILE()) {
        TypeInfo& info = TypeRegistry::Instance().Add(name, std::type_index(typeid(T)));
        info.file = file;
        if constexpr (std::is_base_of_v<Component, T>) {
            info.isComponent = true;
            info.hooks = HookMaskOf<T>();
            if constexpr (!std::is_same_v<T, Component>) {
                if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_same_v<T, Behaviour>)
                    info.baseCpp = std::type_index(typeid(Behaviour));
                else
                    info.baseCpp = std::type_index(typeid(Component));
            }
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                info.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        TypeBuilder<T> builder(info);
        if constexpr (detail::HasDescribe<T>) T::Describe(builder);
    }
};

}  // namespace engine
