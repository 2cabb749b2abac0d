#include "engine/render/gl/mesh_cache.hpp"

#include "engine/render/mesh_weld.hpp"

namespace engine::gl {
namespace {

// How far the shadow passes' copy of a surface may stray, in world units: half a texel of the
// near cascade at the default quality (8 cm there), so no shadow edge moves by a texel.
constexpr float kDepthMeshError = 0.04f;

}  // namespace

MeshCache::Entry& MeshCache::Find(const Mesh& mesh, const std::shared_ptr<Mesh>* owner) {
    auto it = m_entries.find(&mesh);
    // The same address may be a new asset after the old one went: check the weak pointer.
    if (it != m_entries.end() && !it->second.permanent &&
        (!owner || it->second.asset.lock() != *owner)) {
        m_entries.erase(it);
        it = m_entries.end();
    }
    if (it == m_entries.end()) {
        Entry e;
        e.permanent = owner == nullptr;
        if (owner) e.asset = *owner;
        it = m_entries.emplace(&mesh, std::move(e)).first;
    }
    return it->second;
}

const GpuMesh& MeshCache::Get(const Mesh& mesh, const std::shared_ptr<Mesh>* owner) {
    Entry& e = Find(mesh, owner);
    if (!e.gpu || e.gpuRevision != mesh.revision()) {
        if (!e.gpu) e.gpu = std::make_unique<GpuMesh>();
        e.gpu->Upload(mesh.data, false);
        e.gpuRevision = mesh.revision();
    }
    return *e.gpu;
}

const GpuMesh& MeshCache::GetDepthOnly(const Mesh& mesh, const std::shared_ptr<Mesh>* owner) {
    Entry& e = Find(mesh, owner);
    if (!e.depth || e.depthRevision != mesh.revision()) {
        if (!e.depth) e.depth = std::make_unique<GpuMesh>();
        WeldPositions(mesh.data, m_welded);
        SimplifyForDepth(m_welded, kDepthMeshError);
        e.depth->Upload(m_welded, false);
        e.depthRevision = mesh.revision();
    }
    return *e.depth;
}

void MeshCache::Sweep() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->second.permanent && it->second.asset.expired())
            it = m_entries.erase(it);
        else
            ++it;
    }
}

}  // namespace engine::gl
