// The shadow passes' copy of a mesh: every triangle keeps its corners, in order and wound as
// before, over one vertex for each distinct position.

#include <gtest/gtest.h>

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

}  // namespace
