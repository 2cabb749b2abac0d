// The built-in shapes: their documented sizes, and triangles that wind with their normals (the
// renderer culls by winding, so a wrong one makes a face vanish).

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/shapes.hpp"

namespace {

using engine::MeshShape;
using engine::Vec3;

// Each shape is measured from its own vertices: their bounding box gives size and centre, the
// farthest one tests the culling radius, and each triangle's winding is compared with the normal
// of its first corner.
TEST(Shapes, SizesMatchTheirDescriptionAndTrianglesWindOutward) {
    struct Case {
        MeshShape shape;
        Vec3 size;
    };
    const Case cases[] = {{MeshShape::Box, {1, 1, 1}},
                          {MeshShape::Cylinder, {1, 2, 1}},
                          {MeshShape::Plane, {10, 0, 10}},
                          {MeshShape::Sphere, {1, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        const engine::MeshData m = engine::BuildShape(c.shape);
        // The box starts inside out so that the first vertex sets both corners; a mesh without
        // vertices stays inverted and fails the size check.
        Vec3 lo{1e9f}, hi{-1e9f};
        float farthest = 0;
        for (const auto& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            farthest = std::max(farthest, glm::length(v.position));
        }
        EXPECT_NEAR(glm::length(hi - lo - c.size), 0.0f, 1e-3);
        // This sum is twice the box's centre, so it vanishes only when the box is centred on the
        // origin.
        EXPECT_NEAR(glm::length(hi + lo), 0.0f, 1e-3) << "centred on the object";
        EXPECT_LE(farthest, engine::ShapeRadius(c.shape) + 1e-3f) << "the culling sphere holds it";
        ASSERT_EQ(m.indices.size() % 3, 0u);
        int wrong = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const auto& a = m.vertices[m.indices[t]];
            const auto& b = m.vertices[m.indices[t + 1]];
            const auto& d = m.vertices[m.indices[t + 2]];
            // Corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0): counter-clockwise seen from above
            // faces up.
            const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length(face) < 1e-9f) continue;  // the sphere's poles
            wrong += glm::dot(face, a.normal) <= 0;
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
