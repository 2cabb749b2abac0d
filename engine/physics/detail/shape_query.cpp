/*
 * Turns colliders into world-space boxes, spheres and capsules, and answers ray and overlap tests
 * on them in closed form. ComputeDims gives the scaled size and ShapeGeom::Place adds centre, axes
 * and bounds; the tests read only that result, so a shape must be placed again when its size
 * changes. The ray and overlap entry points pick a formula by shape kind, and the box pairs share
 * one separating-axis test, which also serves a capsule against a box. Nothing is kept between
 * calls, and a ray test writes its distance and normal only on a hit.
 */
#include "engine/physics/detail/shape_query.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::physics_detail {
namespace {

// Smallest half extent or radius, so a collider scaled to zero keeps a little volume.
constexpr float kMinExtent = 1e-4f;

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

// Entry distance of a ray into a sphere it starts outside of; negative when it misses.
float RaySphere(Vec3 origin, Vec3 dir, Vec3 center, float radius) {
    // With `dir` of unit length the quadratic's leading factor is 1. From 5 units in front of a
    // unit sphere, b = -5, c = 24 and h = 1, so the entry is at 5 - 1 = 4. A sphere behind the
    // origin also gives a negative result.
    const Vec3 oc = origin - center;
    const float b = glm::dot(oc, dir);
    const float c = glm::dot(oc, oc) - radius * radius;
    const float h = b * b - c;
    if (h < 0) return -1;
    return -b - std::sqrt(h);
}

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A capsule no longer than its caps has a segment of zero length; t = 0 then returns `a`
    // instead of dividing by zero.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

bool RayBoxShape(const ShapeForm& g, Vec3 origin, Vec3 dir, float tMax, float& t, Vec3& normal) {
    const Vec3 rel = origin - g.center;
    const Vec3 o(glm::dot(g.axes[0], rel), glm::dot(g.axes[1], rel), glm::dot(g.axes[2], rel));
    const Vec3 d(glm::dot(g.axes[0], dir), glm::dot(g.axes[1], dir), glm::dot(g.axes[2], dir));
    const Vec3 h = g.dims.half;
    // The comparison includes the surface, so a ray that starts exactly on a face misses too.
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z) return false;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces either stays outside them for its whole length or is
        // not limited by them. Skipping the axis also avoids dividing by almost zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        // The ray is in the box while it is between both faces on all three axes, so the latest
        // entry and the earliest exit count. With h = 1, o = -3 and d = 1 this axis gives 2 to 4,
        // entered through the negative face.
        const float inv = 1.0f / d[i];
        float a = (-h[i] - o[i]) * inv;
        float b = (h[i] - o[i]) * inv;
        float s = -1;  // entering through the -h face
        if (a > b) {
            std::swap(a, b);
            s = 1;
        }
        if (a > tEnter) {
            tEnter = a;
            axis = i;
            sign = s;
        }
        tExit = std::min(tExit, b);
        if (tEnter > tExit) return false;
    }
    // Origins inside have already returned, so a negative entry means the box lies behind the ray.
    // No axis is set when all three were skipped, as for a zero direction.
    if (axis < 0 || tEnter < 0 || tEnter > tMax) return false;
    t = tEnter;
    normal = g.axes[axis] * sign;
    return true;
}

bool RaySphereShape(const ShapeForm& g, Vec3 origin, Vec3 dir, float tMax, float& t, Vec3& normal) {
    const float r = g.dims.radius;
    if (math::SqrMagnitude(origin - g.center) <= r * r) return false;
    const float hit = RaySphere(origin, dir, g.center, r);
    if (hit < 0 || hit > tMax) return false;
    t = hit;
    normal = math::Normalized(origin + dir * hit - g.center);
    return true;
}

