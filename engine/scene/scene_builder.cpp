// Turns a checked plan into objects of the world: made switched off, fields and references set,
// then the scene's roots switched on, so Awake and OnEnable see a complete scene.

#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/model.hpp"
#include "engine/render/model_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/project_files.hpp"
#include "engine/scene/scene_plan.hpp"

namespace engine::scene_detail {
namespace {

// What has been made so far, in the plan's own numbering: `objects[i]` comes from the plan's
// object i and `components[i][k]` from its component k. The asset lists keep the plan's order too,
// because field values and references name their targets by these positions.
struct Built {
    std::vector<SceneObject*> objects;
    std::vector<std::vector<Component*>> components;
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<AudioClip>> clips;
    std::vector<std::shared_ptr<Model>> models;
};

// A model entry's file: its path's first folder found as a project folder ("data"), the rest
// inside it.
std::shared_ptr<Model> MakeModel(const PlanModel& entry) {
    auto model = std::make_shared<Model>();
    model->SetName(entry.name);
    model->path = entry.path;
    // "data/cars/taxi.obj" splits into the project folder "data" and the rest "cars/taxi.obj". A
    // path without a slash names no folder and ends in the error below.
    const std::size_t slash = entry.path.find('/');
    const auto folder =
        slash == std::string::npos ? std::nullopt : FindProjectFolder(entry.path.substr(0, slash));
    if (!folder) {
        Log::Error("model '" + entry.name + "' (" + entry.path +
                   ") cannot be read (its folder is not in the project); it draws nothing");
        // A model is returned even on failure, so the entries after it keep their positions in the
        // list.
        return model;
    }
    model->Load(*folder / entry.path.substr(slash + 1));
    return model;
}

// An index that is negative or past the end gives an empty reference, which is how a field or
// material without an asset is expressed.
template <class T>
AssetRef<T> AssetAt(const std::vector<std::shared_ptr<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? AssetRef<T>(list[index])
                                                               : AssetRef<T>();
}

// The object and its components must already have been made. A negative object index means no
// target and gives null. The two special component values are tested before `component` is used as
// an index, since they do not stand for a place in the list.
Object* Resolve(const PlanRef& ref, const Built& built) {
    if (ref.object < 0) return nullptr;
    SceneObject* o = built.objects[static_cast<std::size_t>(ref.object)];
    if (ref.component == kObjectItself) return o;
    if (ref.component == kTransform) return &o->transform();
    return built
        .components[static_cast<std::size_t>(ref.object)][static_cast<std::size_t>(ref.component)];
}

// Stores one planned value at `at`, which must point to a live variable of exactly the type that
// `f.kind` stands for: the casts are unchecked. Arrays and records call this again for their
// parts, so they may be nested to any depth the plan holds.
void Write(const FieldInfo& f, void* at, const PlanValue& v, const Built& built) {
    switch (f.kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(at) = v.b;
            break;
        case FieldKind::Int:
            *static_cast<int*>(at) = v.i;
            break;
        case FieldKind::Float:
            *static_cast<float*>(at) = v.f;
            break;
        case FieldKind::String:
            *static_cast<std::string*>(at) = v.s;
            break;
        case FieldKind::Vec3:
            *static_cast<Vec3*>(at) = v.v;
            break;
        case FieldKind::Quat:
            *static_cast<Quat*>(at) = math::FromEuler(v.v);
            break;
        case FieldKind::Color:
            *static_cast<Color*>(at) = v.color;
            break;
        case FieldKind::LayerMask:
            static_cast<LayerMask*>(at)->value = v.mask;
            break;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            // The target's class is only checked here, when the field's own writer tries to take
            // it. A refusal is logged and the build goes on with the other fields.
            if (!f.writeRef(at, Resolve(v.ref, built)))
                Log::Error("scene: a reference in field '" + f.name +
                           "' points at a component of another class than its registered type "
                           "says; it stays empty (check the class's Base<> in its Describe)");
            break;
        case FieldKind::Material:
            *static_cast<AssetRef<Material>*>(at) = AssetAt(built.materials, v.i);
            break;
        case FieldKind::Texture:
            *static_cast<AssetRef<Texture>*>(at) = AssetAt(built.textures, v.i);
            break;
        case FieldKind::AudioClip:
            *static_cast<AssetRef<AudioClip>*>(at) = AssetAt(built.clips, v.i);
            break;
        case FieldKind::Model:
            *static_cast<AssetRef<Model>*>(at) = AssetAt(built.models, v.i);
            break;
        case FieldKind::Mesh:
            *static_cast<AssetRef<Mesh>*>(at) = AssetRef<Mesh>();
            break;
        case FieldKind::Enum:
            f.writeEnum(at, v.i);
            break;
        case FieldKind::Array:
            // The resize comes before any element's address is taken, because growing an array may
            // move its elements. With three items the array is set to three, then elements 0, 1
            // and 2 are written in turn.
            f.arrayResize(at, v.items.size());
            for (std::size_t i = 0; i < v.items.size(); ++i)
                Write(*f.element, f.arrayElement(at, i), v.items[i], built);
            break;
        case FieldKind::Record:
            // Only the fields listed in the plan are written; the record's other fields keep the
            // values they had.
            for (const auto& [field, value] : v.fields)
                Write(*field, field->at(at), value, built);
            break;
    }
}

}  // namespace

// Works in passes whose order matters: assets, objects with their components, field values,
// models, active flags below the roots and last the roots themselves. It trusts the indices in the
// plan and does not check them, so the plan must have passed the reader first.
void BuildScenePlan(World& world, const ScenePlan& plan) {
    Built built;
    for (const Texture& t : plan.textures)
        built.textures.push_back(std::make_shared<Texture>(t));
    for (const PlanMaterial& m : plan.materials) {
        auto made = std::make_shared<Material>(m.material);
        // Textures are made before materials so that this lookup finds them.
        made->mainTexture = AssetAt(built.textures, m.texture);
        built.materials.push_back(std::move(made));
    }
    for (const AudioClip& c : plan.clips)
        built.clips.push_back(std::make_shared<AudioClip>(c));
    for (const PlanModel& m : plan.models)
        built.models.push_back(MakeModel(m));

    const std::size_t n = plan.objects.size();
    built.objects.assign(n, nullptr);
    built.components.resize(n);
    // `buildOrder` has to put a parent before its children: the parent's pointer is read from
    // `built.objects`, which holds null until that object has been made. With a child placed
    // first, the child would be created as a root.
    for (int index : plan.buildOrder) {
        const PlanObject& p = plan.objects[static_cast<std::size_t>(index)];
        SceneObject* parent =
            p.parent >= 0 ? built.objects[static_cast<std::size_t>(p.parent)] : nullptr;
        SceneObject& o = p.isTemplate ? world.CreateTemplate(p.name, parent)
                                      : world.CreateObject(p.name, parent);
        if (!parent && !p.isTemplate) o.SetActive(false);  // switched on once complete
        o.SetTag(p.tag);
        o.SetLayer(p.layer);
        o.transform().SetLocalPosition(p.position);
        o.transform().SetLocalRotation(math::FromEuler(p.euler));
        o.transform().SetLocalScale(p.scale);
        // Components are added in the plan's order, which keeps k the same in both lists for the
        // passes below.
        for (const PlanComponent& c : p.components)
            built.components[static_cast<std::size_t>(index)].push_back(
                &o.AddComponent(c.type->create(), c.type));
        built.objects[static_cast<std::size_t>(index)] = &o;
    }
    // Fields wait for a pass of their own because a reference may point to an object or component
    // that comes later in the build order.
    for (int index : plan.buildOrder) {
        const PlanObject& p = plan.objects[static_cast<std::size_t>(index)];
        for (std::size_t k = 0; k < p.components.size(); ++k) {
            Component* c = built.components[static_cast<std::size_t>(index)][k];
            for (const auto& [field, value] : p.components[k].fields)
                Write(*field, field->at(c), value, built);
        }
    }
    // Models are placed before anything runs, so their nodes are there for every hook, on
    // objects switched off too. Copies of templates place theirs when they are made.
    for (int index : plan.buildOrder) {
        if (plan.objects[static_cast<std::size_t>(index)].isTemplate) continue;
        for (Component* c : built.components[static_cast<std::size_t>(index)])
            if (auto* placer = dynamic_cast<ModelRenderer*>(c)) placer->Place();
    }
    // Own flags below the roots change no hooks while the roots are off; templates never run.
    for (int index : plan.buildOrder) {
        const PlanObject& p = plan.objects[static_cast<std::size_t>(index)];
        if (p.parent >= 0 || p.isTemplate)
            built.objects[static_cast<std::size_t>(index)]->SetActive(p.active);
    }
    // Roots come last, one after another. With two active roots, the first one's hooks run while
    // the second is still off, but its fields and children are already set. A root whose own flag
    // is false simply stays off.
    for (int index : plan.buildOrder) {
        const PlanObject& p = plan.objects[static_cast<std::size_t>(index)];
        if (p.parent < 0 && !p.isTemplate)
            built.objects[static_cast<std::size_t>(index)]->SetActive(p.active);
    }
}

}  // namespace engine::scene_detail
