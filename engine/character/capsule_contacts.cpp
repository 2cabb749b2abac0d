/*
 * Measures how far a capsule overlaps a collider by reducing each shape to sphere tests. For
 * spheres and capsules, DeepestAgainst finds the closest points and compares two spheres there;
 * for a box it tries a row of spheres along the capsule's segment. The tests share one Contact and
 * overwrite it only with a greater depth, so the deepest wins and shapes that don't overlap leave
 * it at its zero defaults.
 */
#include "engine/character/capsule_contacts.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"

namespace engine::capsule_contacts {
namespace {

// Projects `p` onto the line and clamps the fraction to the ends. With a = (0,0,0), b = (0,2,0)
// and p = (1,3,0) it is 6/4, clamped to 1, which gives `b`.
Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    const Vec3 ab = b - a;
    const float len2 = math::SqrMagnitude(ab);
    // A segment of almost no length would divide by nearly zero below.
    if (len2 < 1e-10f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Closest points of segments p1-q1 and p2-q2.
void ClosestBetweenSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a < 1e-10f && e < 1e-10f) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a < 1e-10f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e < 1e-10f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have a denominator near zero and many closest pairs; starting from
            // s = 0 will do, as `t` is worked out from it.
            s = denom > 1e-10f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When `t` falls off an end of the second segment it is pinned there and `s` is solved
            // again for that end; clamping `t` alone would leave `s` matched to a point outside
            // the segment.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// A sphere of `radius` at `p` against a sphere of `other` at `q`.
void SphereSphere(Vec3 p, float radius, Vec3 q, float other, Contact& out) {
    const Vec3 d = p - q;
    const float dist = math::Magnitude(d);
    const float depth = radius + other - dist;
    if (depth <= out.depth) return;
    out.depth = depth;
    // Coinciding centres give no direction, so up is chosen rather than dividing by zero.
    out.normal = dist > 1e-6f ? d / dist : Vec3(0, 1, 0);
}

// A sphere against a box of half extents `half` at `centre` turned by `rotation`.
void SphereBox(Vec3 p, float radius, Vec3 centre, Quat rotation, Vec3 half, Contact& out) {
    const Quat inverse = glm::inverse(rotation);
    // In the box's own frame its faces line up with the axes, so a clamp finds the closest point;
    // a centre inside the box clamps to itself.
    const Vec3 local = inverse * (p - centre);
    const Vec3 closest = glm::clamp(local, -half, half);
    const Vec3 d = local - closest;
    const float dist2 = math::SqrMagnitude(d);
    if (dist2 > 1e-12f) {
        const float dist = std::sqrt(dist2);
        const float depth = radius - dist;
        if (depth <= out.depth) return;
        out.depth = depth;
        out.normal = rotation * (d / dist);
        return;
    }
    // The centre is inside: out through the nearest face.
    int axis = 0;
    float best = half.x - std::fabs(local.x);
    for (int i = 1; i < 3; ++i) {
        const float gap = half[i] - std::fabs(local[i]);
        if (gap < best) {
            best = gap;
            axis = i;
        }
    }
    // The centre must reach the face and then clear it by the radius: with half extents of 1, a
    // centre at x = 0.9 and radius 0.3, the depth is 0.1 + 0.3 = 0.4 along +x.
    const float depth = best + radius;
    if (depth <= out.depth) return;
    Vec3 n(0);
    n[axis] = local[axis] >= 0 ? 1.0f : -1.0f;
    out.depth = depth;
    out.normal = rotation * n;
}

}  // namespace

void DeepestAgainst(const Collider& collider, Vec3 a, Vec3 b, float radius, Contact& out) {
    out = Contact{};
    const Transform& t = collider.transform();
    // Mirrored objects have negative scales, which would turn sizes negative.
    const Vec3 scale = glm::abs(t.lossyScale());
    const Vec3 centre = t.TransformPoint(collider.center());
    switch (collider.shape()) {
        case ColliderShape::Sphere: {
            // A sphere stays round under uneven scale, taking the largest axis.
            const float s = std::max({scale.x, scale.y, scale.z});
            const float r = static_cast<const SphereCollider&>(collider).radius() * s;
            SphereSphere(ClosestOnSegment(a, b, centre), radius, centre, r, out);
            break;
        }
        case ColliderShape::Capsule: {
            const auto& c = static_cast<const CapsuleCollider&>(collider);
            const int axis = std::clamp(c.direction(), 0, 2);
            const float along = scale[axis];
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float r = c.radius() * across;
            // Half the length between the cap centres: height 2 and radius 0.5 give 0.5. A capsule
            // no taller than its caps gets 0 and acts as a sphere.
            const float half = std::max(0.0f, c.height() * along / 2 - r);
            Vec3 dir(0);
            dir[axis] = 1;
            dir = t.rotation() * dir;
            Vec3 onUs, onThem;
            ClosestBetweenSegments(a, b, centre - dir * half, centre + dir * half, onUs, onThem);
            SphereSphere(onUs, radius, onThem, r, out);
            break;
        }
        case ColliderShape::Box: {
            const Vec3 half = static_cast<const BoxCollider&>(collider).size() * scale * 0.5f;
            const Quat rotation = t.rotation();
            // Spheres along the segment, close enough that none of the box slips between them.
            const float length = math::Distance(a, b);
            // Spacing is at most half a radius: length 1 and radius 0.5 give 5 spheres 0.25 apart.
            // At least two keep n - 1 above zero below; `radius` must be above zero, as it divides
            // here.
            const int n = std::max(2, static_cast<int>(std::ceil(length / (radius * 0.5f))) + 1);
            for (int i = 0; i < n; ++i) {
                const Vec3 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(n - 1));
                SphereBox(p, radius, centre, rotation, half, out);
            }
            break;
        }
    }
}

}  // namespace engine::capsule_contacts
