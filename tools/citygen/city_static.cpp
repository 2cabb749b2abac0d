// Marking the scenery static: renderers that nothing moves, switches or refers to are merged by
// the renderer into one draw per block and look. An object counts as scenery when it and every
// object above it are switched on, carry nothing but renderers and colliders, and no field of
// any component (nor any button) names them. The objects they hold may be named: a traffic
// light's post is scenery while the lamps the game switches on it are not (a model's nodes
// that land on named objects never join the static scenery).

#include <map>
#include <set>
#include <string>

#include "tools/citygen/city.hpp"

namespace citygen {
namespace {

// The ids that "#id" and "#id/Type" strings anywhere in `j` name.
void CollectReferences(const Json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.size() > 1 && s[0] == '#') out.insert(s.substr(1, s.find('/') - 1));
    } else if (j.is_array() || j.is_object()) {
        for (const Json& item : j)
            CollectReferences(item, out);
    }
}

bool OnlyDrawsAndCollides(const Json& object) {
    // The traffic lights switch their lamps, never the object they sit on.
    static const std::set<std::string> kScenery = {"MeshRenderer",    "ModelRenderer",
                                                   "BoxCollider",     "SphereCollider",
                                                   "CapsuleCollider", "TrafficLights"};
    if (auto c = object.find("components"); c != object.end())
        for (const Json& component : *c)
            if (!kScenery.count(component.at("type").get<std::string>())) return false;
    return true;
}

}  // namespace

void MarkStaticScenery(Scene& scene) {
    std::set<std::string> referenced;
    scene.ForEachComponent([&](const Json& component) {
        if (auto f = component.find("fields"); f != component.end())
            CollectReferences(*f, referenced);
    });
    std::map<std::string, Json*> byId;
    scene.ForEachObject([&](Json& o) { byId[o.at("id").get<std::string>()] = &o; });
    std::map<std::string, bool> scenery;
    auto isScenery = [&](auto& self, const std::string& id) -> bool {
        if (auto it = scenery.find(id); it != scenery.end()) return it->second;
        const Json& o = *byId.at(id);
        bool ok = o.value("active", true) && OnlyDrawsAndCollides(o) && !referenced.count(id);
        if (ok)
            if (auto p = o.find("parent"); p != o.end())
                ok = self(self, p->get<std::string>().substr(1));
        scenery[id] = ok;
        return ok;
    };
    scene.ForEachObject([&](Json& o) {
        if (!isScenery(isScenery, o.at("id").get<std::string>())) return;
        auto list = o.find("components");
        if (list == o.end()) return;
        for (Json& component : *list)
            if (component["type"] == "MeshRenderer" || component["type"] == "ModelRenderer")
                component["fields"]["isStatic"] = true;
    });
}

}  // namespace citygen

namespace citygen {

void SkyForCameras(Scene& scene) {
    auto dress = [](Json& object) {
        auto list = object.find("components");
        if (list == object.end()) return;
        for (Json& component : *list) {
            if (component["type"] != "Camera") continue;
            Json& fields = component["fields"];
            if (fields.value("orthographic", false)) continue;
            // A deep blue overhead over the horizon's warm haze.
            fields["drawSky"] = true;
            fields["clearColor"] = Colour(0.36, 0.6, 0.9);
        }
    };
    scene.ForEachObject(dress);
    scene.ForEachTemplate(dress);
}

}  // namespace citygen
