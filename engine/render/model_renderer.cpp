/*
 * Builds a tree of scene objects from a model's nodes and gives them mesh renderers. Place walks
 * the nodes in file order, finds or creates an object for each, and records it in m_nodes under
 * the node's index. Parents come before their children in the file, so a node's parent is already
 * recorded when the node needs it. NodeObject and FindNode read that same table afterwards.
 */
#include "engine/render/model_renderer.hpp"

#include <algorithm>

#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {
namespace {

// The first object called `name` under `root` (depth first, children in order), `root` itself
// and the objects other nodes already landed on excluded.
SceneObject* FindUnder(const SceneObject& root, std::string_view name,
                       const std::vector<Ref<SceneObject>>& taken) {
    // A matching child wins over its own descendants, and a child that is already taken is still
    // searched below. Destroyed children are skipped along with everything under them.
    for (const auto& child : root.children()) {
        if (child->isDestroyed()) continue;
        if (child->name() == name &&
            std::find(taken.begin(), taken.end(), child.get()) == taken.end())
            return child.get();
        if (SceneObject* found = FindUnder(*child, name, taken)) return found;
    }
    return nullptr;
}

// Compares mesh pointers, not contents; this works because placements of one model share its
// meshes.
bool HasPart(const SceneObject& o, const Mesh* mesh) {
    std::vector<MeshRenderer*> renderers;
    o.GetComponents(renderers);
    for (const MeshRenderer* r : renderers)
        if (r->mesh.get() == mesh) return true;
    return false;
}

}  // namespace

void ModelRenderer::Awake() {
    Place();
}

void ModelRenderer::Place() {
    // The guard makes repeated calls harmless: Awake after an earlier Place of the same model does
    // nothing.
    if (!model || m_placed == model.get()) return;
    m_placed = model.get();
    World* world = gameObject().world();
    const ModelContent& content = model->content();
    // Empty entries stand for nodes not yet placed; they match no child when FindUnder checks the
    // list.
    m_nodes.assign(content.nodes.size(), {});
    if (!world) return;
    // Nodes that land on the scene's own objects (and whatever hangs below them) are the ones
    // the game moves or switches: they never join the static scenery.
    std::vector<bool> landed(content.nodes.size(), false);
    for (std::size_t i = 0; i < content.nodes.size(); ++i) {
        const ModelNode& node = content.nodes[i];
        const std::string name = node.name.empty() ? "Node " + std::to_string(i) : node.name;
        SceneObject* parent =
            node.parent < 0 ? &gameObject() : m_nodes[static_cast<std::size_t>(node.parent)].get();
        if (!parent) parent = &gameObject();
        SceneObject* target = nullptr;
        // The loop does not stop at a match, so the last binding with a live object wins if
        // several name the same node.
        for (const NodeBinding& b : nodeObjects)
            if (b.node == node.name && b.object.get()) target = b.object.get();
        // Only named nodes are searched for; a made-up name such as "Node 3" is used just to
        // create an object. Since objects in m_nodes are excluded, two nodes with the same name
        // land on two different objects.
        if (!target && !node.name.empty()) target = FindUnder(gameObject(), name, m_nodes);
        // The flag passes down from parent to child. If node 1 lands on a scene object and node 2
        // is its child, node 2 counts as landed even when its object is created here.
        landed[i] = target || (node.parent >= 0 && landed[static_cast<std::size_t>(node.parent)]);
        if (!target) {
            target = &world->CreateObject(name, parent);
            target->SetLayer(gameObject().layer());
            Transform& t = target->transform();
            // Only created objects take the file's transform; an object that was found keeps its
            // own.
            t.SetLocalPosition(node.position);
            t.SetLocalRotation(node.rotation);
            t.SetLocalScale(node.scale);
        }
        m_nodes[i] = Ref<SceneObject>(target);
        for (const ModelPart& part : node.parts) {
            // A copy of a placed object already carries the parts.
            if (HasPart(*target, part.mesh.get())) continue;
            MeshRenderer& r = target->AddComponent<MeshRenderer>();
            r.mesh = AssetRef<Mesh>(part.mesh);
            r.SetMaterial(MaterialFor(part.material));
            r.castShadows = castShadows && node.castShadows;
            r.receiveShadows = receiveShadows;
            r.isStatic = isStatic && !landed[i];
            // Takes the shorter of the two limits, where 0 means no limit: 50 with 0 gives 50, 50
            // with 30 gives 30, and 0 with 30 gives 30.
            r.drawDistance =
                drawDistance > 0 && (node.drawDistance <= 0 || drawDistance < node.drawDistance)
                    ? drawDistance
                    : node.drawDistance;
        }
    }
}

// Overrides are matched by the engine material's name, so a material unnamed in the file answers
// to the model's name followed by " material". The first match that has a material set wins.
const AssetRef<Material>& ModelRenderer::MaterialFor(int index) const {
    const AssetRef<Material>& own = model->MaterialAt(index);
    for (const MaterialOverride& o : materialOverrides)
        if (o.material && own && own->name() == o.name) return o.material;
    return own;
}

SceneObject* ModelRenderer::NodeObject(int index) const {
    // The range check also handles the -1 that FindNode passes on when no node has the name.
    if (index < 0 || index >= static_cast<int>(m_nodes.size())) return nullptr;
    return m_nodes[static_cast<std::size_t>(index)].get();
}

SceneObject* ModelRenderer::FindNode(std::string_view name) const {
    if (!model) return nullptr;
    return NodeObject(model->content().FindNode(name));
}

void NodeBinding::Describe(TypeBuilder<NodeBinding>& t) {
    t.Field("node", &NodeBinding::node).Field("object", &NodeBinding::object);
}

void MaterialOverride::Describe(TypeBuilder<MaterialOverride>& t) {
    t.Field("name", &MaterialOverride::name).Field("material", &MaterialOverride::material);
}

void ModelRenderer::Describe(TypeBuilder<ModelRenderer>& t) {
    t.Summary("Places a glTF model's nodes as child objects and draws them.");
    t.PlacedBy("a scene's models section, for each model it places");
    t.Field("model", &ModelRenderer::model)
        .Field("materialOverrides", &ModelRenderer::materialOverrides)
        .Field("nodeObjects", &ModelRenderer::nodeObjects)
        .Field("castShadows", &ModelRenderer::castShadows)
        .Field("receiveShadows", &ModelRenderer::receiveShadows)
        .Field("isStatic", &ModelRenderer::isStatic)
        .Field("drawDistance", &ModelRenderer::drawDistance);
}

namespace {
// These objects exist for their constructors, which run during static initialisation; nothing else
// here refers to them.
const engine::Registration<MaterialOverride> kMaterialOverride("MaterialOverride");
const engine::Registration<NodeBinding> kNodeBinding("NodeBinding");
const engine::Registration<ModelRenderer> kModelRenderer("ModelRenderer");
}  // namespace

}  // namespace engine
