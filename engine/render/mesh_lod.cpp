#include "engine/render/mesh_lod.hpp"

#include <cstring>
#include <unordered_map>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/mesh_weld.hpp"

namespace engine {
namespace {

// A corner of the flat result: the welded corner and the face's normal.
struct FlatCorner {
    uint32_t corner;
    Vec3 normal;
    bool operator==(const FlatCorner&) const = default;
};

struct FlatCornerHash {
    std::size_t operator()(const FlatCorner& c) const {
        uint32_t bits[3];
        std::memcpy(bits, &c.normal, 12);
        return (c.corner * 2654435761u) ^ (bits[0] * 73856093u) ^ (bits[1] * 19349663u) ^
               (bits[2] * 83492791u);
    }
};

}  // namespace

void CoarserCopy(const MeshData& in, float maxError, MeshData& out) {
    out = in;
    if (in.indices.empty() || maxError <= 0) return;

    for (uint32_t i : in.indices)
        if (i >= in.vertices.size()) return;  // a broken mesh stays as it is
    // Corners of one colour at one place become one vertex, so faces of a colour join up.
    MeshData welded;
    WeldCorners(in, true, welded);
    const std::vector<Vertex>& corners = welded.vertices;
    // Borders (between colours, and the edges of open sheets) stay put.
    const std::vector<uint32_t> kept = SimplifiedIndices(welded, maxError, true);
    if (kept.empty()) return;
    const std::size_t count = kept.size();

    // Flat again: the corners of a face share its normal, and faces in one plane share corners.
    out.Clear();
    std::unordered_map<FlatCorner, uint32_t, FlatCornerHash> flat;
    flat.reserve(count);
    for (std::size_t t = 0; t + 2 < count; t += 3) {
        const uint32_t a = kept[t], b = kept[t + 1], c = kept[t + 2];
        const Vec3 pa = corners[a].position, pb = corners[b].position, pc = corners[c].position;
        Vec3 n = glm::cross(pb - pa, pc - pa);
        const float length = glm::length(n);
        if (!(length > 1e-12f)) continue;
        n /= length;
        if (glm::dot(n, corners[a].normal + corners[b].normal + corners[c].normal) < 0) n = -n;
        for (uint32_t k : {a, b, c}) {
            const auto [it, added] =
                flat.try_emplace(FlatCorner{k, n}, static_cast<uint32_t>(out.vertices.size()));
            if (added) {
                Vertex v = corners[k];
                v.normal = n;
                out.vertices.push_back(v);
            }
            out.indices.push_back(it->second);
        }
    }
    if (out.indices.empty()) out = in;
}

}  // namespace engine
