// The people: a walker whose head, torso, arms and legs are nodes of their own, with "Idle",
// "Walk" and "Run" clips (contact, down, pass, up for each stride; the run longer, arms bent),
// and the rider, the same body seated. Skin, shirt, trousers, shoes and hair are materials of
// their own, so a store's choices can recolour them.

#include <cmath>

#include "tools/artkit/kit.hpp"
#include "tools/artkit/palette.hpp"
#include "tools/artkit/shaper.hpp"

namespace artkit {
namespace {

using glm::quat;
using glm::vec3;
using glm::vec4;
namespace pal = palette;

struct PersonMaterials {
    int skin, shirt, trousers, shoes, hair;
};

PersonMaterials AddPersonMaterials(GlbDocument& doc, unsigned shirt) {
    auto add = [&](const char* name, unsigned colour, float roughness) {
        GlbMaterial m;
        m.name = name;
        m.baseColor = Srgb(colour);
        m.roughness = roughness;
        doc.materials.push_back(m);
        return static_cast<int>(doc.materials.size() - 1);
    };
    PersonMaterials m{};
    m.skin = add("Skin", pal::kSkins[1], 0.7f);
    m.shirt = add("Shirt", shirt, 0.9f);
    m.trousers = add("Trousers", pal::kTrousers[0], 0.9f);
    m.shoes = add("Shoes", pal::kShoes, 0.6f);
    m.hair = add("Hair", pal::kHair, 0.8f);
    return m;
}

// Indices of the body's nodes.
struct Body {
    int root, hips, torso, head, armUpper[2], armLower[2], legUpper[2], legLower[2];
};

quat TurnX(float degrees) {
    return glm::angleAxis(glm::radians(degrees), vec3(1, 0, 0));
}
quat TurnZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), vec3(0, 0, 1));
}

// A person 1.75 m tall standing on the origin, facing +Z: hips at 0.95, shoulders at 1.45.
Body MakeBody(GlbDocument& doc, const PersonMaterials& m, const char* name) {
    Body b{};
    Shaper s;
    b.root = AddNode(doc, name, -1, vec3(0), {});
    b.hips = AddNode(doc, "Hips", b.root, {0, 0.95f, 0}, {});
    s.Use(m.trousers);
    s.Box({0, -0.02f, 0}, {0.34f, 0.16f, 0.2f}, 0.04f);
    doc.nodes[static_cast<std::size_t>(b.hips)].primitives = s.Take();

    s.Use(m.shirt);
    const glm::vec2 chest[] = {{-0.11f, 0.0f}, {0.11f, 0.0f},   {0.12f, 0.3f},
                               {0.09f, 0.48f}, {-0.09f, 0.48f}, {-0.12f, 0.3f}};
    // The chest: a side view (deeper at the ribs), as wide as the shoulders.
    s.Extrude(chest, 0.19f, 0.05f);
    s.Box({0, 0.44f, 0}, {0.45f, 0.1f, 0.2f}, 0.04f);  // shoulders
    s.Use(m.skin);
    s.Box({0, 0.51f, 0}, {0.09f, 0.06f, 0.09f});  // neck
    b.torso = AddNode(doc, "Torso", b.hips, {0, 0.05f, 0}, s.Take());

    s.Use(m.skin);
    s.Box({0, 0.12f, 0.01f}, {0.19f, 0.23f, 0.21f}, 0.05f);
    s.Box({0, 0.1f, 0.115f}, {0.04f, 0.05f, 0.03f}, 0.01f);  // nose
    s.Use(m.hair);
    s.Box({0, 0.225f, -0.005f}, {0.205f, 0.07f, 0.225f}, 0.03f);
    s.Box({0, 0.15f, -0.095f}, {0.205f, 0.13f, 0.05f}, 0.02f);
    b.head = AddNode(doc, "Head", b.torso, {0, 0.5f, 0}, s.Take());

    const char* armUpper[2] = {"ArmUpperL", "ArmUpperR"};
    const char* armLower[2] = {"ArmLowerL", "ArmLowerR"};
    const char* legUpper[2] = {"LegUpperL", "LegUpperR"};
    const char* legLower[2] = {"LegLowerL", "LegLowerR"};
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? -1.0f : 1.0f;
        s.Use(m.shirt);
        s.Box({0, -0.14f, 0}, {0.11f, 0.3f, 0.12f}, 0.035f);
        b.armUpper[k] = AddNode(doc, armUpper[k], b.torso, {side * 0.24f, 0.44f, 0}, s.Take());
        s.Use(m.skin);
        s.Box({0, -0.12f, 0}, {0.09f, 0.26f, 0.1f}, 0.03f);
        s.Box({0, -0.28f, 0.01f}, {0.08f, 0.09f, 0.1f}, 0.025f);  // hand
        b.armLower[k] = AddNode(doc, armLower[k], b.armUpper[k], {0, -0.29f, 0}, s.Take());
        s.Use(m.trousers);
        s.Box({0, -0.22f, 0}, {0.15f, 0.46f, 0.16f}, 0.04f);
        b.legUpper[k] = AddNode(doc, legUpper[k], b.hips, {side * 0.095f, -0.03f, 0}, s.Take());
        s.Use(m.trousers);
        s.Box({0, -0.2f, 0}, {0.12f, 0.42f, 0.13f}, 0.035f);
        s.Use(m.shoes);
        s.Box({0, -0.44f, 0.04f}, {0.12f, 0.07f, 0.26f}, 0.025f);
        b.legLower[k] = AddNode(doc, legLower[k], b.legUpper[k], {0, -0.44f, 0}, s.Take());
    }
    return b;
}

