/*
 * Turns boxes, extruded outlines, turned profiles and balls into triangles, gathered by material
 * until Take hands them over. Face works out a facing from an inside point, while Sheet and Lathe
 * work out their own; all three carry corners through the current frame and end in Emit, which
 * alone writes vertices. Use, Color, Push and Pop only change state that later shapes pick up, so
 * they must be called before the shape they are meant for. Take empties the geometry but leaves
 * material, colour and frame as they were.
 */
#include "tools/artkit/shaper.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace artkit {
namespace {

constexpr float kPi = 3.14159265358979f;

// Undoes the sRGB curve for one channel in 0 to 1: a straight line near black, a power curve above
// it.
float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Two unit axes across `axis`, so that (u, v, axis) turn as (x, y, z).
void AcrossOf(glm::vec3 axis, glm::vec3& u, glm::vec3& v) {
    const glm::vec3 a = glm::normalize(axis);
    // The seed must not run along the axis, or the cross product has no length to normalise. Axis
    // Z gives u = X and v = Y; axis Y takes the X seed and gives u = Z and v = X, so a turn starts
    // at +Z there.
    const glm::vec3 seed = std::fabs(a.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    u = glm::normalize(glm::cross(seed, a));
    v = glm::cross(a, u);
}

// The corners of a convex polygon moved `d` inwards along each edge's normal.
std::vector<glm::vec2> Inset(std::span<const glm::vec2> p, float d) {
    const std::size_t n = p.size();
    // Twice the signed area; only its sign is used, so the outline may run either way round.
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    const float inward = area > 0 ? 1.0f : -1.0f;  // anticlockwise: the inside is on the left
    std::vector<glm::vec2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 prev = p[(i + n - 1) % n], here = p[i], next = p[(i + 1) % n];
        const glm::vec2 e0 = glm::normalize(here - prev), e1 = glm::normalize(next - here);
        const glm::vec2 n0 = glm::vec2(-e0.y, e0.x) * inward, n1 = glm::vec2(-e1.y, e1.x) * inward;
        // The point d inside both edges' lines.
        const glm::vec2 bis = n0 + n1;
        // `bis` scaled by d / k lies exactly d along both normals. At a square corner with normals
        // (0, 1) and (-1, 0), k is 1 and the corner moves by (-d, d). Where the edges fold
        // straight back, `bis` is zero and the corner stays put.
        const float k = glm::dot(bis, n1);
        out[i] = here + bis * (d / (std::fabs(k) > 1e-6f ? k : 1.0f));
    }
    return out;
}

}  // namespace

glm::vec4 Srgb(unsigned hex, float alpha) {
    // Alpha is not a light level, so it skips the curve. For 0xFF2B2B red stays 1 while green and
    // blue, 43 / 255 = 0.169, become about 0.024.
    return {ToLinear(float((hex >> 16) & 255) / 255.0f), ToLinear(float((hex >> 8) & 255) / 255.0f),
            ToLinear(float(hex & 255) / 255.0f), alpha};
}

void Shaper::Use(int material, glm::vec4 color) {
    m_material = material;
    m_color = color;
}

void Shaper::Push(glm::vec3 offset, glm::quat rotation, glm::vec3 scale) {
    m_stack.push_back(m_frame);
    // Read from the right: a point is scaled, turned, moved, and only then taken through the
    // enclosing frame. The old matrix was saved whole, so Pop restores it exactly, without
    // inverting anything.
    m_frame = m_frame * glm::translate(glm::mat4(1), offset) * glm::mat4_cast(rotation) *
              glm::scale(glm::mat4(1), scale);
}

void Shaper::Pop() {
    if (m_stack.empty()) return;
    m_frame = m_stack.back();
    m_stack.pop_back();
}

