#include "engine/render/gl/mesh_cache.hpp"

namespace engine::gl {

const GpuMesh& MeshCache::Get(const Mesh& mesh, const std::shared_ptr<Mesh>* owner) {
    auto it = m_entries.find(&mesh);
    // The same address may be a new asset after the old one went: check the weak pointer.
    if (it != m_entries.end() && !it->second.permanent &&
        (!owner || it->second.asset.lock() != *owner)) {
        m_entries.erase(it);
        it = m_entries.end();
    }
    if (it == m_entries.end()) {
        Entry e;
        e.gpu = std::make_unique<GpuMesh>();
        e.permanent = owner == nullptr;
        if (owner) e.asset = *owner;
        e.gpu->Upload(mesh.data, false);
        e.revision = mesh.revision();
        it = m_entries.emplace(&mesh, std::move(e)).first;
    } else if (it->second.revision != mesh.revision()) {
        it->second.gpu->Upload(mesh.data, false);
        it->second.revision = mesh.revision();
    }
    return *it->second.gpu;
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
