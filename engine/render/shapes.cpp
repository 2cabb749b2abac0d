/*
 * Generates vertices, normals, texture coordinates and triangle indices for four primitive shapes.
 * BuildShape picks a builder through Build and then runs FaceOutward over the result, because the
 * builders do not agree on a winding. BuiltInShape wraps the same data in meshes that are all
 * created on the first call and live until the program ends. ShapeRadius holds constants worked
 * out from the builders' sizes, so a change of size in a builder needs a matching change there.
 */
#include "engine/render/shapes.hpp"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Adds the quad a b c d with texture corners (0,0) (1,0) (1,1) (0,1).
void Quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // Taken before the pushes, so it is the index of corner a; the two triangles then share the
    // diagonal from a to c.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {1, 0}});
    m.vertices.push_back({c, n, {1, 1}});
    m.vertices.push_back({d, n, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    // Each face: its normal and the two axes the texture runs along (u across, v up).
    struct Face {
        Vec3 n, u, v;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        // Moves half a unit out along the normal to the face's centre. For the first face that is
        // (0, 0, -0.5), and its corner c - u - v is (-0.5, -0.5, -0.5). Faces share no vertices,
        // so each keeps a flat normal: 24 vertices for the box.
        const Vec3 c = f.n * h, u = f.u * h, v = f.v * h;
        Quad(m, c - u - v, c + u - v, c + u + v, c - u + v, f.n);
    }
    return m;
}

MeshData Plane() {
    // A grid, so that per-vertex fog and shadow lookups stay smooth across a large ground.
    MeshData m;
    const int cells = 10;
    const float size = 10.0f;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            // Runs from 0 to 1 inclusive, which needs 11 vertices a side for 10 cells; u = 0 lands
            // at x = -5 and u = 1 at x = 5.
            const float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
            m.vertices.push_back({{(u - 0.5f) * size, 0, (v - 0.5f) * size}, {0, 1, 0}, {u, v}});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // The cell's corner with the lowest x and z. For x = 2, z = 1 it is 1 * 11 + 2 = 13,
            // and the quad uses 13, 24, 25 and 14.
            const auto i = static_cast<uint32_t>(z * (cells + 1) + x);
            const auto row = static_cast<uint32_t>(cells + 1);
            // Seen from above (+Y), a (x, z) quad turns from +X toward +Z: (b-a) x (c-a) is up.
            m.indices.insert(m.indices.end(), {i, i + row, i + row + 1, i, i + row + 1, i + 1});
        }
    return m;
}

MeshData Cylinder() {
    MeshData m;
    const int sides = 32;
    const float r = 0.5f, h = 1.0f;
    // One column more than there are sides: the last stands where the first does but has u = 1.
    // Sharing the first column instead would squeeze the whole texture backwards into the last
    // side.
    for (int s = 0; s <= sides; ++s) {
        const float a = 2 * kPi * s / sides;
        const Vec3 n{std::cos(a), 0, std::sin(a)};
        const float u = static_cast<float>(s) / sides;
        m.vertices.push_back({{n.x * r, -h, n.z * r}, n, {u, 0}});
        m.vertices.push_back({{n.x * r, h, n.z * r}, n, {u, 1}});
    }
    for (int s = 0; s < sides; ++s) {
        // Columns are stored bottom then top, so i and i + 1 are this column and i + 2 and i + 3
        // the next one.
        const auto i = static_cast<uint32_t>(2 * s);
        m.indices.insert(m.indices.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
    }
    // The caps get vertices of their own, since their normals point along Y while the wall's at
    // the same places point sideways.
    for (const float y : {-h, h}) {
        const Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        const auto centre = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int s = 0; s <= sides; ++s) {
            const float a = 2 * kPi * s / sides;
            const float c = std::cos(a), sn = std::sin(a);
            m.vertices.push_back({{c * r, y, sn * r}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * sn}});
        }
        for (int s = 0; s < sides; ++s) {
            // The rim follows its centre directly and also repeats its first vertex, so b exists
            // for the last side too.
            const uint32_t a = centre + 1 + static_cast<uint32_t>(s), b = a + 1;
            if (y > 0)
                m.indices.insert(m.indices.end(), {centre, b, a});
            else
                m.indices.insert(m.indices.end(), {centre, a, b});
        }
    }
    return m;
}

