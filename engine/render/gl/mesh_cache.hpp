#pragma once
// GPU copies of the engine's meshes (and the shadow passes' copies of positions alone):
// uploaded on first use, again when the mesh's revision changes, let go when the mesh asset is
// gone.

#include <memory>
#include <unordered_map>

#include "engine/render/gl/gpu_mesh.hpp"
#include "engine/render/mesh.hpp"

namespace engine::gl {

class MeshCache {
  public:
    // The GPU copy of `mesh`. `owner` holds it when it is a shared asset (so the copy goes when
    // the asset does); null for meshes that live as long as the program (the built-in shapes).
    const GpuMesh& Get(const Mesh& mesh, const std::shared_ptr<Mesh>* owner);
    // The copy the shadow passes draw: its triangles over one vertex for each distinct
    // position (engine/render/mesh_weld.hpp), a third of a flat-shaded mesh's vertices.
    const GpuMesh& GetDepthOnly(const Mesh& mesh, const std::shared_ptr<Mesh>* owner);
    // Lets go of copies whose meshes are gone; call now and then.
    void Sweep();
    // Lets go of every copy (memory is short); they are made again when next drawn.
    void Clear() { m_entries.clear(); }

  private:
    struct Entry {
        std::unique_ptr<GpuMesh> gpu;    // made on first use of each
        std::unique_ptr<GpuMesh> depth;  // welded
        std::weak_ptr<Mesh> asset;
        bool permanent = false;
        uint32_t gpuRevision = 0, depthRevision = 0;  // of the mesh each was made from
    };
    Entry& Find(const Mesh& mesh, const std::shared_ptr<Mesh>* owner);
    MeshData m_welded;  // reused for each welded copy
    std::unordered_map<const Mesh*, Entry> m_entries;
};

}  // namespace engine::gl