// Expects corners already through the frame and edits `p` in place. `facing` need not be a unit
// vector, as only the sign of its dot product with the normal counts.
void Shaper::Emit(std::vector<glm::vec3>& p, glm::vec3 facing) {
    // Corners that fall together (a point of a cone) are dropped.
    p.erase(std::unique(p.begin(), p.end(),
                        [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-6f; }),
            p.end());
    // std::unique compares neighbours only, so a last corner equal to the first has to be caught
    // here.
    while (p.size() > 1 && glm::length(p.front() - p.back()) < 1e-6f)
        p.pop_back();
    if (p.size() < 3) return;
    // Newell's normal: good for any flat loop.
    glm::vec3 n(0);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec3 a = p[i], b = p[(i + 1) % p.size()];
        n += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                       (a.x - b.x) * (a.y + b.y));
    }
    const float length = glm::length(n);
    // The length is twice the face's area; corners in one line give next to nothing and no usable
    // normal, so the face is dropped.
    if (length < 1e-10f) return;
    n /= length;
    // Newell's normal points where the fan's triangles face ((b - a) x (c - a)): turn the loop
    // over when that is not the way asked for.
    if (glm::dot(n, facing) < 0) {
        std::reverse(p.begin(), p.end());
        n = -n;
    }
    // The material index is the slot, so it must not be negative. Slots skipped on the way stay
    // empty, and Take leaves them out.
    if (m_byMaterial.size() <= static_cast<std::size_t>(m_material))
        m_byMaterial.resize(static_cast<std::size_t>(m_material) + 1);
    GlbPrimitive& prim = m_byMaterial[static_cast<std::size_t>(m_material)];
    prim.material = m_material;
    // Taken before the new corners go in, since indices count from the start of this material's
    // primitive.
    const auto base = static_cast<uint32_t>(prim.positions.size());
    for (const glm::vec3& q : p) {
        prim.positions.push_back(q);
        prim.normals.push_back(n);
        prim.colors.push_back(m_color);
    }
    // A fan from the first corner: four corners give (0, 1, 2) and (0, 2, 3). This is why faces
    // must be convex.
    for (uint32_t i = 1; i + 1 < p.size(); ++i)
        prim.indices.insert(prim.indices.end(), {base, base + i, base + i + 1});
}

void Shaper::Face(std::span<const glm::vec3> corners, glm::vec3 inside) {
    std::vector<glm::vec3> world;
    glm::vec3 centre(0);
    for (glm::vec3 c : corners) {
        world.push_back(glm::vec3(m_frame * glm::vec4(c, 1)));
        centre += world.back();
    }
    centre /= static_cast<float>(world.size());
    // Corners and `inside` both go through the frame before they are compared, so a mirroring
    // scale still leaves faces pointing outwards.
    Emit(world, centre - glm::vec3(m_frame * glm::vec4(inside, 1)));
}

void Shaper::Face(std::initializer_list<glm::vec3> corners, glm::vec3 inside) {
    Face(std::span<const glm::vec3>(corners.begin(), corners.size()), inside);
}

void Shaper::Sheet(std::initializer_list<glm::vec3> corners, glm::vec3 normal) {
    std::vector<glm::vec3> world;
    for (glm::vec3 c : corners)
        world.push_back(glm::vec3(m_frame * glm::vec4(c, 1)));
    // The inverse transpose keeps a normal square to its face under uneven scale; the frame's
    // scale must have no zero in it.
    const glm::vec3 facing = glm::transpose(glm::inverse(glm::mat3(m_frame))) * normal;
    Emit(world, facing);
}

