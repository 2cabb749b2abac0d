#include "engine/render/mesh_weld.hpp"

#include <meshoptimizer.h>

#include <cstring>
#include <unordered_map>
#include <vector>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// A corner's place, and its colour when welding by colour too.
struct Place {
    Vec3 position;
    Vec4 color;
    bool operator==(const Place&) const = default;
};

struct PlaceHash {
    std::size_t operator()(const Place& p) const {
        uint32_t bits[7];
        std::memcpy(bits, &p.position, 12);
        std::memcpy(bits + 3, &p.color, 16);
        std::size_t h = 0;
        for (uint32_t b : bits)
            h = h * 1000003u ^ b;
        return h;
    }
};

}  // namespace

void WeldCorners(const MeshData& in, bool byColour, MeshData& out) {
    out.Clear();
    // The first vertex made at each place, then those made there for faces turned the other way.
    std::unordered_map<Place, uint32_t, PlaceHash> index;
    index.reserve(in.vertices.size());
    std::vector<uint32_t> nextAtPlace;  // the next vertex made at the same place, or kNone
    constexpr uint32_t kNone = ~0u;
    std::vector<uint32_t> remap(in.vertices.size());
    for (std::size_t i = 0; i < in.vertices.size(); ++i) {
        const Vertex& v = in.vertices[i];
        const auto made = static_cast<uint32_t>(out.vertices.size());
        const auto [it, added] =
            index.try_emplace(Place{v.position, byColour ? v.color : Vec4(0)}, made);
        uint32_t at = it->second;
        if (!added) {
            // The two sides of a sheet keep vertices of their own: welded, its edges would not
            // be edges any more, and a simplifier could fold it away.
            uint32_t last = at;
            while (at != kNone && glm::dot(out.vertices[at].normal, v.normal) < -0.5f) {
                last = at;
                at = nextAtPlace[at];
            }
            if (at == kNone) {
                nextAtPlace[last] = made;
                at = made;
            }
        }
        if (at == made) {
            out.vertices.push_back(v);
            nextAtPlace.push_back(kNone);
        }
        remap[i] = at;
    }
    out.indices.reserve(in.indices.size());
    for (uint32_t i : in.indices)
        out.indices.push_back(i < remap.size() ? remap[i] : 0);
}

void WeldPositions(const MeshData& in, MeshData& out) {
    WeldCorners(in, false, out);
}

std::vector<uint32_t> SimplifiedIndices(const MeshData& mesh, float maxError, bool lockBorders) {
    if (mesh.indices.empty() || mesh.vertices.empty() || maxError <= 0) return {};
    const float* positions = &mesh.vertices[0].position.x;
    // The simplifier measures its error against the mesh's size.
    const float size = meshopt_simplifyScale(positions, mesh.vertices.size(), sizeof(Vertex));
    if (!(size > 0)) return {};
    std::vector<uint32_t> kept(mesh.indices.size());
    const std::size_t count =
        meshopt_simplify(kept.data(), mesh.indices.data(), mesh.indices.size(), positions,
                         mesh.vertices.size(), sizeof(Vertex), 0, maxError / size,
                         lockBorders ? unsigned{meshopt_SimplifyLockBorder} : 0u);
    if (count == 0 || count >= mesh.indices.size()) return {};
    kept.resize(count);
    return kept;
}

void SimplifyForDepth(MeshData& mesh, float maxError) {
    std::vector<uint32_t> kept = SimplifiedIndices(mesh, maxError, false);
    if (!kept.empty()) mesh.indices.swap(kept);
}

}  // namespace engine
