/*
 * Gathers the models of the kit's parts into one list and gives those parts shared helpers for
 * filling a document. A model first adds a material set, then builds primitives that refer to the
 * returned indices, and finally hangs them on nodes. Materials and nodes are only appended here,
 * so indices handed out earlier stay valid.
 */
#include "tools/artkit/kit.hpp"

#include "tools/artkit/palette.hpp"
#include "tools/artkit/shaper.hpp"

namespace artkit {

std::vector<ModelFile> AllModels() {
    std::vector<ModelFile> out;
    AddVehicles(out);
    AddPeople(out);
    AddBuildings(out);
    AddStreetFurniture(out);
    AddGround(out);
    return out;
}

// Only the paint carries its colour in the material; the other three keep a white base.
VehicleMaterials AddVehicleMaterials(GlbDocument& doc, unsigned paint) {
    VehicleMaterials m{};
    auto add = [&](GlbMaterial material) {
        doc.materials.push_back(std::move(material));
        return static_cast<int>(doc.materials.size() - 1);
    };
    GlbMaterial p;
    p.name = "Paint";
    p.baseColor = Srgb(paint);
    p.metallic = 0.3f;
    p.roughness = 0.28f;
    m.paint = add(p);
    GlbMaterial d;
    d.name = "Detail";  // tyres, rims, glass, trim: their colours are the vertices'
    d.metallic = 0.1f;
    d.roughness = 0.45f;
    m.detail = add(d);
    GlbMaterial l;
    l.name = "Lamp";  // head and tail lamps, glowing in their vertex colours
    l.emission = glm::vec3(1.6f);
    m.lamp = add(l);
    // Differs from "Lamp" only in name and strength: 4.0 against 1.6, 2.5 times the glow.
    GlbMaterial b;
    b.name = "BrakeLamp";
    b.emission = glm::vec3(4.0f);
    m.brake = add(b);
    return m;
}

SceneryMaterials AddSceneryMaterials(GlbDocument& doc) {
    SceneryMaterials m{};
    GlbMaterial surface;
    surface.name = "Surface";
    surface.roughness = 0.85f;
    doc.materials.push_back(surface);
    // Taken from the size, not fixed at 0, so a document that already holds three materials gets
    // 3, 4 and 5.
    m.surface = static_cast<int>(doc.materials.size() - 1);
    GlbMaterial glass;
    glass.name = "Glass";
    glass.metallic = 0.1f;
    glass.roughness = 0.12f;
    doc.materials.push_back(glass);
    m.glass = static_cast<int>(doc.materials.size() - 1);
    GlbMaterial glow;
    glow.name = "Glow";
    glow.emission = glm::vec3(2.5f);
    doc.materials.push_back(glow);
    m.glow = static_cast<int>(doc.materials.size() - 1);
    return m;
}

// `parent` is -1 or an index returned by an earlier call, since a node's parent must come before
// it.
int AddNode(GlbDocument& doc, const std::string& name, int parent, glm::vec3 position,
            std::vector<GlbPrimitive> parts, glm::quat rotation) {
    GlbNode n;
    n.name = name;
    n.parent = parent;
    n.position = position;
    n.rotation = rotation;
    n.primitives = std::move(parts);
    doc.nodes.push_back(std::move(n));
    return static_cast<int>(doc.nodes.size() - 1);
}

}  // namespace artkit