void Shaper::Box(glm::vec3 c, glm::vec3 size, float bevel) {
    const glm::vec3 h = size * 0.5f;
    // Stopping at 0.9 of the smallest half size leaves every flat side some area: a slat 0.04
    // thick takes a bevel of at most 0.018.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.9f);
    // The point near corner (sx, sy, sz) that belongs to the side across `axis`: at full reach on
    // that axis, drawn in by b on the other two. With b = 0 the three points of a corner coincide.
    auto P = [&](int axis, float sx, float sy, float sz) {
        glm::vec3 p(sx * (h.x - b), sy * (h.y - b), sz * (h.z - b));
        if (axis == 0) p.x = sx * h.x;
        if (axis == 1) p.y = sy * h.y;
        if (axis == 2) p.z = sz * h.z;
        return c + p;
    };
    for (float s : {-1.0f, 1.0f}) {
        Face({P(0, s, -1, -1), P(0, s, 1, -1), P(0, s, 1, 1), P(0, s, -1, 1)}, c);
        Face({P(1, -1, s, -1), P(1, 1, s, -1), P(1, 1, s, 1), P(1, -1, s, 1)}, c);
        Face({P(2, -1, -1, s), P(2, 1, -1, s), P(2, 1, 1, s), P(2, -1, 1, s)}, c);
    }
    // Six sides make the plain box; a bevel adds twelve edge strips and eight corner triangles, 26
    // faces in all.
    if (b <= 0) return;
    for (float s : {-1.0f, 1.0f})
        for (float t : {-1.0f, 1.0f}) {
            Face({P(0, s, t, -1), P(0, s, t, 1), P(1, s, t, 1), P(1, s, t, -1)}, c);  // along z
            Face({P(1, -1, s, t), P(1, 1, s, t), P(2, 1, s, t), P(2, -1, s, t)}, c);  // along x
            Face({P(0, s, -1, t), P(0, s, 1, t), P(2, s, 1, t), P(2, s, -1, t)}, c);  // along y
        }
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                Face({P(0, sx, sy, sz), P(1, sx, sy, sz), P(2, sx, sy, sz)}, c);
}

void Shaper::Extrude(std::span<const glm::vec2> profile, float halfWidth, float bevel) {
    const std::size_t n = profile.size();
    if (n < 3) return;
    glm::vec2 mid(0);
    for (glm::vec2 p : profile)
        mid += p;
    // The average of the corners lies inside a convex outline, so it can tell Face which way is
    // out.
    mid /= static_cast<float>(n);
    const glm::vec3 inside(0, mid.y, mid.x);
    const float b = std::clamp(bevel, 0.0f, halfWidth * 0.9f);
    const std::vector<glm::vec2> inner =
        b > 0 ? Inset(profile, b) : std::vector<glm::vec2>(profile.begin(), profile.end());
    // The side walls stop here and the smaller caps sit at full width. Half width 0.19 with bevel
    // 0.05 gives walls to 0.14 and caps drawn in by 0.05, a 45 degree chamfer.
    const float body = halfWidth - b;
    auto at = [](glm::vec2 p, float x) { return glm::vec3(x, p.y, p.x); };
    for (float s : {-1.0f, 1.0f}) {
        std::vector<glm::vec3> cap;
        for (glm::vec2 p : inner)
            cap.push_back(at(p, s * halfWidth));
        Face(cap, inside);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        Face({at(profile[i], -body), at(profile[j], -body), at(profile[j], body),
              at(profile[i], body)},
             inside);
        if (b <= 0) continue;
        for (float s : {-1.0f, 1.0f})
            Face({at(profile[i], s * body), at(profile[j], s * body), at(inner[j], s * halfWidth),
                  at(inner[i], s * halfWidth)},
                 inside);
    }
}

