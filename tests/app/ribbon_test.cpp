// Line ribbons as triangles: the width along the line, the face turned to the viewer or laid
// across the object's Z axis, round corners and ends, and points local to the object.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/ribbon.hpp"

namespace {

using engine::BuildRibbon;
using engine::LineRenderer;
using engine::RibbonBuffers;
using engine::RibbonView;
using engine::Vec3;

// A map view straight down: view-aligned ribbons face up.
const RibbonView kAbove{{0, 50, 0}, {0, -1, 0}, true};

LineRenderer& MakeLine(engine::World& world, std::vector<Vec3> points) {
    auto& line = world.CreateObject("line").AddComponent<LineRenderer>();
    line.SetPositions(points);
    return line;
}

float CrossWidthAt(const RibbonBuffers& r, std::size_t pair) {
    return glm::length(r.mesh.vertices[2 * pair].position - r.mesh.vertices[2 * pair + 1].position);
}

TEST(Ribbon, WidthFollowsTheCurveByDistanceAlongTheLine) {
    engine::World world;
    // The middle point is a quarter of the way along, not half: widths go by distance.
    auto& line = MakeLine(world, {{0, 0, 0}, {0, 0, 10}, {0, 0, 40}});
    line.widthCurve.keys.clear();
    line.widthCurve.AddKey(0, 4);
    line.widthCurve.AddKey(1, 0);
    line.widthMultiplier = 0.5f;
    RibbonBuffers r;
    BuildRibbon(line, kAbove, r);
    ASSERT_EQ(r.mesh.vertices.size(), 6u);
    EXPECT_NEAR(CrossWidthAt(r, 0), 2.0f, 1e-4);
    EXPECT_NEAR(CrossWidthAt(r, 1), 1.5f, 1e-4);
    EXPECT_NEAR(CrossWidthAt(r, 2), 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(r.mesh.vertices[2].uv.x, 0.25f);
    EXPECT_EQ(r.mesh.indices.size(), 12u);
}

TEST(Ribbon, ItFacesTheViewerOrLiesAcrossTheObjectsZAxis) {
    struct Case {
        const char* name;
        engine::LineAlignment alignment;
        Vec3 objectEuler;
        Vec3 expectedNormal;  // of the ribbon's face, up to sign
    };
    const Case cases[] = {
        {"view, seen from above", engine::LineAlignment::View, {0, 0, 0}, {0, 1, 0}},
        {"object Z tilted down: flat on the road",
         engine::LineAlignment::TransformZ,
         {90, 0, 0},
         {0, 1, 0}},
        {"object Z level: standing up", engine::LineAlignment::TransformZ, {0, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        auto& line = MakeLine(world, {{-5, 0, 0}, {5, 0, 0}});
        line.alignment = c.alignment;
        line.transform().SetLocalEulerAngles(c.objectEuler);
        RibbonBuffers r;
        BuildRibbon(line, kAbove, r);
        ASSERT_EQ(r.mesh.vertices.size(), 4u);
        const Vec3 across = r.mesh.vertices[0].position - r.mesh.vertices[1].position;
        EXPECT_NEAR(glm::length(across), 1.0f, 1e-4);
        EXPECT_NEAR(std::fabs(glm::dot(glm::normalize(across), c.expectedNormal)), 0.0f, 1e-4)
            << "the ribbon spreads in its face";
        EXPECT_NEAR(std::fabs(glm::dot(r.mesh.vertices[0].normal, c.expectedNormal)), 1.0f, 1e-4);
    }
}

TEST(Ribbon, CornerVerticesRoundTheOuterEdgeAndKeepTheInnerOneAtTheMitre) {
    engine::World world;
    // A right-angle turn at the origin, flat on the ground.
    auto& line = MakeLine(world, {{0, 0, -10}, {0, 0, 0}, {10, 0, 0}});
    line.alignment = engine::LineAlignment::TransformZ;
    line.transform().SetLocalEulerAngles({90, 0, 0});
    line.widthMultiplier = 2;

    RibbonBuffers sharp;
    BuildRibbon(line, kAbove, sharp);
    ASSERT_EQ(sharp.mesh.vertices.size(), 6u);
    // The mitre of a right angle reaches sqrt(2) half widths from the corner.
    EXPECT_NEAR(glm::length(sharp.mesh.vertices[2].position), std::sqrt(2.0f), 1e-4);

    line.numCornerVertices = 5;
    RibbonBuffers round;
    BuildRibbon(line, kAbove, round);
    ASSERT_EQ(round.mesh.vertices.size(), 2u * (2 + 5 + 2));
    std::vector<float> outer, inner;
    for (std::size_t i = 2; i < round.mesh.vertices.size() - 2; ++i) {
        const Vec3 p = round.mesh.vertices[i].position;
        // The inside of this turn is toward +X, -Z.
        (p.x - p.z > 0 ? inner : outer).push_back(glm::length(p));
    }
    ASSERT_EQ(outer.size(), 7u);
    for (float d : outer)
        EXPECT_NEAR(d, 1.0f, 1e-4) << "outer corner vertices lie on a circle of half the width";
    for (float d : inner)
        EXPECT_NEAR(d, std::sqrt(2.0f), 1e-4) << "the inner edge stays at the mitre point";
}

TEST(Ribbon, CapVerticesMakeHalfDiscsBeyondBothEnds) {
    engine::World world;
    auto& line = MakeLine(world, {{0, 0, 0}, {0, 0, 10}});
    line.numCapVertices = 3;
    line.widthMultiplier = 2;
    RibbonBuffers r;
    BuildRibbon(line, kAbove, r);
    // Two pairs, then per end a centre and three rim vertices.
    ASSERT_EQ(r.mesh.vertices.size(), 4u + 2 * 4);
    float lowest = 1e9f, highest = -1e9f;
    for (const auto& v : r.mesh.vertices) {
        lowest = std::min(lowest, v.position.z);
        highest = std::max(highest, v.position.z);
    }
    EXPECT_NEAR(lowest, -1.0f, 1e-4);
    EXPECT_NEAR(highest, 11.0f, 1e-4);
    EXPECT_EQ(r.mesh.indices.size(), 6u + 2 * 3 * 4);
}

TEST(Ribbon, LocalPointsFollowTheObjectAndRepeatedPointsAreDropped) {
    engine::World world;
    auto& line = MakeLine(world, {{0, 0, 0}, {0, 0, 0}, {0, 0, 4}});
    line.useWorldSpace = false;
    line.transform().SetPosition({100, 0, 0});
    line.transform().SetLocalScale({1, 1, 2});
    RibbonBuffers r;
    BuildRibbon(line, kAbove, r);
    ASSERT_EQ(r.mesh.vertices.size(), 4u);
    EXPECT_NEAR(r.mesh.vertices[2].position.x, 100.5f, 1e-4);
    EXPECT_NEAR(r.mesh.vertices[2].position.z, 8.0f, 1e-4);

    line.SetPositions(std::vector<Vec3>{{1, 0, 0}, {1, 0, 0}});
    BuildRibbon(line, kAbove, r);
    EXPECT_TRUE(r.mesh.vertices.empty()) << "a line of one distinct point draws nothing";
}

}  // namespace