bool RayCapsuleShape(const ShapeForm& g, Vec3 origin, Vec3 dir, float tMax, float& t,
                     Vec3& normal) {
    const float r = g.dims.radius;
    const Vec3 axisDir = g.axes[g.dims.axis];
    const Vec3 a = g.center - axisDir * g.dims.halfLength;
    const Vec3 b = g.center + axisDir * g.dims.halfLength;
    if (math::SqrMagnitude(origin - ClosestOnSegment(origin, a, b)) <= r * r) return false;

    float best = std::numeric_limits<float>::infinity();
    // Side of the cylinder between the cap centres.
    const Vec3 ba = b - a, oa = origin - a;
    const float baba = glm::dot(ba, ba), bard = glm::dot(ba, dir), baoa = glm::dot(ba, oa);
    // This is the squared segment length times the squared sine of the angle between ray and axis.
    // Near zero the ray runs along the axis and can enter only through a cap, so the side is
    // skipped.
    const float qa = baba - bard * bard;
    if (baba > 0 && qa > 1e-9f * baba) {
        const float qb = baba * glm::dot(dir, oa) - baoa * bard;
        const float qc = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
        const float h = qb * qb - qa * qc;
        if (h >= 0) {
            const float tc = (-qb - std::sqrt(h)) / qa;
            // Position along the axis, scaled so that 0 is at `a` and `baba` at `b`. A hit outside
            // that range is on the endless cylinder but not on the capsule's side, and is left to
            // the caps.
            const float y = baoa + tc * bard;
            if (tc >= 0 && y >= 0 && y <= baba) best = tc;
        }
    }
    // Whole spheres will do for the caps: their inner halves lie within the capsule, so they
    // cannot be entered before its surface is.
    for (Vec3 cap : {a, b}) {
        const float tc = RaySphere(origin, dir, cap, r);
        if (tc >= 0 && tc < best) best = tc;
    }
    if (!(best <= tMax)) return false;
    t = best;
    const Vec3 p = origin + dir * best;
    // The nearest point of the segment gives the right normal for both the side and the caps.
    normal = math::Normalized(p - ClosestOnSegment(p, a, b));
    return true;
}

}  // namespace

ShapeDims ComputeDims(const Collider& collider, Vec3 s) {
    ShapeDims d;
    switch (collider.shape()) {
        case ColliderShape::Box: {
            const Vec3 size = static_cast<const BoxCollider&>(collider).size();
            // The absolute value lets mirrored scales through: size 2 at scale -3 gives a half
            // extent of 3.
            d.half = glm::max(glm::abs(size * s) * 0.5f, Vec3(kMinExtent));
            break;
        }
        case ColliderShape::Sphere: {
            // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at
            // scale (1, -3, 2) becomes 1.5.
            const float scale = std::max(MaxAbs(s.x, s.y), std::fabs(s.z));
            d.radius =
                std::max(std::fabs(static_cast<const SphereCollider&>(collider).radius()) * scale,
                         kMinExtent);
            break;
        }
        case ColliderShape::Capsule: {
            const auto& c = static_cast<const CapsuleCollider&>(collider);
            d.axis = c.direction();
            const float radial = d.axis == 0   ? MaxAbs(s.y, s.z)
                                 : d.axis == 1 ? MaxAbs(s.x, s.z)
                                               : MaxAbs(s.x, s.y);
            d.radius = std::max(std::fabs(c.radius()) * radial, kMinExtent);
            const float height = std::fabs(c.height() * s[d.axis]);
            // The height includes both caps: height 2 with radius 0.5 leaves a half length of 0.5.
            // When the height is less than the diameter this is 0 and the capsule becomes a
            // sphere.
            d.halfLength = std::max(0.0f, height * 0.5f - d.radius);
            break;
        }
    }
    return d;
}

// Reads `kind` and `dims`, so both must be set before the call.
void ShapeGeom::Place(Vec3 worldCenter, Quat worldRotation) {
    center = worldCenter;
    axes = glm::mat3_cast(worldRotation);
    Vec3 extent(0);
    switch (kind) {
        case ColliderShape::Box:
            // Each half extent adds its share along world axis i. A box of half extents 1 turned
            // 45 degrees about Y reaches 0.707 + 0.707 = 1.414 along X.
            for (int i = 0; i < 3; ++i)
                extent[i] = std::fabs(axes[0][i]) * dims.half.x +
                            std::fabs(axes[1][i]) * dims.half.y +
                            std::fabs(axes[2][i]) * dims.half.z;
            break;
        case ColliderShape::Sphere:
            extent = Vec3(dims.radius);
            break;
        case ColliderShape::Capsule:
            extent = glm::abs(axes[dims.axis]) * dims.halfLength + Vec3(dims.radius);
            break;
    }
    aabbMin = center - extent;
    aabbMax = center + extent;
}

bool RayShape(const ShapeForm& g, Vec3 origin, Vec3 dir, float tMax, float& t, Vec3& normal) {
    switch (g.kind) {
        case ColliderShape::Box:
            return RayBoxShape(g, origin, dir, tMax, t, normal);
        case ColliderShape::Sphere:
            return RaySphereShape(g, origin, dir, tMax, t, normal);
        case ColliderShape::Capsule:
            return RayCapsuleShape(g, origin, dir, tMax, t, normal);
    }
    return false;
}