// A rotation channel of `node` through `angles` (about X, degrees) at even steps over `cycle`
// seconds, the last key equal to the first so the cycle closes.
GlbChannel Swing(int node, float cycle, std::initializer_list<float> angles) {
    GlbChannel c;
    c.node = node;
    const int n = static_cast<int>(angles.size());
    int k = 0;
    for (float a : angles) {
        c.times.push_back(cycle * float(k) / float(n));
        const quat q = TurnX(a);
        c.values.push_back({q.x, q.y, q.z, q.w});
        ++k;
    }
    c.times.push_back(cycle);
    c.values.push_back(c.values.front());
    return c;
}

// The hips' height through a stride of `stride` seconds: two bobs, down at each contact and up
// at each pass (the first half's keys repeated for the second).
GlbChannel Bob(int hips, float stride, float base, float drop) {
    GlbChannel c;
    c.node = hips;
    c.path = GlbChannel::Path::Position;
    const float half = stride / 2;
    const float heights[] = {base - drop, base, base - drop, base};
    for (int k = 0; k <= 4; ++k) {
        c.times.push_back(half * float(k) / 4.0f);
        c.values.push_back({0, heights[k % 4], 0, 0});
    }
    for (std::size_t k = 1; k <= 4; ++k) {
        c.times.push_back(half + c.times[k]);
        c.values.push_back(c.values[k]);
    }
    return c;
}

