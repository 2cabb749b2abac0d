// The vehicles: six road vehicles and the sports car in the dealership's first paint, each a
// bevelled body with its cabin of glass and pillars, lamps, a grille, wheels with tyres and rims
// and doors of their own; the motorcycle, the jet ski, the trailers, and the wheel shop's rims.
// Nodes the game finds by name: "Body", "DoorL", "DoorR", "WheelFL", "WheelFR", "WheelRL",
// "WheelRR", "BrakeLamps" (and "WheelF", "WheelR" on two wheels, "WheelL", "WheelR" on trailers).

#include <cmath>

#include "tools/artkit/kit.hpp"
#include "tools/artkit/palette.hpp"
#include "tools/artkit/parts.hpp"
#include "tools/artkit/shaper.hpp"
#include "tools/artkit/vehicle_sizes.hpp"

namespace artkit {
namespace {

// Parts on the body's skin (doors, lamps) whose shadow falls inside the body's own: they cast
// none, a draw less in each shadow cascade.
void NoShadow(GlbDocument& doc, int node) {
    doc.nodes[static_cast<std::size_t>(node)].castShadows = false;
}

using glm::vec2;
using glm::vec3;
using glm::vec4;
namespace pal = palette;

// The lamps, the grille and the bumpers at both ends of a car-like body.
void Ends(Shaper& s, const VehicleMaterials& m, float w, float zF, float zR, float yb, float yLamp,
          float lampWidth) {
    s.Use(m.detail, Srgb(pal::kBumper));
    s.Box({0, yb + 0.1f, zF - 0.05f}, {w + 0.04f, 0.17f, 0.16f}, 0.04f);
    s.Box({0, yb + 0.1f, zR + 0.05f}, {w + 0.04f, 0.17f, 0.16f}, 0.04f);
    s.Color(Srgb(pal::kDarkTrim));
    s.Box({0, yLamp - 0.02f, zF + 0.005f}, {w * 0.42f, 0.14f, 0.04f}, 0.01f);  // grille
    s.Use(m.lamp, Srgb(pal::kHeadLamp));
    for (float x : {-1.0f, 1.0f}) {
        s.Box({x * (w / 2 - lampWidth / 2 - 0.08f), yLamp, zF + 0.002f}, {lampWidth, 0.11f, 0.05f},
              0.015f);
        s.Color(Srgb(0x7A0A16));
        s.Box({x * (w / 2 - 0.2f), yLamp, zR - 0.002f}, {0.26f, 0.13f, 0.05f}, 0.015f);
        s.Color(Srgb(pal::kAmber));
        s.Box({x * (w / 2 - 0.045f), yLamp, zF - 0.08f}, {0.05f, 0.06f, 0.1f});
        s.Color(Srgb(pal::kHeadLamp));
    }
}

// Four wheels, left and right meshes, as nodes under `parent`.
void CarWheels(GlbDocument& doc, int parent, const VehicleMaterials& m, float track, float zFront,
               float zRear, float r, float w, RimStyle style) {
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int k = 0; k < 4; ++k) {
        const float side = k % 2 ? 1.0f : -1.0f;
        AddWheel(doc, names[k], parent, {side * track / 2, r, k < 2 ? zFront : zRear}, m.detail, r,
                 w, side, style);
    }
}

// A door: a thin panel on the body's side, its node at the hinge (its front edge).
void Door(GlbDocument& doc, int parent, const VehicleMaterials& m, const char* name, float side,
          float x, float zFront, float length, float yLow, float yHigh) {
    Shaper s;
    s.Use(m.paint);
    const float yMid = (yLow + yHigh) / 2;
    s.Box({side * 0.012f, 0, -length / 2}, {0.024f, yHigh - yLow, length - 0.02f}, 0.01f);
    s.Use(m.detail, Srgb(pal::kDarkTrim));
    s.Box({side * 0.028f, (yHigh - yLow) * 0.3f, -length + 0.22f}, {0.02f, 0.03f, 0.14f});
    NoShadow(doc, AddNode(doc, name, parent, {side * x, yMid, zFront}, s.Take()));
}

// Glass with pillars and a roof: the side view's corners from the windscreen's foot round to
// the rear window's foot, across `half` of the width.
void Cabin(Shaper& s, const VehicleMaterials& m, float half, float yBelt, float roof, float zFoot,
           float zTop, float zBackTop, float zBack, float bPillar) {
    s.Use(m.detail, Srgb(pal::kGlass));
    const vec2 glass[] = {
        {zFoot, yBelt}, {zTop, roof - 0.05f}, {zBackTop, roof - 0.05f}, {zBack, yBelt}};
    s.Extrude(glass, half, 0.035f);
    s.Use(m.paint);
    const vec2 top[] = {{zTop + 0.03f, roof - 0.07f},
                        {zTop, roof},
                        {zBackTop, roof},
                        {zBackTop - 0.03f, roof - 0.07f}};
    s.Extrude(top, half + 0.01f, 0.03f);
    for (float x : {-1.0f, 1.0f}) {
        const float px = x * (half + 0.004f);
        Beam(s, {px, yBelt, zFoot - 0.02f}, {px, roof - 0.04f, zTop - 0.01f}, 0.07f);
        Beam(s, {px, yBelt, zBack + 0.02f}, {px, roof - 0.04f, zBackTop + 0.01f}, 0.09f);
        Beam(s, {px, yBelt, bPillar}, {px, roof - 0.04f, bPillar - 0.04f}, 0.08f);
    }
}

// The lower body of a car with wheel arches: a band above the wheels from end to end, and
// below it the nose, the sills and the tail between the arches. Dark wells fill the arches.
void LowerBody(Shaper& s, const VehicleMaterials& m, const CarSpec& c, float zFront, float zRear) {
    const float zF = c.length / 2, zR = -c.length / 2, yb = c.clearance, yt = c.beltline;
    const float half = c.width / 2, r = c.wheelRadius;
    const float arch = r + 0.07f, yA = 2 * r + 0.05f;
    s.Use(m.paint);
    const vec2 band[] = {
        {zR, yA},         {zF, yA},        {zF - 0.03f, yt - 0.12f}, {zF - 0.35f, yt - 0.02f},
        {zR + 0.25f, yt}, {zR, yt - 0.08f}};
    s.Extrude(band, half, 0.06f);
    const vec2 nose[] = {{zFront + arch, yb + 0.04f},
                         {zF - 0.16f, yb},
                         {zF, yb + 0.16f},
                         {zF, yA},
                         {zFront + arch, yA}};
    s.Extrude(nose, half, 0.05f);
    const vec2 tail[] = {{zR + 0.14f, yb},
                         {zRear - arch, yb + 0.04f},
                         {zRear - arch, yA},
                         {zR, yA},
                         {zR, yb + 0.14f}};
    s.Extrude(tail, half, 0.05f);
    const vec2 sill[] = {
        {zRear + arch, yb}, {zFront - arch, yb}, {zFront - arch, yA}, {zRear + arch, yA}};
    s.Extrude(sill, half, 0.05f);
    s.Use(m.detail, Srgb(pal::kDarkTrim));
    for (float z : {zFront, zRear})
        s.Box({0, (yb + yA) / 2 + 0.04f, z},
              {c.width - 2 * c.wheelWidth - 0.12f, yA - yb, 2 * arch});
}

// A car, van or pickup in the given paint.
GlbDocument Car(const CarSpec& c, unsigned paint) {
    GlbDocument doc;
    const VehicleMaterials m = AddVehicleMaterials(doc, paint);
    const float zF = c.length / 2, zR = -c.length / 2, yb = c.clearance, yt = c.beltline;
    const float half = c.width / 2, H = c.height;
    const float zFront = FrontAxleZ(c), zRear = RearAxleZ(c);
    const int root = AddNode(doc, c.file, -1, vec3(0), {});

    Shaper s;
    LowerBody(s, m, c, zFront, zRear);
    const float cabinHalf = half - 0.12f;
    const float rise = H - yt;
    switch (c.kind) {
        case CarKind::Van: {
            // A tall panel body behind a short bonnet; glass only at the cab.
            s.Use(m.paint);
            const vec2 box[] = {{zR, yt - 0.02f},
                                {c.cabinFront, yt - 0.02f},
                                {c.cabinFront - rise * 0.75f, H - 0.06f},
                                {zR + 0.08f, H},
                                {zR, H - 0.08f}};
            s.Extrude(box, half - 0.03f, 0.07f);
            s.Use(m.detail, Srgb(pal::kGlass));
            const float zTop = c.cabinFront - rise * 0.75f;
            const float slope = rise * 0.75f;
            // The windscreen on the slanted front, side windows of the cab.
            const vec3 n = glm::normalize(vec3(0, slope, rise));
            s.Sheet({{-cabinHalf, yt + 0.05f, c.cabinFront - 0.04f},
                     {cabinHalf, yt + 0.05f, c.cabinFront - 0.04f},
                     {cabinHalf, H - 0.12f, zTop + 0.06f},
                     {-cabinHalf, H - 0.12f, zTop + 0.06f}},
                    n);
            for (float x : {-1.0f, 1.0f})
                s.Sheet({{x * (half - 0.025f), yt + 0.08f, c.cabinFront - 0.15f},
                         {x * (half - 0.025f), yt + 0.08f, c.cabinFront - 1.05f},
                         {x * (half - 0.025f), H - 0.2f, c.cabinFront - 1.05f},
                         {x * (half - 0.025f), H - 0.2f, zTop - 0.05f}},
                        {x, 0, 0});
            break;
        }
        case CarKind::Pickup: {
            Cabin(s, m, cabinHalf, yt, H, c.cabinFront, c.cabinFront - rise * 0.8f,
                  c.cabinRear + 0.08f, c.cabinRear, c.cabinRear + 0.05f);
            // The bed: walls and a tailgate round a dark floor.
            s.Use(m.paint);
            const float bedFront = c.cabinRear - 0.08f, bedTop = yt + 0.4f;
            for (float x : {-1.0f, 1.0f})
                s.Box({x * (half - 0.05f), (yt + bedTop) / 2, (bedFront + zR) / 2},
                      {0.1f, bedTop - yt, bedFront - zR}, 0.025f);
            s.Box({0, (yt + bedTop) / 2, bedFront}, {c.width - 0.1f, bedTop - yt, 0.08f}, 0.025f);
            s.Box({0, (yt + bedTop) / 2 - 0.02f, zR + 0.04f},
                  {c.width - 0.1f, bedTop - yt - 0.04f, 0.08f}, 0.025f);
            s.Use(m.detail, Srgb(pal::kDarkTrim));
            s.Box({0, yt + 0.01f, (bedFront + zR) / 2},
                  {c.width - 0.2f, 0.02f, bedFront - zR - 0.1f});
            break;
        }
        default: {
            const float rake = c.kind == CarKind::Sports ? 1.6f : 1.15f;
            const float back = c.kind == CarKind::Hatchback || c.kind == CarKind::Suv ? 0.3f
                               : c.kind == CarKind::Sports                            ? 1.2f
                                                                                      : 0.85f;
            Cabin(s, m, cabinHalf, yt, H, c.cabinFront, c.cabinFront - rise * rake,
                  c.cabinRear + rise * back, c.cabinRear, c.cabinFront - c.doorLength + 0.05f);
            if (c.kind == CarKind::Sports) {
                // A low wing on the tail.
                s.Use(m.detail, Srgb(pal::kDarkTrim));
                s.Box({0, yt + 0.16f, zR + 0.22f}, {c.width - 0.3f, 0.04f, 0.3f}, 0.01f);
                for (float x : {-0.55f, 0.55f})
                    s.Box({x, yt + 0.07f, zR + 0.25f}, {0.05f, 0.16f, 0.12f});
            }
            break;
        }
    }
    // Mirrors on the doors' front corners.
    s.Use(m.paint);
    for (float x : {-1.0f, 1.0f})
        s.Box({x * (half + 0.07f), yt + 0.1f, c.cabinFront - 0.12f}, {0.13f, 0.1f, 0.17f}, 0.02f);
    Ends(s, m, c.width, zF, zR, yb, yt - 0.17f, c.kind == CarKind::Sports ? 0.4f : 0.3f);
    const int body = AddNode(doc, "Body", root, vec3(0), s.Take());
    (void)body;

    // Brake lamps: a brighter red over the tail lamps, its own node so the game can light it.
    s.Use(m.brake, Srgb(0xFF2A3A));
    for (float x : {-1.0f, 1.0f})
        s.Box({x * (half - 0.2f), yt - 0.17f, zR - 0.012f}, {0.22f, 0.09f, 0.03f});
    NoShadow(doc, AddNode(doc, "BrakeLamps", root, vec3(0), s.Take()));

    const float doorFront = c.kind == CarKind::Van ? c.cabinFront - 0.1f : c.cabinFront + 0.04f;
    Door(doc, root, m, "DoorL", -1, half, doorFront, c.doorLength, yb + 0.08f, yt - 0.03f);
    Door(doc, root, m, "DoorR", 1, half, doorFront, c.doorLength, yb + 0.08f, yt - 0.03f);
    CarWheels(doc, root, m, c.track, zFront, zRear, c.wheelRadius, c.wheelWidth, RimStyle::Spokes);
    return doc;
}

// A delivery truck or the tow truck: a tall cab, a frame, and a box or a flat bed with a boom.
GlbDocument Truck(const CarSpec& c, unsigned paint, bool tow) {
    GlbDocument doc;
    const VehicleMaterials m = AddVehicleMaterials(doc, paint);
    const float zF = c.length / 2, zR = -c.length / 2, half = c.width / 2;
    const float zFront = FrontAxleZ(c), zRear = RearAxleZ(c), r = c.wheelRadius;
    const float cabBack = zF - 2.1f, frameTop = 2 * r + 0.12f;
    const int root = AddNode(doc, c.file, -1, vec3(0), {});
    Shaper s;
    // Frame and wheel wells.
    s.Use(m.detail, Srgb(pal::kDarkTrim));
    s.Box({0, frameTop - 0.12f, (zF + zR) / 2}, {c.width - 0.7f, 0.24f, c.length - 0.3f});
    // The cab: a bevelled block with a raked screen.
    s.Use(m.paint);
    const float cabTop = c.height - 0.15f;
    const vec2 cab[] = {{cabBack, frameTop}, {zF - 0.05f, frameTop}, {zF, frameTop + 0.25f},
                        {zF - 0.05f, 1.55f}, {zF - 0.35f, cabTop},   {cabBack, cabTop}};
    s.Extrude(cab, half - 0.05f, 0.08f);
    s.Use(m.detail, Srgb(pal::kGlass));
    const vec3 screen = glm::normalize(vec3(0, 0.3f, cabTop - 1.55f));
    s.Sheet({{-(half - 0.2f), 1.62f, zF - 0.055f},
             {half - 0.2f, 1.62f, zF - 0.055f},
             {half - 0.25f, cabTop - 0.12f, zF - 0.31f},
             {-(half - 0.25f), cabTop - 0.12f, zF - 0.31f}},
            screen);
    for (float x : {-1.0f, 1.0f})
        s.Sheet({{x * (half - 0.048f), 1.6f, zF - 0.2f},
                 {x * (half - 0.048f), 1.6f, cabBack + 0.5f},
                 {x * (half - 0.048f), cabTop - 0.15f, cabBack + 0.5f},
                 {x * (half - 0.048f), cabTop - 0.15f, zF - 0.42f}},
                {x, 0, 0});
    if (!tow) {
        // The cargo box.
        s.Use(m.detail, Srgb(pal::kPaintWhite));
        s.Box({0, (frameTop + c.height) / 2 + 0.05f, (cabBack - 0.1f + zR) / 2},
              {c.width, c.height - frameTop, cabBack - 0.1f - zR}, 0.08f);
        s.Color(Srgb(pal::kMetal));
        s.Box({0, (frameTop + c.height) / 2, zR - 0.01f},
              {0.04f, c.height - frameTop - 0.2f, 0.03f});
    } else {
        // The flat bed and the boom with its hook.
        s.Use(m.detail, Srgb(pal::kMetal));
        s.Box({0, frameTop + 0.06f, (cabBack - 0.15f + zR) / 2},
              {c.width - 0.05f, 0.12f, cabBack - 0.15f - zR}, 0.03f);
        s.Color(Srgb(pal::kAmber));
        const vec3 foot(0, frameTop + 0.1f, zR + 0.6f), tip(0, 2.5f, zR - 0.05f);
        Beam(s, foot + vec3(-0.25f, 0, 0), tip + vec3(-0.08f, 0, 0), 0.14f);
        Beam(s, foot + vec3(0.25f, 0, 0), tip + vec3(0.08f, 0, 0), 0.14f);
        s.Color(Srgb(pal::kDarkTrim));
        Beam(s, tip, tip + vec3(0, -1.1f, 0), 0.03f);
        s.Box(tip + vec3(0, -1.15f, 0), {0.12f, 0.12f, 0.06f});
        // A light bar on the cab.
        s.Use(m.lamp, Srgb(pal::kAmber));
        s.Box({0, c.height - 0.08f, cabBack + 0.4f}, {1.2f, 0.1f, 0.2f}, 0.02f);
    }
    s.Use(m.paint);
    for (float x : {-1.0f, 1.0f})
        s.Box({x * (half + 0.1f), 1.7f, zF - 0.45f}, {0.08f, 0.35f, 0.12f});
    Ends(s, m, c.width, zF, zR, 0.35f, frameTop + 0.2f, 0.32f);
    AddNode(doc, "Body", root, vec3(0), s.Take());
    s.Use(m.brake, Srgb(0xFF2A3A));
    for (float x : {-1.0f, 1.0f})
        s.Box({x * (half - 0.2f), frameTop + 0.2f, zR - 0.012f}, {0.22f, 0.09f, 0.03f});
    NoShadow(doc, AddNode(doc, "BrakeLamps", root, vec3(0), s.Take()));
    Door(doc, root, m, "DoorL", -1, half - 0.05f, zF - 0.45f, 1.1f, frameTop + 0.1f, cabTop - 0.2f);
    Door(doc, root, m, "DoorR", 1, half - 0.05f, zF - 0.45f, 1.1f, frameTop + 0.1f, cabTop - 0.2f);
    CarWheels(doc, root, m, c.track, zFront, zRear, r, c.wheelWidth, RimStyle::Steel);
    return doc;
}

// The motorcycle: frame, tank, seat, engine, fork and bars, and its two wheels.
GlbDocument Motorcycle() {
    GlbDocument doc;
    const VehicleMaterials m = AddVehicleMaterials(doc, pal::kPaintRed);
    const float r = kMotoWheelRadius, zF = kMotoWheelbase / 2, zR = -kMotoWheelbase / 2;
    const int root = AddNode(doc, "motorcycle", -1, vec3(0), {});
    Shaper s;
    s.Use(m.paint);
    s.Box({0, 0.86f, 0.18f}, {0.3f, 0.22f, 0.55f}, 0.06f);   // tank
    s.Box({0, 0.72f, -0.62f}, {0.22f, 0.12f, 0.5f}, 0.04f);  // tail
    s.Box({0, 0.7f, 0.62f}, {0.32f, 0.28f, 0.12f}, 0.04f);   // headlamp cowl
    s.Use(m.detail, Srgb(pal::kDarkTrim));
    s.Box({0, 0.8f, -0.25f}, {0.26f, 0.09f, 0.6f}, 0.03f);  // seat
    s.Color(Srgb(pal::kMetal));
    s.Box({0, 0.48f, 0.02f}, {0.3f, 0.3f, 0.42f}, 0.05f);  // engine
    Beam(s, {0, 0.62f, 0.48f}, {0, 0.45f, -0.2f}, 0.07f);
    Beam(s, {0, 0.45f, -0.2f}, {0, r, zR}, 0.05f);  // swing arm
    for (float x : {-0.09f, 0.09f})
        Beam(s, {x, 0.95f, 0.5f}, {x, r, zF}, 0.045f);  // fork
    s.Color(Srgb(pal::kDarkTrim));
    Beam(s, {-0.36f, 1.02f, 0.45f}, {0.36f, 1.02f, 0.45f}, 0.035f);  // bars
    Beam(s, {0.12f, 0.35f, -0.1f}, {0.14f, 0.42f, -0.75f}, 0.07f);   // exhaust
    s.Use(m.lamp, Srgb(pal::kHeadLamp));
    s.Box({0, 0.72f, 0.69f}, {0.16f, 0.12f, 0.03f}, 0.01f);
    s.Color(Srgb(0x7A0A16));
    s.Box({0, 0.74f, -0.875f}, {0.12f, 0.06f, 0.03f});
    AddNode(doc, "Body", root, vec3(0), s.Take());
    s.Use(m.brake, Srgb(0xFF2A3A));
    s.Box({0, 0.74f, -0.89f}, {0.1f, 0.045f, 0.02f});
    NoShadow(doc, AddNode(doc, "BrakeLamps", root, vec3(0), s.Take()));
    for (int k = 0; k < 2; ++k) {
        AddWheel(doc, k == 0 ? "WheelF" : "WheelR", root, {0, r, k == 0 ? zF : zR}, m.detail, r,
                 0.13f, 1, RimStyle::Star);
    }
    return doc;
}

// The jet ski: a hull with a seat, a bar and a small screen.
GlbDocument JetSki() {
    GlbDocument doc;
    const VehicleMaterials m = AddVehicleMaterials(doc, pal::kPaintYellow);
    const float zF = kJetSkiLength / 2, zR = -kJetSkiLength / 2, half = kJetSkiWidth / 2;
    const int root = AddNode(doc, "jetski", -1, vec3(0), {});
    Shaper s;
    s.Use(m.paint);
    const vec2 hull[] = {{zR, 0.05f},        {zF - 0.5f, 0.0f}, {zF, 0.35f},
                         {zF - 0.3f, 0.55f}, {zR + 0.1f, 0.5f}, {zR, 0.4f}};
    s.Extrude(hull, half, 0.12f);
    s.Use(m.detail, Srgb(pal::kPaintWhite));
    const vec2 deck[] = {
        {zR + 0.05f, 0.5f}, {zF - 0.35f, 0.54f}, {zF - 0.45f, 0.6f}, {zR + 0.1f, 0.56f}};
    s.Extrude(deck, half - 0.05f, 0.03f);
    s.Color(Srgb(pal::kDarkTrim));
    s.Box({0, 0.7f, -0.35f}, {0.36f, 0.16f, 1.0f}, 0.05f);  // seat
    Beam(s, {0, 0.6f, 0.55f}, {0, 0.95f, 0.45f}, 0.08f);
    Beam(s, {-0.3f, 0.95f, 0.45f}, {0.3f, 0.95f, 0.45f}, 0.04f);
    s.Color(Srgb(pal::kGlass));
    s.Sheet(
        {{-0.3f, 0.62f, 0.78f}, {0.3f, 0.62f, 0.78f}, {0.25f, 0.9f, 0.62f}, {-0.25f, 0.9f, 0.62f}},
        glm::normalize(vec3(0, 0.16f, 0.28f)));
    AddNode(doc, "Hull", root, vec3(0), s.Take());
    return doc;
}

// A small flat trailer on two wheels; the sound trailer carries a wall of speakers.
GlbDocument Trailer(bool sound) {
    GlbDocument doc;
    const VehicleMaterials m = AddVehicleMaterials(doc, sound ? pal::kPaintBlack : pal::kMetal);
    const int root = AddNode(doc, sound ? "soundtrailer" : "trailer", -1, vec3(0), {});
    Shaper s;
    s.Use(m.paint);
    s.Box({0, 0.62f, 0}, {1.6f, 0.14f, 2.4f}, 0.03f);  // deck
    for (float x : {-1.0f, 1.0f}) {
        s.Box({x * 0.76f, 0.78f, 0}, {0.08f, 0.2f, 2.4f}, 0.02f);  // rails
        s.Box({x * 0.9f, 0.78f, 0}, {0.2f, 0.08f, 0.9f}, 0.03f);   // mudguards
    }
    s.Use(m.detail, Srgb(pal::kDarkTrim));
    Beam(s, {-0.5f, 0.55f, 1.15f}, {0, 0.55f, 2.05f}, 0.08f);  // drawbar
    Beam(s, {0.5f, 0.55f, 1.15f}, {0, 0.55f, 2.05f}, 0.08f);
    s.Box({0, 0.55f, 2.1f}, {0.12f, 0.1f, 0.16f});
    s.Use(m.lamp, Srgb(0x7A0A16));
    for (float x : {-0.65f, 0.65f})
        s.Box({x, 0.62f, -1.205f}, {0.18f, 0.08f, 0.02f});
    if (sound) {
        // Speaker boxes: dark cabinets with grey cones.
        s.Use(m.detail, Srgb(0x1E1E22));
        s.Box({0, 1.45f, -0.2f}, {1.55f, 1.5f, 0.8f}, 0.05f);
        s.Color(Srgb(pal::kMetal));
        for (int row = 0; row < 2; ++row)
            for (float x : {-0.4f, 0.4f}) {
                const vec3 c(x, 1.1f + row * 0.7f, 0.205f);
                s.Cylinder(c, {0, 0, 1}, 0.27f, 0.02f, 12);
                s.Color(Srgb(pal::kDarkTrim));
                s.Cylinder(c + vec3(0, 0, 0.012f), {0, 0, 1}, 0.1f, 0.02f, 8);
                s.Color(Srgb(pal::kMetal));
            }
    }
    AddNode(doc, "Body", root, vec3(0), s.Take());
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? -1.0f : 1.0f;
        AddWheel(doc, k == 0 ? "WheelL" : "WheelR", root, {side * 0.9f, 0.3f, 0}, m.detail, 0.3f,
                 0.16f, side, RimStyle::Steel);
    }
    return doc;
}

