#pragma once
// The one vertex layout of the renderer: shapes and line ribbons alike, so one shader and one
// attribute setup draw both.

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine::gl {

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    Vec4 color{1};  // linear, multiplies the material's colour
};

// Triangles as a vertex list and an index list (three indices a triangle).
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

}  // namespace engine::gl