bool SphereTouchesShape(const ShapeForm& g, Vec3 c, float r) {
    switch (g.kind) {
        case ColliderShape::Box: {
            const Vec3 rel = c - g.center;
            Vec3 d(0);
            for (int i = 0; i < 3; ++i) {
                const float local = glm::dot(g.axes[i], rel);
                // What clamping removes is the offset beyond the box, zero on an axis where the
                // centre is within it. A local 3 against a half extent of 1 leaves 2.
                d[i] = local - std::clamp(local, -g.dims.half[i], g.dims.half[i]);
            }
            return math::SqrMagnitude(d) <= r * r;
        }
        case ColliderShape::Sphere: {
            const float sum = r + g.dims.radius;
            return math::SqrMagnitude(c - g.center) <= sum * sum;
        }
        case ColliderShape::Capsule: {
            const Vec3 axisDir = g.axes[g.dims.axis] * g.dims.halfLength;
            const Vec3 p = ClosestOnSegment(c, g.center - axisDir, g.center + axisDir);
            const float sum = r + g.dims.radius;
            return math::SqrMagnitude(c - p) <= sum * sum;
        }
    }
    return false;
}

namespace {

// Separating axes of two boxes (centre, axes as matrix columns, half extents). The nine axes
// across an edge of each box get a small slack, as near-parallel edges give them no length and
// rounding could make up a gap along them. With `touching`, boxes that only touch count and the
// face axes get the slack too, so the test errs only towards "meeting"; without it, boxes must
// truly intersect: one resting on the other's face does not count.
bool BoxesMeet(Vec3 ca, const glm::mat3& a, Vec3 ea, Vec3 cb, const glm::mat3& b, Vec3 eb,
               bool touching) {
    constexpr float kSlack = 1e-5f;
    const float faceSlack = touching ? kSlack : 0.0f;
    // Apart along an axis when the centres' distance passes (or, strictly, reaches) the reach.
    auto apart = [touching](float distance, float reach) {
        return touching ? distance > reach : distance >= reach;
    };
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Axis j of box b seen in the frame of box a; the absolute values turn b's half
            // extents into its reach along a's axes.
            r[i][j] = glm::dot(a[i], b[j]);
            absR[i][j] = std::fabs(r[i][j]) + faceSlack;
        }
    const Vec3 d = cb - ca;
    const float t[3] = {glm::dot(d, a[0]), glm::dot(d, a[1]), glm::dot(d, a[2])};
    for (int i = 0; i < 3; ++i)
        if (apart(std::fabs(t[i]),
                  ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2]))
            return false;
    for (int j = 0; j < 3; ++j) {
        // The centre distance along b's axis j, from the components already found in a's frame.
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (apart(std::fabs(tj),
                  ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j] + eb[j]))
            return false;
    }
    // absR already holds the face slack when `touching` is set, so only the rest is added; edge
    // axes get 1e-5 in both modes.
    const float crossSlack = kSlack - faceSlack;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is the cross product of a's edge i and b's edge j, so only the other two
            // axes of each box add to its reach. For parallel edges the distance and the reach
            // both fall to zero, and the slack keeps the reach above rounding error.
            const float ra =
                ea[i1] * (absR[i2][j] + crossSlack) + ea[i2] * (absR[i1][j] + crossSlack);
            const float rb =
                eb[j1] * (absR[i][j2] + crossSlack) + eb[j2] * (absR[i][j1] + crossSlack);
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

bool ShapesIntersect(const ShapeForm& a, const ShapeForm& b) {
    // ComputeDims leaves `half` at zero for spheres and capsules, so callers must pick out boxes
    // first.
    assert(a.kind == ColliderShape::Box && b.kind == ColliderShape::Box &&
           "ShapesIntersect tests two boxes");
    return BoxesMeet(a.center, a.axes, a.dims.half, b.center, b.axes, b.dims.half, false);
}

bool BoxTouchesShape(const ShapeForm& g, Vec3 center, const glm::mat3& axes, Vec3 half) {
    switch (g.kind) {
        case ColliderShape::Box:
            return BoxesMeet(center, axes, half, g.center, g.axes, g.dims.half, true);
        case ColliderShape::Sphere: {
            const Vec3 rel = g.center - center;
            Vec3 d(0);
            for (int i = 0; i < 3; ++i) {
                const float local = glm::dot(axes[i], rel);
                d[i] = local - std::clamp(local, -half[i], half[i]);
            }
            return math::SqrMagnitude(d) <= g.dims.radius * g.dims.radius;
        }
        case ColliderShape::Capsule: {
            Vec3 around(g.dims.radius);  // the box around the capsule
            // Radius 0.5 and half length 1 along Y give half extents (0.5, 1.5, 0.5).
            around[g.dims.axis] += g.dims.halfLength;
            return BoxesMeet(center, axes, half, g.center, g.axes, around, true);
        }
    }
    return false;
}

}  // namespace engine::physics_detail
