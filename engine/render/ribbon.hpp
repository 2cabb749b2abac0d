#pragma once
// Turns a LineRenderer into triangles: a flat ribbon through its points, as wide as its width
// curve says at each point (curve time = distance along the line, 0 to 1), facing the viewer or
// lying across the object's Z axis, with rounded corners and ends when the line asks for extra
// corner and cap vertices. Vertices are in world space; u runs along the line, v across it.

#include "engine/render/line_renderer.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

// Where the ribbon is seen from: view-aligned lines turn to face this point (or, for an
// orthographic view, to face against its forward direction).
struct RibbonView {
    Vec3 position{0};
    Vec3 forward{0, 0, 1};
    bool orthographic = false;
};

// Reused buffers: building into the same one every frame allocates nothing once it has grown.
struct RibbonBuffers {
    MeshData mesh;
    std::vector<Vec3> points;
    std::vector<float> along;  // distance along the line at each point, 0 to 1
};

// Fills `out.mesh` (cleared first). Lines with fewer than two distinct points give nothing.
void BuildRibbon(const LineRenderer& line, const RibbonView& view, RibbonBuffers& out);

}  // namespace engine
