#pragma once
// Draws a mesh (a part of a model) or one of the built-in shapes with a material. The material
// is shared with every renderer that was given the same one, until material() hands this
// renderer a copy of its own.

#include <memory>
#include <span>

#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

// Unit shapes centred on the object: a 1x1x1 box, a cylinder of diameter 1 and height 2 along
// Y, a 10x10 plane facing up, a sphere of diameter 1.
enum class MeshShape { Box, Cylinder, Plane, Sphere };
std::span<const EnumEntry> EnumEntriesOf(MeshShape);

class MeshRenderer : public Behaviour {
  public:
    MeshShape shape = MeshShape::Box;
    AssetRef<Mesh> mesh;  // drawn instead of the shape when set (a model's part)
    AssetRef<Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;
    // Static scenery: never moves and keeps its material, so the renderer merges it with the
    // other static renderers of its block and material into one draw. Moving it, or changing
    // its material or colour after the first frame it is drawn, does not show.
    bool isStatic = false;
    // Drawn only while the camera is nearer than this (metres; 0: at any distance): fine detail
    // that far away would be a few pixels.
    float drawDistance = 0;

    // The triangles drawn: the mesh's, or the shape's.
    const Mesh& DrawnMesh() const;

    // This renderer's own material: on the first call a copy of the shared one (a new
    // "Standard" material when there is none) becomes the renderer's material; later calls
    // return the same copy until another material is set.
    AssetRef<Material> material();
    // Makes `m` the renderer's material (shared with whoever else holds it).
    void SetMaterial(AssetRef<Material> m) { sharedMaterial = std::move(m); }
    // True while the renderer draws with a copy made by material().
    bool HasOwnMaterial() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<MeshRenderer>& t);

  private:
    std::shared_ptr<Material> m_ownCopy;
};

}  // namespace engine
