/*
 * Chooses the mesh and material a renderer draws with, and keeps the renderer in its world's
 * RenderScene while it is enabled. material() swaps the shared material for a private copy on
 * demand, and m_ownCopy remembers that copy so that HasOwnMaterial can tell it from one set later.
 * Describe exposes the public settings, not the copy.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/registration.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/render/shapes.hpp"

namespace engine {
namespace {
constexpr EnumEntry kShapeNames[] = {
    {"box", static_cast<int>(MeshShape::Box)},
    {"cylinder", static_cast<int>(MeshShape::Cylinder)},
    {"plane", static_cast<int>(MeshShape::Plane)},
    {"sphere", static_cast<int>(MeshShape::Sphere)},
};
}  // namespace

std::span<const EnumEntry> EnumEntriesOf(MeshShape) {
    return kShapeNames;
}

const Mesh& MeshRenderer::DrawnMesh() const {
    return mesh ? *mesh.get() : BuiltInShape(shape);
}

AssetRef<Material> MeshRenderer::material() {
    if (HasOwnMaterial()) return sharedMaterial;
    std::shared_ptr<Material> copy =
        sharedMaterial ? sharedMaterial.get()->Clone() : std::make_shared<Material>();
    // Cloning "Road" names the copy "Road (Instance)"; with no material to clone the name is
    // "Default (Instance)".
    copy->SetName((sharedMaterial ? sharedMaterial.get()->name() : std::string("Default")) +
                  " (Instance)");
    m_ownCopy = copy;
    sharedMaterial = AssetRef<Material>(copy);
    return sharedMaterial;
}

bool MeshRenderer::HasOwnMaterial() const {
    // Setting another material leaves m_ownCopy in place but makes the pointers differ, so the
    // next material() call clones the new one.
    return m_ownCopy && sharedMaterial.get() == m_ownCopy.get();
}

void MeshRenderer::OnEnable() {
    // An object with no world has no scene to join.
    if (World* w = gameObject().world()) RenderScene::Of(*w).Add(*this);
}

void MeshRenderer::OnDisable() {
    if (World* w = gameObject().world()) RenderScene::Of(*w).Remove(*this);
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Summary("Draws a built-in shape (box, cylinder, plane, sphere) with a material.");
    t.Field("shape", &MeshRenderer::shape)
        .Field("mesh", &MeshRenderer::mesh)
        .Field("sharedMaterial", &MeshRenderer::sharedMaterial)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows)
        .Field("isStatic", &MeshRenderer::isStatic)
        .Field("drawDistance", &MeshRenderer::drawDistance);
}

namespace {
const engine::Registration<MeshRenderer> kMeshRenderer("MeshRenderer");
}

}  // namespace engine
