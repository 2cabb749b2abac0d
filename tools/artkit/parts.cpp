/*
 * Builds beams and wheels, whose axle is the X axis, out of a shaper's boxes and lathed profiles.
 * A wheel is a tyre and a plain rim disc, with the hub and rim design laid on the disc's face.
 * That design goes either into the same shaper or into a second one, which lets it become a child
 * node with its own draw distance. `outside` is 1 or -1, the side of X the wheel shows, and
 * mirrors whatever stands out of the face.
 */
#include "tools/artkit/parts.hpp"

#include <cmath>

#include "tools/artkit/kit.hpp"
#include "tools/artkit/palette.hpp"

namespace artkit {
namespace {
constexpr float kPi = 3.14159265358979f;
// Rim detail is drawn this near (metres); beyond it a wheel is its tyre and its plain rim.
constexpr float kHubDistance = 35.0f;
}  // namespace

// The hub and the rim's design, standing out of the rim's face at `face` on the X axis.
void WheelHub(Shaper& s, float r, float outside, RimStyle style, unsigned colour, float face);

// A box with a square cross-section from `a` to `b`, centred on their midpoint and turned so that
// its length runs between them.
void Beam(Shaper& s, glm::vec3 a, glm::vec3 b, float thickness) {
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    // Points that coincide give no direction, and the division below would yield NaN.
    if (length < 1e-6f) return;
    // The box's Z axis along the beam.
    const glm::vec3 z = d / length;
    // The seed must not be parallel to the beam, or the cross product vanishes and cannot be
    // normalised. A spoke pointing straight up has z.y = 1 and so takes the X axis.
    const glm::vec3 seed = std::fabs(z.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 x = glm::normalize(glm::cross(seed, z));
    // In this order the three axes form a right-handed frame, which quat_cast needs: a mirrored
    // one is not a rotation.
    const glm::vec3 y = glm::cross(z, x);
    const glm::quat turn = glm::quat_cast(glm::mat3(x, y, z));
    s.Push((a + b) * 0.5f, turn);
    s.Box(glm::vec3(0), {thickness, thickness, length});
    s.Pop();
}

// With `hubDetail` the hub and rim design go into that shaper, otherwise into `s`. A `rimColor` of
// 0 means the style's own colour, so pure black cannot be asked for.
void Wheel(Shaper& s, int material, float r, float w, float outside, RimStyle style,
           unsigned rimColor, Shaper* hubDetail) {
    const glm::vec3 axis(1, 0, 0);
    // At most 0.3 of the width each, so the two shoulders leave at least 0.4 of it as flat tread.
    const float shoulder = std::min(0.06f, w * 0.3f);
    const float seat = r * 0.62f;  // where the rim meets the tyre
    s.Use(material, Srgb(palette::kTyre));
    const glm::vec2 tyre[] = {{seat, -w / 2},        {r - shoulder, -w / 2}, {r, -w / 2 + shoulder},
                              {r, w / 2 - shoulder}, {r - shoulder, w / 2},  {seat, w / 2}};
    s.Lathe(glm::vec3(0), axis, tyre, 14, kPi / 14);
    // The rim: a disc a little inside the tyre's outer wall, a hub standing out of it.
    const unsigned colour = rimColor                  ? rimColor
                            : style == RimStyle::Disc ? palette::kDarkTrim
                                                      : palette::kRim;
    s.Use(material, Srgb(colour));
    // For w = 0.2 and `outside` 1, face is 0.075 and back -0.06; with -1 the signs flip. The min
    // and max below keep the profile running from low to high X either way.
    const float face = outside * (w / 2 - 0.025f);
    const float back = -outside * (w / 2 - 0.04f);
    const glm::vec2 disc[] = {{0, std::min(face, back)},
                              {seat, std::min(face, back)},
                              {seat, std::max(face, back)},
                              {0, std::max(face, back)}};
    s.Lathe(glm::vec3(0), axis, disc, 12);
    if (hubDetail) {
        // The second shaper has its own state, and WheelHub draws the hub in whatever material and
        // colour are current.
        hubDetail->Use(material, Srgb(colour));
        WheelHub(*hubDetail, r, outside, style, colour, face);
        return;
    }
    WheelHub(s, r, outside, style, colour, face);
}

void WheelHub(Shaper& s, float r, float outside, RimStyle style, unsigned colour, float face) {
    const glm::vec3 axis(1, 0, 0);
    const float seat = r * 0.62f;
    const glm::vec2 hub[] = {{0, 0}, {seat * 0.28f, 0}, {seat * 0.22f, 0.03f}, {0, 0.03f}};
    // The X scale of `outside` mirrors the profile, so its 0.03 always points away from the
    // wheel's middle.
    s.Push({face, 0, 0}, glm::quat(1, 0, 0, 0), {outside, 1, 1});
    s.Lathe(glm::vec3(0), axis, hub, 8);
    s.Pop();
    const float spokeDepth = 0.018f;
    const glm::vec4 dark = Srgb(palette::kDarkTrim);
    switch (style) {
        case RimStyle::Spokes:
        case RimStyle::Star: {
            // Spokes standing proud of the disc, dark between them so they read.
            const int spokes = style == RimStyle::Spokes ? 5 : 8;
            s.Color(dark);
            const glm::vec2 well[] = {
                {seat * 0.3f, 0}, {seat * 0.92f, 0}, {seat * 0.92f, 0.004f}, {seat * 0.3f, 0.004f}};
            // Lifted 0.001 off the face so that the two surfaces do not coincide and flicker.
            s.Push({face + outside * 0.001f, 0, 0}, glm::quat(1, 0, 0, 0), {outside, 1, 1});
            s.Lathe(glm::vec3(0), axis, well, 12);
            s.Pop();
            s.Color(Srgb(colour));
            for (int k = 0; k < spokes; ++k) {
                const float a = 2 * kPi * float(k) / float(spokes);
                const glm::vec3 dir(0, std::cos(a), std::sin(a));
                // No mirrored frame is pushed here, so `outside` is applied to the offset by hand.
                Beam(s, glm::vec3(face + outside * spokeDepth, 0, 0) + dir * (seat * 0.25f),
                     glm::vec3(face + outside * spokeDepth, 0, 0) + dir * (seat * 0.95f),
                     style == RimStyle::Spokes ? 0.06f : 0.035f);
            }
            break;
        }
        case RimStyle::Steel: {
            // Holes around the hub.
            s.Color(dark);
            // Not real openings: dark boxes 0.004 thick, resting on the face at 0.6 of the rim's
            // radius, one every 60 degrees.
            for (int k = 0; k < 6; ++k) {
                const float a = 2 * kPi * float(k) / 6.0f;
                s.Box(
                    {face + outside * 0.002f, std::cos(a) * seat * 0.6f, std::sin(a) * seat * 0.6f},
                    {0.004f, seat * 0.22f, seat * 0.22f});
            }
            break;
        }
        case RimStyle::Disc:
            break;
    }
}

int AddWheel(GlbDocument& doc, const std::string& name, int parent, glm::vec3 at, int material,
             float radius, float width, float outside, RimStyle style, unsigned rimColor) {
    Shaper s, hub;
    Wheel(s, material, radius, width, outside, style, rimColor, &hub);
    const int wheel = AddNode(doc, name, parent, at, s.Take());
    // A child at zero offset, so the hub follows the wheel when that moves or turns.
    const int detail = AddNode(doc, name + "Hub", wheel, glm::vec3(0), hub.Take());
    // Fetched only after both nodes are added, as a further push_back could move the vector's
    // storage and leave the reference dangling.
    GlbNode& n = doc.nodes[static_cast<std::size_t>(detail)];
    n.drawDistance = kHubDistance;
    n.castShadows = false;  // too small to show in a shadow
    return wheel;
}

}  // namespace artkit
