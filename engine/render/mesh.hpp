#pragma once
// Triangles in the renderer's one vertex layout (position, normal, uv, colour), and the Mesh
// asset that renderers share: a model's parts, the static batches, the built-in shapes.

#include <cstdint>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math.hpp"

namespace engine {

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
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

// An axis-aligned box; empty until a point is added.
struct Bounds {
    Vec3 min{math::kLargestFloat};
    Vec3 max{-math::kLargestFloat};

    bool empty() const { return min.x > max.x; }
    void Add(Vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const Bounds& b) {
        if (!b.empty()) {
            Add(b.min);
            Add(b.max);
        }
    }
    Vec3 centre() const { return empty() ? Vec3{0} : (min + max) * 0.5f; }
    Vec3 extents() const { return empty() ? Vec3{0} : (max - min) * 0.5f; }
    float radius() const { return glm::length(extents()); }
    // The box around this one carried through `m` (an affine transform).
    Bounds Transformed(const Mat4& m) const;
};

class Mesh : public Asset {
  public:
    Mesh() = default;
    explicit Mesh(MeshData d) : data(std::move(d)) { RecalculateBounds(); }

    MeshData data;
    const Bounds& bounds() const { return m_bounds; }
    // After changing `data`: the bounds follow it, and the GPU copy is made again.
    void RecalculateBounds();
    void MarkChanged() {
        RecalculateBounds();
        ++m_revision;
    }
    uint32_t revision() const { return m_revision; }

    // Static batches bake the light into their vertices: the colour holds the lit display colour
    // (and in alpha the shadowed one's blue), the uv the shadowed one's red and green.
    bool bakedLight = false;

  private:
    Bounds m_bounds;
    uint32_t m_revision = 0;
};

}  // namespace engine
