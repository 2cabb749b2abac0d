/*
 * Builds the triangle mesh of a line renderer's ribbon. Points are first cleaned and measured,
 * then each becomes one or more cross-sections of a left and a right vertex, and each
 * cross-section is stitched to the one before. Caps come last because they reuse the first and
 * last pairs. The face normal decides which way is across, so a ribbon that faces the viewer
 * depends on the view and must be rebuilt when that moves.
 */
#include "engine/render/ribbon.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// How far a sharp corner's mitre may reach, in half widths, before it is cut.
constexpr float kMiterLimit = 4.0f;

// Vectors of length 1e-6 or less, zero included, give the fallback instead of a division by almost
// nothing.
Vec3 SafeNormalize(Vec3 v, Vec3 fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

// A unit vector at right angles to `d`.
Vec3 AnyPerpendicular(Vec3 d) {
    // The cross product vanishes when the axis is parallel to `d`, so a nearly vertical direction
    // such as (0, 1, 0) uses X instead of Y.
    const Vec3 axis = std::fabs(d.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    return glm::normalize(glm::cross(axis, d));
}

// Turns `v` about the unit axis `n` by `radians` (Rodrigues).
Vec3 Turn(Vec3 v, Vec3 n, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return v * c + glm::cross(n, v) * s + n * glm::dot(n, v) * (1 - c);
}

class Builder {
  public:
    Builder(const LineRenderer& line, const RibbonView& view, RibbonBuffers& out)
        : m_line(line), m_view(view), m_out(out), m_mesh(out.mesh) {
        m_flatNormal = SafeNormalize(line.transform().forward(), Vec3{0, 0, 1});
    }

    void Build() {
        // Cleared before the early return, so a line with fewer than two distinct points leaves an
        // empty mesh, not the previous one.
        m_mesh.Clear();
        if (!CollectPoints()) return;
        const std::size_t n = m_out.points.size();
        for (std::size_t i = 0; i < n; ++i)
            AddJoint(i);
        AddCaps();
    }

  private:
    // World points with repeats dropped, and the distance fraction at each.
    bool CollectPoints() {
        auto& pts = m_out.points;
        auto& along = m_out.along;
        pts.clear();
        along.clear();
        const Transform& t = m_line.transform();
        for (const Vec3& p : m_line.positions()) {
            const Vec3 w = m_line.useWorldSpace ? p : t.TransformPoint(p);
            // The limit is on the squared length, so points within 1e-6 of the last kept one are
            // dropped. That leaves no zero-length segment for Direction to normalise and keeps
            // `total` above zero for the division below.
            if (pts.empty() || math::SqrMagnitude(w - pts.back()) > 1e-12f) pts.push_back(w);
        }
        if (pts.size() < 2) return false;
        float total = 0;
        along.push_back(0);
        for (std::size_t i = 1; i < pts.size(); ++i) {
            total += glm::length(pts[i] - pts[i - 1]);
            along.push_back(total);
        }
        // Turns distances into fractions from 0 to 1: points at x = 0, 1 and 4 give 0, 0.25 and 1.
        for (float& a : along)
            a /= total;
        return true;
    }

    Vec3 FaceNormal(Vec3 p) const {
        if (m_line.alignment == LineAlignment::TransformZ) return m_flatNormal;
        if (m_view.orthographic) return SafeNormalize(-m_view.forward, Vec3{0, 0, -1});
        // In perspective the normal differs from point to point. The fallback covers a viewer
        // sitting on the point itself.
        return SafeNormalize(m_view.position - p, SafeNormalize(-m_view.forward, Vec3{0, 0, -1}));
    }

    Vec3 Direction(std::size_t segment) const {
        return glm::normalize(m_out.points[segment + 1] - m_out.points[segment]);
    }

    // The side of a segment: across the ribbon, in its face.
    static Vec3 Side(Vec3 normal, Vec3 direction) {
        // When the segment runs straight along the face normal the cross product is zero, and any
        // perpendicular has to do.
        return SafeNormalize(glm::cross(normal, direction), AnyPerpendicular(direction));
    }

    // `t` serves as both the texture coordinate along the line and the mix between the start and
    // end colours; `v` is 0 on the left edge and 1 on the right.
    Vertex Make(Vec3 position, Vec3 normal, float t, float v) const {
        const Color a = m_line.startColor, b = m_line.endColor;
        const Vec4 colour = glm::mix(Vec4{a.r, a.g, a.b, a.a}, Vec4{b.r, b.g, b.b, b.a}, t);
        return Vertex{position, normal, {t, v}, colour};
    }

    // One cross-section: its left (+side) and right (-side) vertices, joined to the previous one.
    void AddPair(Vec3 left, Vec3 right, Vec3 normal, float t) {
        const auto base = static_cast<uint32_t>(m_mesh.vertices.size());
        m_mesh.vertices.push_back(Make(left, normal, t, 0));
        m_mesh.vertices.push_back(Make(right, normal, t, 1));
        if (m_havePair) {
            const uint32_t l0 = m_lastPair, r0 = m_lastPair + 1, l1 = base, r1 = base + 1;
            // Two triangles fill the quad between the pairs. With the last pair at 0 and the new
            // one at 2, the indices are 0, 1, 3 and 0, 3, 2.
            m_mesh.indices.insert(m_mesh.indices.end(), {l0, r0, r1, l0, r1, l1});
        }
        m_lastPair = base;
        m_havePair = true;
        if (m_firstPair == kNone) m_firstPair = base;
    }

    void AddJoint(std::size_t i) {
        const auto& pts = m_out.points;
        const std::size_t n = pts.size();
        const Vec3 p = pts[i];
        const float t = m_out.along[i];
        const float half = 0.5f * std::max(m_line.WidthAt(t), 0.0f);
        const Vec3 normal = FaceNormal(p);
        // An end point has just one segment beside it, so its cross-section is square to that
        // segment.
        if (i == 0 || i == n - 1) {
            const Vec3 s = Side(normal, Direction(i == 0 ? 0 : n - 2));
            AddPair(p + s * half, p - s * half, normal, t);
            return;
        }
        const Vec3 dIn = Direction(i - 1), dOut = Direction(i);
        const Vec3 sIn = Side(normal, dIn), sOut = Side(normal, dOut);
        // The mitre halves the angle between both sides. If the line doubles straight back the
        // sides cancel out and the incoming side is used.
        const Vec3 miter = SafeNormalize(sIn + sOut, sIn);
        // The mitre point lies 1 / cos(half the turn) half widths away: a 90 degree corner gives 1
        // / 0.707, about 1.41. The 1e-3 floor prevents division by zero, and the limit of 4 cuts
        // in when the dot product drops below 0.25.
        const float reach = std::min(1.0f / std::max(glm::dot(miter, sIn), 1e-3f), kMiterLimit);
        const float angle = std::acos(std::clamp(glm::dot(sIn, sOut), -1.0f, 1.0f));
        if (m_line.numCornerVertices <= 0 || angle < 1e-3f) {
            AddPair(p + miter * (half * reach), p - miter * (half * reach), normal, t);
            return;
        }
        // Round corner: the outer edge sweeps from one segment's side to the next; the inner
        // edge stays at the mitre point, so the ribbon never folds over itself there.
        const float turn = glm::dot(glm::cross(dIn, dOut), normal);
        const float outer = turn > 0 ? -1.0f : 1.0f;  // a left turn rounds the right edge
        const Vec3 inner = p - outer * miter * (half * reach);
        const float signedAngle = turn > 0 ? angle : -angle;
        // Two corner vertices make three steps and four cross-sections; a 90 degree turn then has
        // sides at 0, 30, 60 and 90 degrees.
        const int steps = m_line.numCornerVertices + 1;
        for (int k = 0; k <= steps; ++k) {
            const Vec3 s = Turn(sIn, normal, signedAngle * static_cast<float>(k) / steps);
            const Vec3 edge = p + outer * s * half;
            // AddPair expects the left vertex first, so the rounded edge changes places with the
            // inner point depending on the turn.
            if (outer > 0)
                AddPair(edge, inner, normal, t);
            else
                AddPair(inner, edge, normal, t);
        }
    }

    // Half discs beyond both ends, as fans from the end points.
    void AddCaps() {
        const int extra = m_line.numCapVertices;
        if (extra <= 0 || m_firstPair == kNone) return;
        const auto& pts = m_out.points;
        const std::size_t n = pts.size();
        AddCap(pts[0], -Direction(0), m_firstPair, 0.0f, extra);
        AddCap(pts[n - 1], Direction(n - 2), m_lastPair, 1.0f, extra);
    }

    // `outward` points away from the line; `pair` is the end's left and right vertices.
    void AddCap(Vec3 end, Vec3 outward, uint32_t pair, float t, int extra) {
        // Copied rather than referenced, because the push_back calls below may move the vertex
        // array.
        const Vertex left = m_mesh.vertices[pair];
        const Vec3 normal = left.normal;
        const Vec3 toLeft = left.position - end;
        const float half = glm::length(toLeft);
        // A line that narrows to zero width at this end has no disc to draw.
        if (half <= 0) return;
        const Vec3 s = toLeft / half;
        const auto centre = static_cast<uint32_t>(m_mesh.vertices.size());
        m_mesh.vertices.push_back(Make(end, normal, t, 0.5f));
        uint32_t previous = pair;  // the left vertex
        for (int k = 1; k <= extra; ++k) {
            // Spaces the new vertices evenly between the left and right ones: three extra vertices
            // sit at 45, 90 and 135 degrees, the middle one straight outward. Their v coordinates
            // are about 0.15, 0.5 and 0.85, continuing the ribbon's 0 to 1.
            const float a = kPi * static_cast<float>(k) / static_cast<float>(extra + 1);
            const Vec3 dir = s * std::cos(a) + outward * std::sin(a);
            const auto index = static_cast<uint32_t>(m_mesh.vertices.size());
            m_mesh.vertices.push_back(Make(end + dir * half, normal, t, 0.5f - 0.5f * std::cos(a)));
            m_mesh.indices.insert(m_mesh.indices.end(), {centre, previous, index});
            previous = index;
        }
        // Closes the fan on the existing right vertex, so `extra` new rim vertices make extra + 1
        // triangles.
        m_mesh.indices.insert(m_mesh.indices.end(), {centre, previous, pair + 1});
    }

    // Index 0 is a real vertex, so a value no pair uses marks that none has been added yet.
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    // The references are borrowed for the length of one BuildRibbon call, so the line, view and
    // buffers must outlive the builder.
    const LineRenderer& m_line;
    const RibbonView& m_view;
    RibbonBuffers& m_out;
    MeshData& m_mesh;
    Vec3 m_flatNormal{0, 0, 1};
    uint32_t m_firstPair = kNone;
    uint32_t m_lastPair = 0;
    bool m_havePair = false;
};

}  // namespace

void BuildRibbon(const LineRenderer& line, const RibbonView& view, RibbonBuffers& out) {
    Builder(line, view, out).Build();
}

}  // namespace engine