MeshData Sphere() {
    MeshData m;
    const int rings = 16, segments = 32;
    const float r = 0.5f;
    for (int y = 0; y <= rings; ++y) {
        const float v = static_cast<float>(y) / rings;
        const float polar = kPi * v;  // 0 at the top
        for (int x = 0; x <= segments; ++x) {
            const float u = static_cast<float>(x) / segments;
            const float az = 2 * kPi * u;
            // Already of unit length, so it serves as the normal and, times the radius, as the
            // position.
            const Vec3 n{std::sin(polar) * std::cos(az), std::cos(polar),
                         std::sin(polar) * std::sin(az)};
            m.vertices.push_back({n * r, n, {u, 1 - v}});
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (int y = 0; y < rings; ++y)
        for (int x = 0; x < segments; ++x) {
            const auto i = static_cast<uint32_t>(y) * row + static_cast<uint32_t>(x);
            // The first and last rows each collapse into a pole, where one triangle of every quad
            // would have no area. Leaving those out gives 32 * (16 * 2 - 2) = 960 triangles.
            if (y != 0) m.indices.insert(m.indices.end(), {i, i + 1, i + row});
            if (y != rings - 1) m.indices.insert(m.indices.end(), {i + 1, i + row + 1, i + row});
        }
    return m;
}

MeshData Build(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box:
            return Box();
        case MeshShape::Cylinder:
            return Cylinder();
        case MeshShape::Plane:
            return Plane();
        case MeshShape::Sphere:
            return Sphere();
    }
    // Reached only by a value that is no enumerator; BuiltInShape falls back to the box as well.
    return Box();
}

// Turns every triangle whose winding disagrees with its vertex normals, so the builders above
// can lay triangles out in whichever order reads best.
void FaceOutward(MeshData& m) {
    // Written as t + 2 < size so that an empty index list does not wrap below zero and an
    // incomplete last triangle is skipped.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vertex& a = m.vertices[m.indices[t]];
        const Vertex& b = m.vertices[m.indices[t + 1]];
        const Vertex& c = m.vertices[m.indices[t + 2]];
        // Only the sign of the dot product counts, so the sum needs no normalising.
        const Vec3 n = a.normal + b.normal + c.normal;
        if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), n) < 0)
            std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

}  // namespace

MeshData BuildShape(MeshShape shape) {
    MeshData m = Build(shape);
    FaceOutward(m);
    return m;
}

const Mesh& BuiltInShape(MeshShape shape) {
    // Indexed by the enumerator's number, so the order here has to follow the values of MeshShape.
    static const Mesh kShapes[] = {
        Mesh(BuildShape(MeshShape::Box)), Mesh(BuildShape(MeshShape::Cylinder)),
        Mesh(BuildShape(MeshShape::Plane)), Mesh(BuildShape(MeshShape::Sphere))};
    const auto index = static_cast<std::size_t>(shape);
    return kShapes[index < std::size(kShapes) ? index : 0];
}

// The rounded values are rounded up, so that the sphere does not cut off corners: sqrt(0.75) is
// 0.86603 and becomes 0.8661.
float ShapeRadius(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box:
            return 0.8661f;  // half the diagonal of a unit cube
        case MeshShape::Cylinder:
            return 1.1181f;  // sqrt(0.5^2 + 1^2)
        case MeshShape::Plane:
            return 7.0711f;  // half the diagonal of 10x10
        case MeshShape::Sphere:
            return 0.5f;
    }
    return 1.0f;
}

}  // namespace engine
