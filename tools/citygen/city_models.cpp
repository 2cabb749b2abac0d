// Placing the art kit's models (data/models/, written by tools/artkit) in the city.

#include "tools/citygen/city.hpp"

namespace citygen {

// Puts a model from the kit into the scene as an object with a ModelRenderer, then ties named
// nodes of that model to other scene objects. BindNodes edits the ModelRenderer that PlaceModel
// added, so it has to come after it.
Obj PlaceModel(City& city, const std::string& id, const std::string& parent,
               const std::string& file, V3 at, double yaw,
               std::initializer_list<std::pair<std::string, std::string>> swaps) {
    Obj o = city.scene.Object(id, parent);
    o.Pos(at).Rot({0, yaw, 0});
    Json fields = {{"model", city.scene.Model(file)}};
    if (swaps.size()) {
        Json list = Json::array();
        for (const auto& [name, material] : swaps)
            list.push_back({{"name", name}, {"material", material}});
        fields["materialOverrides"] = list;
    }
    o.Add("ModelRenderer", fields);
    return o;
}

void BindNodes(Obj& placed, std::initializer_list<std::pair<std::string, std::string>> nodes) {
    // The list is null until the first binding, so a second call appends to it.
    Json& list = placed.Fields("ModelRenderer")["nodeObjects"];
    if (list.is_null()) list = Json::array();
    for (const auto& [node, id] : nodes)
        list.push_back({{"node", node}, {"object", "#" + id}});
}

}  // namespace citygen
