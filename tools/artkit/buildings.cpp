// The building blocks: walls in the "Facade" material (the city gives each block its colour),
// rows of windows with white sills on every storey, a door with a canopy on the front, balconies
// on the front's upper storeys, and a tiled pitched roof on low blocks or a flat roof with a
// parapet and rooftop boxes on tall ones. Shop fronts: a glazed ground floor under a sign band
// with the shop's emblem and an awning.

#include <cmath>

#include "tools/artkit/building_sizes.hpp"
#include "tools/artkit/kit.hpp"
#include "tools/artkit/palette.hpp"
#include "tools/artkit/parts.hpp"
#include "tools/artkit/shaper.hpp"

namespace artkit {
namespace {

using glm::vec2;
using glm::vec3;
namespace pal = palette;

struct BuildingMaterials {
    int facade, surface, glass, glow;
};

BuildingMaterials AddBuildingMaterials(GlbDocument& doc, unsigned facade) {
    GlbMaterial f;
    f.name = "Facade";
    f.baseColor = Srgb(facade);
    f.roughness = 0.85f;  // as the kit's "Surface": the two merge into one draw
    doc.materials.push_back(f);
    const int facadeIndex = static_cast<int>(doc.materials.size() - 1);
    const SceneryMaterials m = AddSceneryMaterials(doc);
    return {facadeIndex, m.surface, m.glass, m.glow};
}

// One side's windows: bays of `bay` metres along a wall from `a` to `b` (its outward normal
// `out`), storeys from `first` to `last`, each window a pane of glass above a white sill.
void Windows(Shaper& s, const BuildingMaterials& m, vec3 a, vec3 b, vec3 out, int first, int last,
             float bay) {
    const vec3 along = b - a;
    const float length = glm::length(along);
    const int bays = std::max(1, static_cast<int>(length / bay));
    const vec3 dir = along / length;
    const float step = length / float(bays);
    for (int storey = first; storey <= last; ++storey) {
        const float y0 = storey * kStorey + 0.9f, y1 = y0 + 1.5f;
        s.Use(m.surface, Srgb(pal::kTrim));
        // A sill along the whole row: its top, front and underside (its back is on the wall
        // and its ends are too small to see).
        const vec3 centre = a + along * 0.5f + out * 0.06f + vec3(0, y0 - 0.12f, 0);
        const vec3 half = dir * ((length - 0.6f) / 2), depth = out * 0.06f, up = vec3(0, 0.06f, 0);
        s.Face({centre - half - depth + up, centre + half - depth + up, centre + half + depth + up,
                centre - half + depth + up},
               centre);
        s.Face({centre - half + depth + up, centre + half + depth + up, centre + half + depth - up,
                centre - half + depth - up},
               centre);
        s.Face({centre - half - depth - up, centre + half - depth - up, centre + half + depth - up,
                centre - half + depth - up},
               centre);
        s.Use(m.glass, Srgb(pal::kGlass));
        for (int k = 0; k < bays; ++k) {
            const vec3 c = a + dir * (step * (float(k) + 0.5f)) + out * 0.03f;
            const vec3 h = dir * (step * 0.28f);
            s.Sheet({c - h + vec3(0, y0, 0), c + h + vec3(0, y0, 0), c + h + vec3(0, y1, 0),
                     c - h + vec3(0, y1, 0)},
                    out);
        }
    }
}

void Roof(Shaper& s, const BuildingMaterials& m, float w, float d, float top, bool pitched) {
    if (pitched) {
        s.Use(m.surface, Srgb(pal::kRoofTile));
        const float rise = std::min(w, d) * 0.28f;
        const vec2 gable[] = {{-d / 2 - 0.4f, top}, {d / 2 + 0.4f, top}, {0, top + rise}};
        s.Extrude(gable, w / 2 + 0.4f, 0.1f);
        return;
    }
    s.Use(m.surface, Srgb(pal::kRoofConcrete));
    s.Box({0, top + 0.05f, 0}, {w - 0.3f, 0.1f, d - 0.3f});
    s.Use(m.surface, Srgb(pal::kTrim));
    for (float sign : {-1.0f, 1.0f}) {
        s.Box({0, top + 0.4f, sign * (d / 2 - 0.12f)}, {w, 0.8f, 0.24f}, 0.04f);
        s.Box({sign * (w / 2 - 0.12f), top + 0.4f, 0}, {0.24f, 0.8f, d - 0.48f}, 0.04f);
    }
    s.Use(m.surface, Srgb(pal::kMetal));
    s.Box({-w * 0.2f, top + 0.9f, -d * 0.15f}, {2.4f, 1.6f, 2.0f}, 0.08f);  // machinery
    s.Box({w * 0.25f, top + 0.6f, d * 0.1f}, {1.6f, 1.0f, 1.2f}, 0.06f);
    s.Use(m.surface, Srgb(pal::kTrim));
    s.Cylinder({w * 0.3f, top + 1.8f, -d * 0.25f}, {0, 1, 0}, 0.9f, 1.8f, 8);  // water tank
}

// Fine parts (windows, sills, balconies, doors) drawn only this near and casting no shadow:
// the walls behind them do.
constexpr float kDetailDistance = kNearDetail;

// The block's two nodes: its shell (walls, plinth, bands, roof) and its detail.
void AddShellAndDetail(GlbDocument& doc, const char* name, Shaper& shell, Shaper& detail) {
    const int root = AddNode(doc, name, -1, vec3(0), shell.Take());
    const int d = AddNode(doc, "Detail", root, vec3(0), detail.Take());
    doc.nodes[static_cast<std::size_t>(d)].drawDistance = kDetailDistance;
    doc.nodes[static_cast<std::size_t>(d)].castShadows = false;
}

GlbDocument Building(const BuildingSpec& b) {
    GlbDocument doc;
    const BuildingMaterials m = AddBuildingMaterials(doc, pal::kSand);
    const float w = b.width, d = b.depth, h = b.storeys * kStorey;
    Shaper s, detail;
    s.Use(m.facade);
    s.Box({0, h / 2, 0}, {w, h, d}, 0.08f);
    // A plinth and a band over the ground floor.
    s.Use(m.surface, Srgb(pal::kCurb));
    s.Box({0, 0.25f, 0}, {w + 0.1f, 0.5f, d + 0.1f}, 0.04f);
    s.Use(m.surface, Srgb(pal::kTrim));
    s.Box({0, kStorey, 0}, {w + 0.16f, 0.22f, d + 0.16f});
    const float hw = w / 2, hd = d / 2;
    const float bay = 3.6f;
    Windows(detail, m, {-hw, 0, hd}, {hw, 0, hd}, {0, 0, 1}, 1, b.storeys - 1, bay);
    Windows(detail, m, {hw, 0, -hd}, {-hw, 0, -hd}, {0, 0, -1}, 1, b.storeys - 1, bay);
    Windows(detail, m, {hw, 0, hd}, {hw, 0, -hd}, {1, 0, 0}, 1, b.storeys - 1, bay);
    Windows(detail, m, {-hw, 0, -hd}, {-hw, 0, hd}, {-1, 0, 0}, 1, b.storeys - 1, bay);
    // The ground floor: glazed bays either side of the door on the front.
    detail.Use(m.glass, Srgb(pal::kGlass));
    for (float x : {-hw * 0.55f, hw * 0.55f})
        detail.Sheet({{x - 2.0f, 0.7f, hd + 0.03f},
                      {x + 2.0f, 0.7f, hd + 0.03f},
                      {x + 2.0f, 2.5f, hd + 0.03f},
                      {x - 2.0f, 2.5f, hd + 0.03f}},
                     {0, 0, 1});
    detail.Use(m.surface, Srgb(pal::kWood));
    detail.Box({0, 1.15f, hd + 0.04f}, {1.5f, 2.3f, 0.08f});
    detail.Use(m.surface, Srgb(pal::kTrim));
    detail.Box({0, 2.55f, hd + 0.6f}, {2.4f, 0.12f, 1.2f});  // canopy
    // Balconies on the front, every other storey from the second.
    for (int storey = 2; storey < b.storeys; storey += 2)
        for (float x = -hw + bay * 1.5f; x < hw - bay; x += bay * 2) {
            const float y = storey * kStorey;
            detail.Box({x, y + 0.08f, hd + 0.6f}, {bay * 0.9f, 0.16f, 1.2f});
            detail.Box({x, y + 0.6f, hd + 1.17f}, {bay * 0.9f, 0.9f, 0.06f});
        }
    Roof(s, m, w, d, h, b.storeys <= kPitchedUpTo);
    AddShellAndDetail(doc, b.file, s, detail);
    return doc;
}

// The shops' emblems, drawn on the sign band in the sign's glow.
enum class Emblem { Car, Wrench, Fuel, Shirt, House };

void DrawEmblem(Shaper& s, Emblem e, vec3 c) {
    switch (e) {
        case Emblem::Car:
            s.Box(c + vec3(0, -0.15f, 0), {1.6f, 0.35f, 0.05f});
            s.Box(c + vec3(-0.1f, 0.18f, 0), {0.9f, 0.32f, 0.05f});
            for (float x : {-0.5f, 0.5f})
                s.Cylinder(c + vec3(x, -0.38f, 0.01f), {0, 0, 1}, 0.18f, 0.06f, 8);
            break;
        case Emblem::Wrench:
            Beam(s, c + vec3(-0.6f, -0.5f, 0), c + vec3(0.45f, 0.35f, 0), 0.22f);
            s.Cylinder(c + vec3(0.5f, 0.42f, 0), {0, 0, 1}, 0.28f, 0.06f, 6);
            break;
        case Emblem::Fuel:
            s.Box(c + vec3(-0.1f, 0, 0), {0.75f, 1.1f, 0.05f});
            Beam(s, c + vec3(0.28f, 0.3f, 0), c + vec3(0.55f, -0.1f, 0), 0.1f);
            break;
        case Emblem::Shirt:
            s.Box(c, {0.8f, 0.9f, 0.05f});
            for (float x : {-1.0f, 1.0f})
                Beam(s, c + vec3(x * 0.35f, 0.35f, 0), c + vec3(x * 0.75f, 0.05f, 0), 0.26f);
            break;
        case Emblem::House: {
            s.Box(c + vec3(0, -0.2f, 0), {0.9f, 0.7f, 0.05f});
            const vec2 roof[] = {{-0.06f, 0.15f}, {0.06f, 0.15f}, {0.06f, 0.6f}, {-0.06f, 0.6f}};
            (void)roof;
            s.Face({c + vec3(-0.65f, 0.15f, 0.03f), c + vec3(0.65f, 0.15f, 0.03f),
                    c + vec3(0, 0.65f, 0.03f)},
                   c + vec3(0, 0.3f, -1));
            break;
        }
    }
}

// A shop's front, `w` wide and `d` deep: a glazed ground floor of 4 m, a sign band with the
// emblem, an awning in the shop's colour, one storey above with windows, a flat roof.
GlbDocument ShopFront(const char* file, float w, float d, Emblem emblem, unsigned facade,
                      unsigned awning) {
    GlbDocument doc;
    const BuildingMaterials m = AddBuildingMaterials(doc, facade);
    const float hw = w / 2, hd = d / 2, h = 4.0f + kStorey;
    Shaper s;
    s.Use(m.facade);
    s.Box({0, h / 2, -0.3f}, {w, h, d - 0.6f}, 0.08f);
    s.Use(m.glass, Srgb(pal::kGlass));
    s.Box({0, 1.9f, hd - 0.35f}, {w - 1.2f, 3.2f, 0.1f});
    s.Use(m.surface, Srgb(pal::kTrim));
    for (float x = -hw + 0.6f; x <= hw - 0.5f; x += (w - 1.2f) / 4)
        s.Box({x, 1.9f, hd - 0.28f}, {0.14f, 3.2f, 0.12f});      // mullions
    s.Box({0, 4.2f, hd - 0.2f}, {w + 0.1f, 0.9f, 0.3f}, 0.05f);  // sign band
    s.Use(m.glow, Srgb(awning));
    DrawEmblem(s, emblem, {-hw + 1.6f, 4.2f, hd - 0.03f});
    s.Box({0.6f, 4.2f, hd - 0.04f}, {std::min(w - 5.0f, 9.0f), 0.18f, 0.04f});  // the name's line
    s.Use(m.surface, Srgb(awning));
    const vec3 n = glm::normalize(vec3(0, 1.6f, 0.7f));
    s.Sheet({{-hw + 0.3f, 3.55f, hd - 0.1f},
             {hw - 0.3f, 3.55f, hd - 0.1f},
             {hw - 0.3f, 2.95f, hd + 1.3f},
             {-hw + 0.3f, 2.95f, hd + 1.3f}},
            n);
    Windows(s, m, {-hw, 2.0f, hd - 0.6f}, {hw, 2.0f, hd - 0.6f}, {0, 0, 1}, 1, 1, 3.6f);
    Roof(s, m, w, d - 0.6f, h, false);
    AddNode(doc, file, -1, vec3(0), s.Take());
    return doc;
}

// The house for sale: two storeys, a tiled roof, a porch, a low garden wall.
GlbDocument House() {
    GlbDocument doc;
    const BuildingMaterials m = AddBuildingMaterials(doc, pal::kMint);
    const float w = 12, d = 9, h = 2 * kStorey;
    Shaper s, detail;
    s.Use(m.facade);
    s.Box({0, h / 2, 0}, {w, h, d}, 0.08f);
    Windows(detail, m, {-w / 2, 0, d / 2}, {w / 2, 0, d / 2}, {0, 0, 1}, 0, 1, 3.2f);
    Windows(detail, m, {w / 2, 0, -d / 2}, {-w / 2, 0, -d / 2}, {0, 0, -1}, 0, 1, 3.2f);
    Windows(detail, m, {w / 2, 0, d / 2}, {w / 2, 0, -d / 2}, {1, 0, 0}, 1, 1, 3.2f);
    Windows(detail, m, {-w / 2, 0, -d / 2}, {-w / 2, 0, d / 2}, {-1, 0, 0}, 1, 1, 3.2f);
    s.Use(m.surface, Srgb(pal::kWood));
    s.Box({0, 1.1f, d / 2 + 0.04f}, {1.3f, 2.2f, 0.08f}, 0.02f);
    s.Use(m.surface, Srgb(pal::kTrim));
    s.Box({0, 0.12f, d / 2 + 1.2f}, {4.0f, 0.24f, 2.4f}, 0.04f);  // porch
    for (float x : {-1.8f, 1.8f})
        s.Box({x, 1.4f, d / 2 + 2.2f}, {0.2f, 2.6f, 0.2f});
    s.Box({0, 2.75f, d / 2 + 1.2f}, {4.2f, 0.14f, 2.6f}, 0.04f);
    Roof(s, m, w, d, h, true);
    AddShellAndDetail(doc, "house", s, detail);
    return doc;
}

}  // namespace

void AddBuildings(std::vector<ModelFile>& out) {
    for (const BuildingSpec& b : kBuildings)
        out.push_back({b.file, Building(b)});
    out.push_back({"shop_dealership",
                   ShopFront("shop_dealership", 24, 14, Emblem::Car, pal::kWhite, 0x1B98E0)});
    out.push_back({"shop_workshop",
                   ShopFront("shop_workshop", 20, 12, Emblem::Wrench, pal::kSand, 0xF4845F)});
    out.push_back(
        {"shop_fuel", ShopFront("shop_fuel", 14, 10, Emblem::Fuel, pal::kWhite, 0x3BB273)});
    out.push_back({"shop_clothing",
                   ShopFront("shop_clothing", 14, 10, Emblem::Shirt, pal::kApricot, 0xD7263D)});
    out.push_back(
        {"shop_house", ShopFront("shop_house", 12, 10, Emblem::House, pal::kSeaBlue, 0xF2C14E)});
    out.push_back({"house", House()});
}

}  // namespace artkit
