// Far copies of meshes: faces of one colour run together and lose what is too small to see, the
// borders between colours and the outlines of sheets stay, every face flat and lit the way it
// looked.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/mesh_lod.hpp"
#include "engine/render/shapes.hpp"

namespace {

using namespace engine;

float AreaOf(const MeshData& m, Vec4 colour) {
    float area = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                     &c = m.vertices[m.indices[t + 2]];
        if (a.color == colour)
            area +=
                0.5f * glm::length(glm::cross(b.position - a.position, c.position - a.position));
    }
    return area;
}

TEST(CoarserCopy, FacesOfAColourRunTogetherWhileTheBordersBetweenColoursStay) {
    // The plane's left half red, its right half blue (the grid's middle column is a border).
    MeshData plane = BuildShape(MeshShape::Plane);
    const Vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    MeshData painted;
    for (std::size_t t = 0; t + 2 < plane.indices.size(); t += 3) {
        const Vec3 centre = (plane.vertices[plane.indices[t]].position +
                             plane.vertices[plane.indices[t + 1]].position +
                             plane.vertices[plane.indices[t + 2]].position) /
                            3.0f;
        for (int k = 0; k < 3; ++k) {
            Vertex v = plane.vertices[plane.indices[t + k]];
            v.color = centre.x < 0 ? red : blue;
            painted.indices.push_back(static_cast<uint32_t>(painted.vertices.size()));
            painted.vertices.push_back(v);
        }
    }
    MeshData far;
    CoarserCopy(painted, 0.1f, far);
    EXPECT_LT(far.indices.size(), painted.indices.size() / 4);
    EXPECT_NEAR(AreaOf(far, red), AreaOf(painted, red), 1e-3f);
    EXPECT_NEAR(AreaOf(far, blue), AreaOf(painted, blue), 1e-3f);
    for (const Vertex& v : far.vertices)
        EXPECT_EQ(v.normal, Vec3(0, 1, 0)) << "flat faces keep the way they looked";
}

TEST(CoarserCopy, WhatCannotGoStaysAsItWas) {
    struct Case {
        const char* what;
        MeshData in;
        float maxError;
    };
    MeshData broken = BuildShape(MeshShape::Box);
    broken.indices[4] = 999;
    const Case cases[] = {
        {"a box has nothing too small to see", BuildShape(MeshShape::Box), 0.1f},
        {"no room to stray", BuildShape(MeshShape::Sphere), 0},
        {"a triangle pointing past the vertices", broken, 0.1f},
        {"nothing at all", MeshData{}, 0.1f},
    };
    for (const Case& c : cases) {
        MeshData out;
        out.vertices.resize(2);  // whatever was there goes
        CoarserCopy(c.in, c.maxError, out);
        EXPECT_EQ(out.indices.size(), c.in.indices.size()) << c.what;
        EXPECT_EQ(out.vertices.size(), c.in.vertices.size()) << c.what;
    }
}

TEST(CoarserCopy, ARoundShapeLosesTrianglesWithinItsError) {
    const MeshData sphere = BuildShape(MeshShape::Sphere);  // diameter 1
    MeshData far;
    CoarserCopy(sphere, 0.05f, far);
    EXPECT_LT(far.indices.size(), sphere.indices.size() / 2);
    for (const Vertex& v : far.vertices)
        EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-4f) << "its corners are the sphere's";
    // Its faces look outwards, flat (slivers along the sphere's seam, where its texture wraps,
    // stand edge-on inside it and are left out).
    int outwards = 0, inwards = 0;
    for (std::size_t t = 0; t + 2 < far.indices.size(); t += 3) {
        const Vertex &a = far.vertices[far.indices[t]], &b = far.vertices[far.indices[t + 1]],
                     &c = far.vertices[far.indices[t + 2]];
        EXPECT_TRUE(a.normal == b.normal && b.normal == c.normal);
        const float facing =
            glm::dot(a.normal, glm::normalize(a.position + b.position + c.position));
        outwards += facing > 0.1f;
        inwards += facing < -0.1f;
    }
    EXPECT_GT(outwards, 20);
    EXPECT_EQ(inwards, 0);
}

}  // namespace
