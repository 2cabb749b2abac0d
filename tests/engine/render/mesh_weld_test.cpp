// The shadow passes' copy of a mesh: every triangle keeps its corners, in order and wound as
// before, over one vertex for each distinct position; simplified, flat faces need fewer
// triangles while the surface stays where it was.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/mesh_weld.hpp"
#include "engine/render/shapes.hpp"

namespace {

using namespace engine;

TEST(WeldPositions, TrianglesKeepTheirCornersOverOneVertexAPlace) {
    struct Case {
        MeshShape shape;
        std::size_t places;  // distinct corner positions
    };
    // A flat-shaded box has four vertices on each of its six faces, at eight corners.
    const Case cases[] = {{MeshShape::Box, 8}, {MeshShape::Plane, 121}};
    for (const Case& c : cases) {
        const MeshData in = BuildShape(c.shape);
        MeshData out;
        out.vertices.resize(3);  // whatever was there goes
        WeldPositions(in, out);
        EXPECT_EQ(out.vertices.size(), c.places);
        ASSERT_EQ(out.indices.size(), in.indices.size());
        for (std::size_t i = 0; i < in.indices.size(); ++i) {
            ASSERT_LT(out.indices[i], out.vertices.size());
            EXPECT_EQ(out.vertices[out.indices[i]].position, in.vertices[in.indices[i]].position)
                << "corner " << i;
        }
    }
    MeshData empty;
    WeldPositions(MeshData{}, empty);
    EXPECT_TRUE(empty.vertices.empty() && empty.indices.empty());
}

float Area(const MeshData& m) {
    float area = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                   c = m.vertices[m.indices[t + 2]].position;
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return area;
}

Bounds BoundsOfUsed(const MeshData& m) {
    Bounds b;
    for (uint32_t i : m.indices)
        b.Add(m.vertices[i].position);
    return b;
}

TEST(SimplifyForDepth, FlatFacesLoseTheirInnerVerticesWhileTheSurfaceStays) {
    // The plane is a 10 by 10 grid of quads on one flat face: a few triangles cover it all.
    MeshData plane;
    WeldPositions(BuildShape(MeshShape::Plane), plane);
    const MeshData before = plane;
    SimplifyForDepth(plane, 0.04f);
    EXPECT_LE(plane.indices.size(), before.indices.size() / 10);
    EXPECT_NEAR(Area(plane), Area(before), 1e-3f * Area(before));
    EXPECT_EQ(BoundsOfUsed(plane).min, BoundsOfUsed(before).min);
    EXPECT_EQ(BoundsOfUsed(plane).max, BoundsOfUsed(before).max);
    EXPECT_EQ(plane.vertices.size(), before.vertices.size()) << "vertices stay where they were";

    // A box has nothing to give: its twelve triangles stay as they were, and so does a mesh
    // given no room to stray or nothing at all.
    MeshData box;
    WeldPositions(BuildShape(MeshShape::Box), box);
    const std::vector<uint32_t> boxIndices = box.indices;
    SimplifyForDepth(box, 0.04f);
    EXPECT_EQ(box.indices, boxIndices);
    MeshData exact = before;
    SimplifyForDepth(exact, 0);
    EXPECT_EQ(exact.indices, before.indices);
    MeshData empty;
    SimplifyForDepth(empty, 0.04f);
    EXPECT_TRUE(empty.indices.empty());
}

// A leaf seen from both sides: the plane's triangles again, wound the other way and facing down.
MeshData TwoSided(const MeshData& sheet) {
    MeshData both = sheet;
    const auto base = static_cast<uint32_t>(both.vertices.size());
    for (Vertex v : sheet.vertices) {
        v.normal = -v.normal;
        both.vertices.push_back(v);
    }
    for (std::size_t t = 0; t + 2 < sheet.indices.size(); t += 3)
        both.indices.insert(
            both.indices.end(),
            {base + sheet.indices[t], base + sheet.indices[t + 2], base + sheet.indices[t + 1]});
    return both;
}

TEST(SimplifyForDepth, ASheetSeenFromBothSidesKeepsBothOutlines) {
    const MeshData both = TwoSided(BuildShape(MeshShape::Plane));
    MeshData welded;
    WeldPositions(both, welded);
    EXPECT_EQ(welded.vertices.size(), 2u * 121u) << "each side keeps its corners";
    const float area = Area(welded);
    SimplifyForDepth(welded, 0.04f);
    EXPECT_LE(welded.indices.size(), both.indices.size());
    EXPECT_NEAR(Area(welded), area, 1e-3f * area) << "neither side folds away";
}

}  // namespace
