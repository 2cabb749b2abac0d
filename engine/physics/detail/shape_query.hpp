#pragma once
// World-space shapes of solid colliders and the trees that ray casts and overlaps walk. Queries
// do not go through Bullet's generic convex casts: boxes, spheres and capsules are tested
// exactly with closed forms, and each tree is walked nearest child first, stopping at the
// closest hit found so far. Private to engine/physics.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/collider.hpp"

namespace engine::physics_detail {

struct ColliderRecord;

// Size of a volume in world units, from its collider and the object's scale.
struct ShapeDims {
    Vec3 half{0};          // box half extents
    float radius = 0;      // sphere, capsule
    float halfLength = 0;  // capsule: half the distance between the cap centres
    int axis = 1;          // capsule axis
    friend bool operator==(const ShapeDims&, const ShapeDims&) = default;
};

ShapeDims ComputeDims(const Collider& collider, Vec3 lossyScale);

struct ShapeGeom {
    ColliderShape kind = ColliderShape::Box;
    ShapeDims dims;
    Vec3 center{0};
    glm::mat3 axes{1};  // columns: the shape's local X, Y, Z in world space
    Vec3 aabbMin{0}, aabbMax{0};

    void Place(Vec3 worldCenter, Quat worldRotation);
};

// Ray against one shape. `dir` is unit length. A ray that starts inside the shape misses it.
bool RayShape(const ShapeGeom& g, Vec3 origin, Vec3 dir, float tMax, float& t, Vec3& normal);
bool SphereTouchesShape(const ShapeGeom& g, Vec3 center, float radius);

// A bounding-volume tree of solid collider records (Bullet's dynamic AABB tree, walked by our
// own loops so that a ray stops early and nothing is allocated per query).
class QueryTree {
  public:
    QueryTree() = default;
    QueryTree(const QueryTree&) = delete;
    QueryTree& operator=(const QueryTree&) = delete;

    void Insert(ColliderRecord& rec);
    // Moves the leaf to the record's current bounds, padding it by `margin` when it must grow.
    void Update(ColliderRecord& rec, float margin);
    void Remove(ColliderRecord& rec);
    // Rebuilds the tree top-down once many leaves came in since the last rebuild.
    void OptimizeIfNeeded();
    void OptimizeIncremental(int passes) { m_tree.optimizeIncremental(passes); }
    int leafCount() const { return m_tree.m_leaves; }

    // Calls `leaf(rec, tBest)` for every leaf whose box the ray enters before tBest; the callback
    // returns the new tBest.
    template <class F>
    void Ray(Vec3 origin, Vec3 dir, float tMax, F&& leaf,
             std::vector<const btDbvtNode*>& stack) const;
    template <class F>
    void Box(Vec3 mins, Vec3 maxs, F&& leaf, std::vector<const btDbvtNode*>& stack) const;

  private:
    btDbvt m_tree;
    int m_insertsSinceOptimize = 0;
};

// ---- templates -------------------------------------------------------------------------------

namespace query {
// Entry distance of the ray into the box, or a value above tMax when it misses.
inline float RayBox(const btDbvtVolume& v, Vec3 origin, Vec3 invDir, float tMax) {
    const btVector3& mi = v.Mins();
    const btVector3& mx = v.Maxs();
    float t0 = 0, t1 = tMax;
    for (int i = 0; i < 3; ++i) {
        float a = (mi[i] - origin[i]) * invDir[i];
        float b = (mx[i] - origin[i]) * invDir[i];
        if (a > b) std::swap(a, b);
        // NaN (0 * inf on a slab face) compares false and leaves the bounds as they were.
        if (a > t0) t0 = a;
        if (b < t1) t1 = b;
    }
    return t0 <= t1 ? t0 : tMax + 1;
}
}  // namespace query

template <class F>
void QueryTree::Ray(Vec3 origin, Vec3 dir, float tMax, F&& leaf,
                    std::vector<const btDbvtNode*>& stack) const {
    if (!m_tree.m_root) return;
    const float inf = std::numeric_limits<float>::infinity();
    const Vec3 invDir(dir.x != 0 ? 1 / dir.x : inf, dir.y != 0 ? 1 / dir.y : inf,
                      dir.z != 0 ? 1 / dir.z : inf);
    float tBest = tMax;
    if (query::RayBox(m_tree.m_root->volume, origin, invDir, tBest) > tBest) return;
    stack.clear();
    stack.push_back(m_tree.m_root);
    while (!stack.empty()) {
        const btDbvtNode* n = stack.back();
        stack.pop_back();
        if (n->isleaf()) {
            tBest = leaf(*static_cast<ColliderRecord*>(n->data), tBest);
            continue;
        }
        const float ta = query::RayBox(n->childs[0]->volume, origin, invDir, tBest);
        const float tb = query::RayBox(n->childs[1]->volume, origin, invDir, tBest);
        const bool hitA = ta <= tBest, hitB = tb <= tBest;
        // Push the farther child first so that the nearer one is walked first.
        if (hitA && hitB) {
            if (ta < tb) {
                stack.push_back(n->childs[1]);
                stack.push_back(n->childs[0]);
            } else {
                stack.push_back(n->childs[0]);
                stack.push_back(n->childs[1]);
            }
        } else if (hitA) {
            stack.push_back(n->childs[0]);
        } else if (hitB) {
            stack.push_back(n->childs[1]);
        }
    }
}

template <class F>
void QueryTree::Box(Vec3 mins, Vec3 maxs, F&& leaf, std::vector<const btDbvtNode*>& stack) const {
    if (!m_tree.m_root) return;
    const btDbvtVolume box =
        btDbvtVolume::FromMM(btVector3(mins.x, mins.y, mins.z), btVector3(maxs.x, maxs.y, maxs.z));
    stack.clear();
    stack.push_back(m_tree.m_root);
    while (!stack.empty()) {
        const btDbvtNode* n = stack.back();
        stack.pop_back();
        if (!Intersect(n->volume, box)) continue;
        if (n->isleaf()) {
            leaf(*static_cast<ColliderRecord*>(n->data));
        } else {
            stack.push_back(n->childs[1]);
            stack.push_back(n->childs[0]);
        }
    }
}

}  // namespace engine::physics_detail
