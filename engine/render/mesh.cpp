#include "engine/render/mesh.hpp"

namespace engine {

Bounds Bounds::Transformed(const Mat4& m) const {
    if (empty()) return *this;
    // Arvo's method: the new box from the matrix's rows and the old box's extents.
    const Vec3 c = Vec3(m * Vec4(centre(), 1.0f));
    const Vec3 e = extents();
    Vec3 half{0};
    for (int row = 0; row < 3; ++row)
        half[row] =
            std::abs(m[0][row]) * e.x + std::abs(m[1][row]) * e.y + std::abs(m[2][row]) * e.z;
    Bounds out;
    out.min = c - half;
    out.max = c + half;
    return out;
}

void Mesh::RecalculateBounds() {
    m_bounds = Bounds{};
    for (const Vertex& v : data.vertices)
        m_bounds.Add(v.position);
}

}  // namespace engine