// One wheel of the wheel shop, for a car of wheel radius 0.33; its outer side at +X, or -X for
// the left wheels' models.
GlbDocument ShopWheel(RimStyle style, unsigned rim, float outside) {
    GlbDocument doc;
    const VehicleMaterials m = AddVehicleMaterials(doc, rim);
    AddWheel(doc, "Wheel", -1, vec3(0), m.detail, 0.33f, 0.23f, outside, style, rim);
    return doc;
}

// A hubcap: a shallow silver dome over the hub, for the wheel shop's caps.
GlbDocument Hubcap() {
    GlbDocument doc;
    const VehicleMaterials m = AddVehicleMaterials(doc, pal::kRim);
    Shaper s;
    s.Use(m.paint);
    const glm::vec2 dome[] = {{0, 0}, {0.2f, 0}, {0.19f, 0.015f}, {0.12f, 0.03f}, {0, 0.035f}};
    s.Lathe(vec3(0), {1, 0, 0}, dome, 14);
    AddNode(doc, "Hubcap", -1, vec3(0), s.Take());
    return doc;
}

}  // namespace

void AddVehicles(std::vector<ModelFile>& out) {
    const unsigned paints[kCarKinds] = {pal::kPaintRed,   pal::kPaintBlue,  pal::kPaintYellow,
                                        pal::kPaintGreen, pal::kPaintBlack, pal::kPaintWhite,
                                        pal::kPaintWhite, pal::kPaintYellow};
    for (int k = 0; k < kCarKinds; ++k) {
        const CarSpec& c = kCarSpecs[k];
        if (c.kind == CarKind::Truck || c.kind == CarKind::TowTruck)
            out.push_back({c.file, Truck(c, paints[k], c.kind == CarKind::TowTruck)});
        else
            out.push_back({c.file, Car(c, paints[k])});
    }
    out.push_back({"motorcycle", Motorcycle()});
    {
        // The motorcycle's wheel alone, for its wheel pivots.
        GlbDocument wheel;
        const VehicleMaterials m = AddVehicleMaterials(wheel, pal::kRim);
        AddWheel(wheel, "Wheel", -1, vec3(0), m.detail, kMotoWheelRadius, 0.13f, 1, RimStyle::Star);
        out.push_back({"motowheel", std::move(wheel)});
    }
    out.push_back({"jetski", JetSki()});
    out.push_back({"trailer", Trailer(false)});
    out.push_back({"soundtrailer", Trailer(true)});
    const struct {
        RimStyle style;
        unsigned rim;
    } shop[] = {{RimStyle::Spokes, pal::kRim},
                {RimStyle::Disc, pal::kDarkTrim},
                {RimStyle::Star, 0xD4AF37},
                {RimStyle::Steel, pal::kMetal}};
    for (int k = 0; k < 4; ++k) {
        out.push_back(
            {"wheel" + std::to_string(k) + "_left", ShopWheel(shop[k].style, shop[k].rim, -1)});
        out.push_back(
            {"wheel" + std::to_string(k) + "_right", ShopWheel(shop[k].style, shop[k].rim, 1)});
    }
    out.push_back({"hubcap", Hubcap()});
}

}  // namespace artkit
