#include "engine/render/mesh_weld.hpp"

#include <meshoptimizer.h>

#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct PositionHash {
    std::size_t operator()(const Vec3& p) const {
        uint32_t bits[3];
        std::memcpy(bits, &p, sizeof bits);
        return (static_cast<std::size_t>(bits[0]) * 73856093u) ^
               (static_cast<std::size_t>(bits[1]) * 19349663u) ^
               (static_cast<std::size_t>(bits[2]) * 83492791u);
    }
};

}  // namespace

void WeldPositions(const MeshData& in, MeshData& out) {
    out.Clear();
    std::unordered_map<Vec3, uint32_t, PositionHash> index;
    index.reserve(in.vertices.size());
    std::vector<uint32_t> remap(in.vertices.size());
    for (std::size_t i = 0; i < in.vertices.size(); ++i) {
        const Vec3 p = in.vertices[i].position;
        const auto [it, added] = index.try_emplace(p, static_cast<uint32_t>(out.vertices.size()));
        if (added) {
            Vertex v;
            v.position = p;
            out.vertices.push_back(v);
        }
        remap[i] = it->second;
    }
    out.indices.reserve(in.indices.size());
    for (uint32_t i : in.indices)
        out.indices.push_back(i < remap.size() ? remap[i] : 0);
}

void SimplifyForDepth(MeshData& mesh, float maxError) {
    if (mesh.indices.empty() || mesh.vertices.empty() || maxError <= 0) return;
    const float* positions = &mesh.vertices[0].position.x;
    // The simplifier measures its error against the mesh's size.
    const float size = meshopt_simplifyScale(positions, mesh.vertices.size(), sizeof(Vertex));
    if (!(size > 0)) return;
    std::vector<uint32_t> kept(mesh.indices.size());
    const std::size_t count =
        meshopt_simplify(kept.data(), mesh.indices.data(), mesh.indices.size(), positions,
                         mesh.vertices.size(), sizeof(Vertex), 0, maxError / size);
    if (count == 0 || count >= mesh.indices.size()) return;
    kept.resize(count);
    mesh.indices.swap(kept);
}

}  // namespace engine
