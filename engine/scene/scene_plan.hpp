#pragma once
// What a checked scene file says, ready to build: its objects and templates with their
// components and field values, the order to make them in, and the file's textures, materials
// and audio clips. The reader makes it without touching the world; the builder turns it into
// objects. Nothing in it points into a world.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/math.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace engine {
class World;
}

namespace engine::scene_detail {

inline constexpr int kObjectItself = -1;  // a reference to the object, not a component
inline constexpr int kTransform = -2;     // a reference to the object's Transform

struct PlanRef {
    int object = -1;  // -1: no reference (null)
    int component = kObjectItself;
};

struct PlanField;

struct PlanValue {
    FieldKind kind = FieldKind::Bool;
    bool b = false;
    int i = 0;  // Int, Enum; for assets the index in the plan's list (-1: none)
    float f = 0;
    uint32_t mask = 0;
    std::string s;
    Vec3 v{0};  // Vec3, and Quat as Euler degrees
    Color color;
    PlanRef ref;
    std::vector<PlanValue> items;   // Array
    std::vector<PlanField> fields;  // Record
};

struct PlanField {
    const FieldInfo* field = nullptr;
    PlanValue value;
};

struct PlanComponent {
    const TypeInfo* type = nullptr;
    std::vector<PlanField> fields;
};

struct PlanObject {
    std::string id;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    bool isTemplate = false;
    int parent = -1;
    Vec3 position{0};
    Vec3 euler{0};
    Vec3 scale{1};
    std::vector<PlanComponent> components;
};

struct PlanMaterial {
    Material material;
    int texture = -1;
};

// A model entry: a glTF file inside the project.
struct PlanModel {
    std::string name;
    std::string path;
};

struct ScenePlan {
    std::vector<PlanObject> objects;  // the scene's objects, then the templates
    std::vector<int> buildOrder;      // parents before children, file order among siblings
    std::vector<Texture> textures;
    std::vector<PlanMaterial> materials;
    std::vector<AudioClip> clips;
    std::vector<PlanModel> models;

    int sceneObjectCount() const;
    int templateCount() const;  // template roots
    int componentCount() const;
};

// Reads and checks `text`. False with one line per fault added to `errors`, each
// "<label>: <JSON path>: <what is wrong>; expected <what would be right>".
bool ReadScenePlan(std::string_view text, std::string_view label, ScenePlan& plan,
                   std::vector<std::string>& errors);

// Makes the plan's objects in `world`: built switched off, every field and reference set, then
// the scene's roots switched on (Awake and OnEnable run then).
void BuildScenePlan(World& world, const ScenePlan& plan);

}  // namespace engine::scene_detail
