#pragma once
// Places a model file in the scene: each node of the file becomes an object under this one,
// named as in the file and carrying a MeshRenderer for each part of the node's mesh, so wheels,
// doors and lamps are objects that can be found by name, moved and switched off.
//
// A node bound to an object (nodeObjects), or else whose name matches an object already under
// this one (at any depth), lands on that object, which keeps its name, its place in the
// hierarchy and its own transform: a wheel pivot the scene file made, so that the game can
// reach it. The node's children follow it there. The other nodes are made where the file puts
// them, on this object's layer.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/array.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/model.hpp"

namespace engine {

class SceneObject;

// One of the model file's materials, by name, drawn with a material of the scene instead (a
// paint, a facade colour, the sea's water).
struct MaterialOverride {
    std::string name;
    AssetRef<Material> material;

    static void Describe(TypeBuilder<MaterialOverride>& t);
};

// A node of the model file, by name, placed on a given object of the scene instead of a new one
// (which keeps its own name, place in the hierarchy and transform).
struct NodeBinding {
    std::string node;
    Ref<SceneObject> object;

    static void Describe(TypeBuilder<NodeBinding>& t);
};

class ModelRenderer : public Behaviour {
  public:
    AssetRef<Model> model;
    Array<MaterialOverride> materialOverrides;
    Array<NodeBinding> nodeObjects;
    bool castShadows = true;
    bool receiveShadows = true;
    // Passed to the parts' renderers (see MeshRenderer::isStatic), but for the nodes that land
    // on objects of the scene and those below them: the game moves or switches those.
    bool isStatic = false;
    // Beyond this many metres (0: any) no part of the model is drawn: a car on show inside a
    // building is seen only from near by. Nodes drawn only nearer keep their own distance.
    float drawDistance = 0;

    // Places the model, once per model given. A scene load places every model of the scene
    // before anything runs; a component added in code places on Awake, or when this is called
    // after setting `model`. An empty model places nothing.
    void Place();
    // The object node `index` of the file landed on; null for an index the model lacks.
    SceneObject* NodeObject(int index) const;
    // The object of the first node called `name`; null when there is none.
    SceneObject* FindNode(std::string_view name) const;

    void Awake() override;

    static void Describe(TypeBuilder<ModelRenderer>& t);

  private:
    const AssetRef<Material>& MaterialFor(int index) const;

    std::vector<Ref<SceneObject>> m_nodes;  // by the file's node index
    const Model* m_placed = nullptr;
};

}  // namespace engine
