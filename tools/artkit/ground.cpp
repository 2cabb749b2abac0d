// Pieces of the ground: a zebra crossing for a 10 m street, a row of parking bays, and tiles of
// sea, 100 m square grids of 4 m cells whose vertices the "Water" shader moves (the shore tile
// shades from the shallows at its +Z edge to the deep colour at its far edge).

#include "tools/artkit/kit.hpp"
#include "tools/artkit/palette.hpp"
#include "tools/artkit/shaper.hpp"

namespace artkit {
namespace {

using glm::vec3;
using glm::vec4;
namespace pal = palette;

// Stripes along the traffic (z), side by side across a road `width` wide (x), `length` long.
GlbDocument Zebra(float width, float length) {
    GlbDocument doc;
    const SceneryMaterials m = AddSceneryMaterials(doc);
    Shaper s;
    s.Use(m.surface, Srgb(pal::kMarkWhite));
    const float stripe = 0.45f, gap = 0.5f;
    const int n = static_cast<int>((width - 0.6f + gap) / (stripe + gap));
    const float start = -(n * stripe + (n - 1) * gap) / 2 + stripe / 2;
    for (int k = 0; k < n; ++k) {
        const float x = start + k * (stripe + gap);
        s.Sheet({{x - stripe / 2, 0, -length / 2},
                 {x + stripe / 2, 0, -length / 2},
                 {x + stripe / 2, 0, length / 2},
                 {x - stripe / 2, 0, length / 2}},
                {0, 1, 0});
    }
    AddNode(doc, "zebra", -1, vec3(0), s.Take());
    return doc;
}

// `count` bays of 2.5 m along x, 5 m deep (z), their lines 0.12 wide.
GlbDocument ParkingBays(int count) {
    GlbDocument doc;
    const SceneryMaterials m = AddSceneryMaterials(doc);
    Shaper s;
    s.Use(m.surface, Srgb(pal::kMarkWhite));
    const float w = 2.5f, d = 5.0f, line = 0.12f;
    const float x0 = -count * w / 2;
    auto strip = [&](float ax, float az, float bx, float bz) {
        s.Sheet({{ax, 0, az}, {bx, 0, az}, {bx, 0, bz}, {ax, 0, bz}}, {0, 1, 0});
    };
    for (int k = 0; k <= count; ++k) {
        const float x = x0 + k * w;
        strip(x - line / 2, -d / 2, x + line / 2, d / 2);
    }
    strip(x0, -d / 2, x0 + count * w, -d / 2 + line);
    AddNode(doc, "parkingbays", -1, vec3(0), s.Take());
    return doc;
}

GlbDocument Sea(bool shore) {
    GlbDocument doc;
    GlbMaterial water;
    water.name = "Water";
    water.baseColor = vec4(1);
    water.roughness = 0.15f;
    doc.materials.push_back(water);
    GlbPrimitive grid;
    grid.material = 0;
    const int cells = 25;
    const float size = 100, cell = size / cells;
    const vec4 shallow = Srgb(pal::kSeaShallow), deep = Srgb(pal::kSeaDeep);
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float z = -size / 2 + j * cell;
            grid.positions.push_back({-size / 2 + i * cell, 0, z});
            grid.normals.push_back({0, 1, 0});
            // The shore tile: shallow at +Z (the beach), deep 100 m out.
            const float t = shore ? float(j) / cells : 0.0f;
            grid.colors.push_back(deep + (shallow - deep) * (t * t));
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const auto a = static_cast<uint32_t>(j * (cells + 1) + i);
            const auto row = static_cast<uint32_t>(cells + 1);
            // Seen from above, (b - a) x (c - a) points up.
            grid.indices.insert(grid.indices.end(),
                                {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    GlbNode node;
    node.name = shore ? "sea_shore" : "sea";
    node.primitives.push_back(std::move(grid));
    doc.nodes.push_back(std::move(node));
    return doc;
}

}  // namespace

void AddGround(std::vector<ModelFile>& out) {
    // Markings fade from sight with distance anyway: drawn within 150 m.
    GlbDocument zebra = Zebra(10.0f, 3.5f), bays = ParkingBays(4);
    zebra.nodes[0].drawDistance = bays.nodes[0].drawDistance = kNearDetail;
    zebra.nodes[0].castShadows = bays.nodes[0].castShadows = false;
    out.push_back({"zebra", std::move(zebra)});
    out.push_back({"parkingbays", std::move(bays)});
    out.push_back({"sea_shore", Sea(true)});
    out.push_back({"sea", Sea(false)});
}

}  // namespace artkit