// Facing comes from the profile's direction, not from an inside point, so hollow or dented
// profiles work, but a clockwise one turns inside out. `sides` must be at least 3: with 2, r0 + r1
// cancels out.
void Shaper::Lathe(glm::vec3 centre, glm::vec3 axis, std::span<const glm::vec2> profile, int sides,
                   float turn) {
    glm::vec3 u, v;
    AcrossOf(axis, u, v);
    const glm::vec3 a = glm::normalize(axis);
    const std::size_t n = profile.size();
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m_frame)));
    for (std::size_t k = 0; k < n; ++k) {
        const glm::vec2 p = profile[k], q = profile[(k + 1) % n];
        // The edge's outward normal in the (distance, along) plane, for an anticlockwise loop.
        const glm::vec2 out2 = glm::vec2(q.y - p.y, -(q.x - p.x));
        for (int s = 0; s < sides; ++s) {
            const float t0 = turn + 2 * kPi * float(s) / float(sides);
            const float t1 = turn + 2 * kPi * float(s + 1) / float(sides);
            const glm::vec3 r0 = u * std::cos(t0) + v * std::sin(t0);
            const glm::vec3 r1 = u * std::cos(t1) + v * std::sin(t1);
            const glm::vec3 rm = glm::normalize(r0 + r1);
            std::vector<glm::vec3> quad = {centre + r0 * p.x + a * p.y, centre + r1 * p.x + a * p.y,
                                           centre + r1 * q.x + a * q.y,
                                           centre + r0 * q.x + a * q.y};
            for (glm::vec3& c : quad)
                c = glm::vec3(m_frame * glm::vec4(c, 1));
            // A profile edge lying on the axis collapses to two points and one touching it to
            // triangles; Emit drops or trims these, so profiles may close along the axis.
            Emit(quad, normals * (rm * out2.x + a * out2.y));
        }
    }
}

// `radius` reaches the corners; the flats lie nearer, at 0.92 of it for 8 sides and 0.87 for 6.
void Shaper::Cylinder(glm::vec3 centre, glm::vec3 axis, float radius, float length, int sides) {
    const glm::vec2 profile[] = {
        {0, -length / 2}, {radius, -length / 2}, {radius, length / 2}, {0, length / 2}};
    Lathe(centre, axis, profile, sides);
}

// With `top` 0 the side becomes triangles and the upper cap vanishes in Emit.
void Shaper::Cone(glm::vec3 base, float bottom, float top, float height, int sides) {
    const glm::vec2 profile[] = {{0, 0}, {bottom, 0}, {top, height}, {0, height}};
    Lathe(base, glm::vec3(0, 1, 0), profile, sides);
}

void Shaper::Ball(glm::vec3 centre, glm::vec3 radii, int detail) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<glm::vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (glm::vec3& p : v)
        p = glm::normalize(p);
    std::vector<glm::ivec3> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                 {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                 {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                 {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (int d = 0; d < detail; ++d) {
        std::vector<glm::ivec3> next;
        for (const glm::ivec3& tri : f) {
            int mid[3];
            for (int e = 0; e < 3; ++e) {
                // Midpoints are pushed out to the unit sphere, which rounds the ball. Neighbouring
                // triangles each add their own copy; that costs nothing in the result, as faces
                // share no vertices anyway.
                v.push_back(glm::normalize(v[size_t(tri[e])] + v[size_t(tri[(e + 1) % 3])]));
                mid[e] = static_cast<int>(v.size() - 1);
            }
            next.push_back({tri[0], mid[0], mid[2]});
            next.push_back({tri[1], mid[1], mid[0]});
            next.push_back({tri[2], mid[2], mid[1]});
            next.push_back({mid[0], mid[1], mid[2]});
        }
        f = std::move(next);
    }
    for (const glm::ivec3& tri : f)
        Face({centre + v[size_t(tri.x)] * radii, centre + v[size_t(tri.y)] * radii,
              centre + v[size_t(tri.z)] * radii},
             centre);
}

std::vector<GlbPrimitive> Shaper::Take() {
    std::vector<GlbPrimitive> out;
    // Moved out, not copied; the clear that follows removes the hollow slots, so the shaper can go
    // straight on to the next node.
    for (GlbPrimitive& p : m_byMaterial)
        if (!p.indices.empty()) out.push_back(std::move(p));
    m_byMaterial.clear();
    return out;
}

bool Shaper::empty() const {
    for (const GlbPrimitive& p : m_byMaterial)
        if (!p.indices.empty()) return false;
    return true;
}

}  // namespace artkit
