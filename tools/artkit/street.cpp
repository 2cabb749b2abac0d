// Street furniture and plants: street trees and palms, street lamps, traffic lights with their
// lamps as nodes ("LampRed", "LampAmber", "LampGreen", each glowing; dark lenses stay behind
// them), benches, bins, a bus stop, signs, cones and the toll booth with its barrier arm
// ("Barrier", turning up about its hinge).

#include <cmath>

#include "tools/artkit/kit.hpp"
#include "tools/artkit/palette.hpp"
#include "tools/artkit/parts.hpp"
#include "tools/artkit/shaper.hpp"

namespace artkit {
namespace {

using glm::quat;
using glm::vec2;
using glm::vec3;
namespace pal = palette;
constexpr float kPi = 3.14159265358979f;

// Everything scales with `height`: at 6.5 the trunk ends at 3.58 and the main ball reaches down to
// about 3.2, so the trunk's top is buried in leaves. The crown stays below 0.94 of `height`.
GlbDocument Tree(float height, unsigned leaves, unsigned leavesDark) {
    GlbDocument doc;
    // The materials go into the document first, because Use needs their indices. Tints travel as
    // vertex colours, which lets differently coloured parts share one material.
    const SceneryMaterials m = AddSceneryMaterials(doc);
    Shaper s;
    s.Use(m.surface, Srgb(pal::kTrunk));
    s.Cone({0, 0, 0}, 0.2f, 0.13f, height * 0.55f, 6);
    const float c = height * 0.62f, r = height * 0.26f;
    s.Use(m.surface, Srgb(leaves));
    s.Ball({0, c + r * 0.35f, 0}, {r, r * 0.85f, r});
    // Color changes the tint alone and stays on the same material. The two darker balls are
    // smaller and set off to opposite sides, so they break up the round outline.
    s.Color(Srgb(leavesDark));
    s.Ball({r * 0.45f, c, r * 0.2f}, {r * 0.7f, r * 0.6f, r * 0.7f});
    s.Ball({-r * 0.4f, c - r * 0.1f, -r * 0.3f}, {r * 0.65f, r * 0.55f, r * 0.65f});
    AddNode(doc, "tree", -1, vec3(0), s.Take());
    return doc;
}

GlbDocument Palm(float height) {
    GlbDocument doc;
    const SceneryMaterials m = AddSceneryMaterials(doc);
    Shaper s;
    // A gently leaning trunk of ringed segments.
    s.Use(m.surface, Srgb(0x9C7A54));
    const int segments = 6;
    vec3 base(0);
    for (int k = 0; k < segments; ++k) {
        // Measured at the segment's top, so the last one reaches exactly t = 1 and `base` ends as
        // the crown, at (0.5, height, 0). The squared term makes the trunk lean more the higher it
        // gets.
        const float t = float(k + 1) / float(segments);
        const vec3 top(0.5f * t * t, height * t, 0);
        s.Push(base);
        // The segments stand upright and only step sideways. Each starts wider than the one below
        // ends, 0.185 on 0.17 for the second, which leaves the ledge that reads as a ring. Using
        // the slanted distance as height makes them overlap slightly rather than gap.
        s.Cone(vec3(0), 0.2f - 0.015f * float(k), 0.17f - 0.015f * float(k),
               glm::length(top - base), 6);
        s.Pop();
        base = top;
    }
    // Fronds: long drooping leaves round the crown, each two sloping blades.
    s.Use(m.surface, Srgb(pal::kLeaves));
    const vec3 crown = base;
    for (int k = 0; k < 9; ++k) {
        // Nine fronds stand 40 degrees apart, started off the X axis by 0.3 radians.
        const float a = 2 * kPi * float(k) / 9.0f + 0.3f;
        const vec3 out(std::cos(a), 0, std::sin(a));
        const vec3 side = glm::normalize(glm::cross(vec3(0, 1, 0), out));
        // The frond rises 0.35 over its first half and then falls to 0.7 below the crown, which
        // gives the droop.
        const vec3 mid = crown + out * 1.4f + vec3(0, 0.35f, 0);
        const vec3 tip = crown + out * 2.8f + vec3(0, -0.7f, 0);
        // Nine is odd, so the first and last fronds are both dark and lie side by side.
        s.Color(Srgb(k % 2 ? pal::kLeaves : pal::kLeavesDark));
        for (auto [a0, a1] : {std::pair{crown, mid}, std::pair{mid, tip}}) {
            s.Sheet({a0 - side * 0.12f, a1 - side * 0.45f, a1 + side * 0.45f, a0 + side * 0.12f},
                    vec3(0, 1, 0));
            // A sheet has one face only; this second one gives the blade an underside with its own
            // downward normal. Emit settles the winding from that normal.
            s.Sheet({a0 + side * 0.12f, a1 + side * 0.45f, a1 - side * 0.45f, a0 - side * 0.12f},
                    vec3(0, -1, 0));
        }
    }
    s.Color(Srgb(0x6B4A2B));
    // Covers the place where the trunk's top and the frond roots meet.
    s.Ball(crown + vec3(0, -0.1f, 0), vec3(0.35f), 0);  // coconuts and the crown's heart
    AddNode(doc, "palm", -1, vec3(0), s.Take());
    return doc;
}

GlbDocument StreetLamp() {
    GlbDocument doc;
    const SceneryMaterials m = AddSceneryMaterials(doc);
    Shaper s;
    s.Use(m.surface, Srgb(0x5C636B));
    s.Cylinder({0, 0.3f, 0}, {0, 1, 0}, 0.16f, 0.6f, 8);
    // The pole runs from the foot's top at 0.6 to 9.0, so the beam starting at 8.9 begins inside
    // it.
    s.Cone({0, 0.6f, 0}, 0.1f, 0.07f, 8.4f, 8);
    Beam(s, {0, 8.9f, 0}, {0, 9.1f, 1.6f}, 0.09f);
    s.Box({0, 9.05f, 1.9f}, {0.34f, 0.16f, 0.8f}, 0.04f);
    s.Use(m.glow, Srgb(0xFFE2A8));
    // The housing's underside is at 8.97; the glowing sheet hangs 0.01 below it so the two don't
    // flicker against each other. It needs no upper face, as the housing covers it.
    s.Sheet({{-0.13f, 8.96f, 1.58f},
             {0.13f, 8.96f, 1.58f},
             {0.13f, 8.96f, 2.22f},
             {-0.13f, 8.96f, 2.22f}},
            {0, -1, 0});
    AddNode(doc, "streetlamp", -1, vec3(0), s.Take());
    return doc;
}

// A traffic light facing +Z: a pole of 3.7 m and a head of 0.3 x 0.9 with three lamps. Each
// lamp's glowing disc is a node of its own; the dark lenses behind them stay.
GlbDocument TrafficLight() {
    GlbDocument doc;
    const SceneryMaterials m = AddSceneryMaterials(doc);
    // Made before any geometry, with none of its own, because the head and lamps need its index as
    // their parent.
    const int root = AddNode(doc, "trafficlight", -1, vec3(0), {});
    Shaper s;
    s.Use(m.surface, Srgb(0x4A5057));
    s.Cylinder({0, 1.85f, 0}, {0, 1, 0}, 0.07f, 3.7f, 6);
    s.Use(m.surface, Srgb(pal::kDarkTrim));
    s.Box({0, 3.3f, 0.12f}, {0.3f, 0.9f, 0.2f}, 0.03f);
    // Shared by the lenses, the lamp nodes, and by position with `names` and `colours` below; the
    // three arrays must stay in the same order, from the top down.
    const float heights[3] = {3.58f, 3.3f, 3.02f};
    for (float y : heights) {
        s.Color(Srgb(0x141414));
        s.Box({0, y, 0.225f}, {0.19f, 0.19f, 0.01f});  // the dark lens
        s.Color(Srgb(pal::kDarkTrim));
        s.Box({0, y + 0.1f, 0.28f}, {0.24f, 0.03f, 0.12f});  // visor
    }
    AddNode(doc, "Head", root, vec3(0), s.Take());
    const char* names[3] = {"LampRed", "LampAmber", "LampGreen"};
    const unsigned colours[3] = {0xFF2B2B, 0xFFB020, 0x30E060};
    for (int k = 0; k < 3; ++k) {
        s.Use(m.glow, Srgb(colours[k]));
        // Built round the origin, since the node's position puts it in place. The disc spans z
        // 0.225 to 0.245 and the lens ends at 0.23, so a lamp that is shown hides its lens.
        s.Cylinder({0, 0, 0}, {0, 0, 1}, 0.095f, 0.02f, 8);
        // Taking after each lamp keeps its disc out of the next node; otherwise the lamps could
        // not be shown one by one.
        AddNode(doc, names[k], root, {0, heights[k], 0.235f}, s.Take());
    }
    return doc;
}

GlbDocument Bench() {
    GlbDocument doc;
    const SceneryMaterials m = AddSceneryMaterials(doc);
    Shaper s;
    s.Use(m.surface, Srgb(pal::kWood));
    // Slats 0.14 deep at steps of 0.18 leave gaps of 0.04.
    for (float z : {-0.18f, 0.0f, 0.18f})
        s.Box({0, 0.45f, z}, {1.8f, 0.05f, 0.14f}, 0.015f);
    for (float y : {0.65f, 0.85f})
        s.Box({0, y, -0.3f}, {1.8f, 0.12f, 0.04f}, 0.015f);
    s.Use(m.surface, Srgb(0x3C4148));
    for (float x : {-0.75f, 0.75f}) {
        s.Box({x, 0.22f, 0}, {0.06f, 0.44f, 0.5f});
        // The back is on the -Z side, so whoever sits here faces +Z. The upright reaches 0.9 and
        // overlaps the back slats in depth, which joins them.
        s.Box({x, 0.65f, -0.32f}, {0.06f, 0.5f, 0.05f});
    }
    AddNode(doc, "bench", -1, vec3(0), s.Take());
    return doc;
}

GlbDocument Bin() {
    GlbDocument doc;
    const SceneryMaterials m = AddSceneryMaterials(doc);
    Shaper s;
    s.Use(m.surface, Srgb(pal::kPaintGreen));
    // Wider at the top than at the foot; the lid's underside at 0.89 sinks just below the rim at
    // 0.9 and hides it.
    s.Cone({0, 0, 0}, 0.24f, 0.28f, 0.9f, 8);
    s.Use(m.surface, Srgb(pal::kDarkTrim));
    s.Cylinder({0, 0.92f, 0}, {0, 1, 0}, 0.3f, 0.06f, 8);
    AddNode(doc, "bin", -1, vec3(0), s.Take());
    return doc;
}

GlbDocument BusStop() {
    GlbDocument doc;
    const SceneryMaterials m = AddSceneryMaterials(doc);
    Shaper s;
    s.Use(m.surface, Srgb(0x5C636B));
    for (float x : {-1.8f, 1.8f})
        for (float z : {-0.6f, 0.6f})
            s.Box({x, 1.2f, z}, {0.08f, 2.4f, 0.08f});
    s.Use(m.surface, Srgb(pal::kTrim));
    // The roof's underside at 2.39 dips into the posts, which end at 2.4, and it overhangs them on
    // all sides.
    s.Box({0, 2.45f, 0}, {4.0f, 0.12f, 1.6f}, 0.04f);
    s.Use(m.glass, Srgb(0x8FB8CF, 1.0f));
    // Glass closes the -Z side only, so the shelter is open towards +Z.
    s.Box({0, 1.3f, -0.62f}, {3.6f, 1.9f, 0.03f});
    s.Use(m.surface, Srgb(pal::kWood));
    s.Box({0, 0.48f, -0.35f}, {3.0f, 0.06f, 0.4f}, 0.015f);
    s.Use(m.glow, Srgb(0x1B98E0));
    s.Box({1.75f, 2.0f, 0.62f}, {0.5f, 0.5f, 0.04f});
    AddNode(doc, "busstop", -1, vec3(0), s.Take());
    return doc;
}

// A sign on a pole: `shape` sides (8: a stop sign), its face in `colour` with a white border.
GlbDocument Sign(const char* name, int sides, unsigned colour, float size) {
    GlbDocument doc;
    const SceneryMaterials m = AddSceneryMaterials(doc);
    Shaper s;
    s.Use(m.surface, Srgb(0x8A9199));
    s.Cylinder({0, 1.25f, 0}, {0, 1, 0}, 0.04f, 2.5f, 6);
    s.Use(m.surface, Srgb(pal::kWhite));
    // Half a side's angle, which lays an edge level at the top instead of a corner: 22.5 degrees
    // for eight sides, 45 for four.
    const float turn = sides == 8 ? kPi / 8 : kPi / 4;
    const vec2 plate[] = {{0, -0.02f}, {size * 0.5f, -0.02f}, {size * 0.5f, 0.02f}, {0, 0.02f}};
    s.Lathe({0, 2.4f, 0.05f}, {0, 0, 1}, plate, sides, turn);
    s.Use(m.surface, Srgb(colour));
    // Layers stack towards +Z: the plate ends at z 0.07, the coloured face at 0.08 and the white
    // marks at 0.09. The face's smaller radius, 0.44 against 0.5 of `size`, leaves the border.
    const vec2 face[] = {{0, 0.02f}, {size * 0.44f, 0.02f}, {size * 0.44f, 0.03f}, {0, 0.03f}};
    s.Lathe({0, 2.4f, 0.05f}, {0, 0, 1}, face, sides, turn);
    if (sides == 8) {
        s.Use(m.surface, Srgb(pal::kWhite));
        s.Box({0, 2.4f, 0.085f}, {size * 0.55f, size * 0.12f, 0.01f});
    } else {
        // The parking sign's P.
        s.Use(m.surface, Srgb(pal::kWhite));
        // The stem, then the bowl's top, bottom and right side. The boxes overlap, which doesn't
        // show because they share one colour and one front plane.
        s.Box({-size * 0.1f, 2.4f, 0.085f}, {size * 0.09f, size * 0.5f, 0.01f});
        s.Box({size * 0.02f, 2.4f + size * 0.17f, 0.085f}, {size * 0.24f, size * 0.08f, 0.01f});
        s.Box({size * 0.02f, 2.4f + size * 0.02f, 0.085f}, {size * 0.24f, size * 0.08f, 0.01f});
        s.Box({size * 0.13f, 2.4f + size * 0.095f, 0.085f}, {size * 0.08f, size * 0.2f, 0.01f});
    }
    AddNode(doc, name, -1, vec3(0), s.Take());
    return doc;
}

GlbDocument Cone() {
    GlbDocument doc;
    const SceneryMaterials m = AddSceneryMaterials(doc);
    Shaper s;
    s.Use(m.surface, Srgb(0xF26A1B));
    s.Box({0, 0.02f, 0}, {0.4f, 0.04f, 0.4f}, 0.01f);
    // Each part begins at the height and radius where the one below ends, 0.12 at 0.22 and 0.09 at
    // 0.36, so the bands meet without a ledge. Changing one means changing its neighbour.
    s.Cone({0, 0.04f, 0}, 0.15f, 0.12f, 0.18f, 8);
    s.Color(Srgb(pal::kWhite));
    s.Cone({0, 0.22f, 0}, 0.12f, 0.09f, 0.14f, 8);
    s.Color(Srgb(0xF26A1B));
    s.Cone({0, 0.36f, 0}, 0.09f, 0.02f, 0.34f, 8);
    AddNode(doc, "cone", -1, vec3(0), s.Take());
    return doc;
}

// The toll booth: a cabin with windows on all sides, a roof over the lane on two posts, and the
// barrier arm ("Barrier") across the lane to its right, hinged at its post.
GlbDocument TollBooth() {
    GlbDocument doc;
    const SceneryMaterials m = AddSceneryMaterials(doc);
    const int root = AddNode(doc, "tollbooth", -1, vec3(0), {});
    Shaper s;
    s.Use(m.surface, Srgb(pal::kCurb));
    s.Box({0, 0.1f, 0}, {2.2f, 0.2f, 4.0f}, 0.05f);  // island
    s.Use(m.surface, Srgb(pal::kApricot));
    s.Box({0, 0.7f, 0}, {1.6f, 1.0f, 2.4f}, 0.05f);
    s.Use(m.glass, Srgb(pal::kGlass));
    // One glass box, 0.01 proud of the cabin wall on each side, stands between wall and roof and
    // so makes the windows all round.
    s.Box({0, 1.75f, 0}, {1.62f, 1.1f, 2.42f}, 0.02f);
    s.Use(m.surface, Srgb(pal::kTrim));
    s.Box({0, 2.4f, 0}, {1.8f, 0.2f, 2.6f}, 0.05f);
    // The canopy over the lane.
    s.Use(m.surface, Srgb(0x5C636B));
    // Both posts stand on the booth's side, clear of the cabin's ends at z 1.2, and the roof
    // reaches out from them over the lane, to x 5.1.
    for (float z : {-1.6f, 1.6f})
        s.Box({-0.6f, 2.6f, z}, {0.2f, 5.2f, 0.2f});
    s.Use(m.surface, Srgb(pal::kTrim));
    s.Box({2.0f, 5.3f, 0}, {6.2f, 0.4f, 4.2f}, 0.08f);
    s.Use(m.glow, Srgb(pal::kPaintGreen));
    s.Box({2.6f, 5.3f, 2.12f}, {2.0f, 0.25f, 0.04f});  // the lane's sign
    s.Use(m.surface, Srgb(0xE9D985));
    s.Box({1.25f, 0.55f, 1.4f}, {0.3f, 1.1f, 0.3f}, 0.04f);  // the barrier's post
    AddNode(doc, "Booth", root, vec3(0), s.Take());
    // The arm, from its hinge across 3.2 m of lane, in red and white bands.
    for (int k = 0; k < 4; ++k) {
        s.Use(m.surface, Srgb(k % 2 ? pal::kWhite : pal::kPaintRed));
        // Laid out from the node's origin, which is the hinge, so turning the node about Z lifts
        // the arm. Bands run from x 0.2 to 3.4, starting red; the 0.2 clears the post, whose half
        // width is 0.15.
        s.Box({0.2f + 0.8f * float(k) + 0.4f, 0, 0}, {0.8f, 0.1f, 0.08f});
    }
    // The booth was taken already, so this holds the arm alone and it can move by itself.
    AddNode(doc, "Barrier", root, {1.25f, 1.0f, 1.4f}, s.Take());
    return doc;
}

GlbDocument Hydrant() {
    GlbDocument doc;
    const SceneryMaterials m = AddSceneryMaterials(doc);
    Shaper s;
    s.Use(m.surface, Srgb(pal::kPaintRed));
    s.Cylinder({0, 0.3f, 0}, {0, 1, 0}, 0.11f, 0.6f, 8);
    s.Ball({0, 0.62f, 0}, vec3(0.12f), 0);
    // One cylinder through the body makes both outlets: it is 0.36 long and the body 0.11 in
    // radius, so 0.07 sticks out on each side.
    s.Cylinder({0, 0.42f, 0}, {1, 0, 0}, 0.05f, 0.36f, 6);
    AddNode(doc, "hydrant", -1, vec3(0), s.Take());
    return doc;
}

}  // namespace

// Small furniture is drawn only near.
constexpr float kFurnitureDistance = kNearDetail;

ModelFile Near(const char* name, GlbDocument doc, float distance) {
    // Group nodes without geometry keep their own setting. The document must be complete by now,
    // as nodes added later would not get the distance.
    for (GlbNode& n : doc.nodes)
        if (!n.primitives.empty()) n.drawDistance = distance;
    return {name, std::move(doc)};
}

void AddStreetFurniture(std::vector<ModelFile>& out) {
    out.push_back({"tree", Tree(6.5f, pal::kLeaves, pal::kLeavesDark)});
    // The small tree's darker tint is the big tree's lighter one, so the two look related.
    out.push_back({"tree_small", Tree(5.0f, 0x6FAF4F, pal::kLeaves)});
    out.push_back({"palm", Palm(8.0f)});
    // Tall pieces take a distance of their own instead of the small furniture's. Trees, the palm
    // and the toll booth skip Near, so their nodes keep whatever distance they were built with.
    out.push_back(Near("streetlamp", StreetLamp(), kTallDetail));
    out.push_back(Near("trafficlight", TrafficLight(), kTallDetail));
    out.push_back(Near("bench", Bench(), kFurnitureDistance));
    out.push_back(Near("bin", Bin(), kFurnitureDistance));
    out.push_back(Near("busstop", BusStop(), kFurnitureDistance));
    out.push_back(
        Near("sign_stop", Sign("sign_stop", 8, pal::kPaintRed, 0.75f), kFurnitureDistance));
    out.push_back(
        Near("sign_parking", Sign("sign_parking", 4, pal::kPaintBlue, 0.7f), kFurnitureDistance));
    out.push_back(Near("cone", Cone(), kFurnitureDistance));
    out.push_back({"tollbooth", TollBooth()});
    out.push_back(Near("hydrant", Hydrant(), kFurnitureDistance));
}

}  // namespace artkit