// Eight keys a stride: left contact, down, pass, up, right contact, down, pass, up.
void AddClips(GlbDocument& doc, const Body& b) {
    const float walk = 1.0f, run = 0.66f;
    GlbAnimation idle{"Idle", {}};
    idle.channels.push_back(Swing(b.torso, 3.0f, {0.0f, 1.5f}));
    idle.channels.push_back(Swing(b.armLower[0], 3.0f, {-6.0f, -9.0f}));
    idle.channels.push_back(Swing(b.armLower[1], 3.0f, {-6.0f, -9.0f}));
    doc.animations.push_back(idle);

    GlbAnimation w{"Walk", {}};
    // Left leg forward at the first contact (negative turns swing a limb forward).
    w.channels.push_back(Swing(b.legUpper[0], walk, {-24, -14, 0, 12, 20, 8, -12, -22}));
    w.channels.push_back(Swing(b.legUpper[1], walk, {20, 8, -12, -22, -24, -14, 0, 12}));
    w.channels.push_back(Swing(b.legLower[0], walk, {4, 12, 35, 20, 10, 4, 45, 25}));
    w.channels.push_back(Swing(b.legLower[1], walk, {10, 4, 45, 25, 4, 12, 35, 20}));
    w.channels.push_back(Swing(b.armUpper[0], walk, {18, 10, 0, -10, -18, -10, 0, 10}));
    w.channels.push_back(Swing(b.armUpper[1], walk, {-18, -10, 0, 10, 18, 10, 0, -10}));
    w.channels.push_back(Swing(b.armLower[0], walk, {-12, -14, -16, -20, -24, -20, -16, -14}));
    w.channels.push_back(Swing(b.armLower[1], walk, {-24, -20, -16, -14, -12, -14, -16, -20}));
    w.channels.push_back(Swing(b.torso, walk, {3, 3, 3, 3, 3, 3, 3, 3}));
    w.channels.push_back(Bob(b.hips, walk, 0.95f, 0.035f));
    doc.animations.push_back(w);

    GlbAnimation r{"Run", {}};
    r.channels.push_back(Swing(b.legUpper[0], run, {-45, -30, 5, 30, 35, 15, -25, -45}));
    r.channels.push_back(Swing(b.legUpper[1], run, {35, 15, -25, -45, -45, -30, 5, 30}));
    r.channels.push_back(Swing(b.legLower[0], run, {15, 40, 95, 70, 20, 15, 100, 60}));
    r.channels.push_back(Swing(b.legLower[1], run, {20, 15, 100, 60, 15, 40, 95, 70}));
    r.channels.push_back(Swing(b.armUpper[0], run, {35, 20, 0, -25, -40, -25, 0, 20}));
    r.channels.push_back(Swing(b.armUpper[1], run, {-40, -25, 0, 20, 35, 20, 0, -25}));
    r.channels.push_back(Swing(b.armLower[0], run, {-80, -85, -90, -95, -95, -90, -85, -80}));
    r.channels.push_back(Swing(b.armLower[1], run, {-95, -90, -85, -80, -80, -85, -90, -95}));
    r.channels.push_back(Swing(b.torso, run, {12, 12, 12, 12, 12, 12, 12, 12}));
    r.channels.push_back(Bob(b.hips, run, 0.93f, 0.06f));
    doc.animations.push_back(r);
}

GlbDocument Walker() {
    GlbDocument doc;
    const PersonMaterials m = AddPersonMaterials(doc, pal::kShirts[0]);
    const Body b = MakeBody(doc, m, "walker");
    AddClips(doc, b);
    return doc;
}

// The rider: the body seated astride, hands forward on the bars, its hips at the origin (the
// seat).
GlbDocument Rider() {
    GlbDocument doc;
    const PersonMaterials m = AddPersonMaterials(doc, pal::kShirts[1]);
    const Body b = MakeBody(doc, m, "rider");
    auto turn = [&](int node, quat q) { doc.nodes[static_cast<std::size_t>(node)].rotation = q; };
    doc.nodes[static_cast<std::size_t>(b.hips)].position = vec3(0);
    turn(b.torso, TurnX(18));
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? -1.0f : 1.0f;
        turn(b.legUpper[k], TurnX(-80) * TurnZ(side * 12));
        turn(b.legLower[k], TurnX(95));
        turn(b.armUpper[k], TurnX(-55) * TurnZ(side * -8));
        turn(b.armLower[k], TurnX(-25));
    }
    return doc;
}

}  // namespace

void AddPeople(std::vector<ModelFile>& out) {
    out.push_back({"walker", Walker()});
    out.push_back({"rider", Rider()});
}

}  // namespace artkit
