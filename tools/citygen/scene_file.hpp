#pragma once
// A scene file being written: objects and templates with their components, and the named
// textures, materials and sound clips their fields use. Ids are checked to be unique as they are
// made; the text comes out with one object per line, so a regenerated city diffs line by line.

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace citygen {

using Json = nlohmann::ordered_json;

struct V3 {
    double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator*(V3 a, double k) {
    return {a.x * k, a.y * k, a.z * k};
}

// `v` turned back by `yawDegrees` about Y: the local position, in a frame turned by that yaw,
// of the offset `v`.
V3 Unturn(V3 v, double yawDegrees);

// Numbers rounded to millimetres, so the file holds short, stable values.
double Round(double v);
Json Vec(V3 v);
Json Vec(double x, double y, double z);
Json Colour(double r, double g, double b, double a = 1.0);
Json Vec2(double x, double y);

// A listener of a button, slider or text field: `op` of the component `target` ("#id/Type").
Json Call(const std::string& target, const std::string& op);
Json Call(const std::string& target, const std::string& op, Json arg);

class Scene;

// One object of the scene (or of its templates), changed through chained setters.
class Obj {
  public:
    Obj(Scene& scene, Json& node) : m_scene(&scene), m_node(&node) {}

    const std::string& id() const { return m_node->at("id").get_ref<const std::string&>(); }
    // "#id", and "#id/Type" for one of its components.
    std::string ref() const { return "#" + id(); }
    std::string ref(const std::string& type) const { return "#" + id() + "/" + type; }

    Obj& Name(const std::string& name);
    Obj& Tag(const std::string& tag);
    Obj& Layer(int layer);
    Obj& Active(bool active);
    Obj& Parent(const std::string& parentId);
    Obj& Pos(V3 p);
    Obj& Rot(V3 eulerDegrees);
    Obj& Scale(V3 s);
    // Adds a component; `fields` is a JSON object of field values (may be empty).
    Obj& Add(const std::string& type, Json fields = Json::object());
    // The fields of the last component of that type added, to fill in later.
    Json& Fields(const std::string& type);

  private:
    Json& Transform();
    Scene* m_scene;
    Json* m_node;
};

class Scene {
  public:
    explicit Scene(std::string comment) : m_comment(std::move(comment)) {}

    // A new object (or template) with a unique id; `parent` may be empty for a root.
    Obj Object(const std::string& id, const std::string& parent = "");
    Obj Template(const std::string& id, const std::string& parent = "");
    Obj Get(const std::string& id);
    bool Has(const std::string& id) const { return m_ids.count(id) != 0; }

    // Named assets; adding the same name again keeps the first definition.
    std::string Texture(const std::string& name, Json fields);
    std::string Material(const std::string& name, Json fields);
    std::string Clip(const std::string& name, Json fields);
    // The model entry of data/models/<file>.glb, named as the file.
    std::string Model(const std::string& file);

    // Every object of the scene (templates left out), in file order.
    template <class F>
    void ForEachObject(F&& visit) {
        for (Json& o : m_objects)
            visit(o);
    }
    template <class F>
    void ForEachTemplate(F&& visit) {
        for (Json& o : m_templates)
            visit(o);
    }
    // Every component's fields of every object and template, in file order.
    template <class F>
    void ForEachComponent(F&& visit) const {
        for (const auto* list : {&m_objects, &m_templates})
            for (const Json& o : *list)
                if (auto c = o.find("components"); c != o.end())
                    for (const Json& component : *c)
                        visit(component);
    }

    int objectCount() const { return static_cast<int>(m_objects.size()); }
    // The whole file: sections in a fixed order, one object per line.
    std::string Text() const;

  private:
    Obj Make(std::deque<Json>& list, const std::string& id, const std::string& parent);

    std::string m_comment;
    std::deque<Json> m_objects, m_templates;
    std::map<std::string, Json*> m_byId;
    std::set<std::string> m_ids;
    Json m_textures = Json::object(), m_materials = Json::object(), m_clips = Json::object(),
         m_models = Json::object();
};

}  // namespace citygen
