#pragma once
// The solid colliders that ray casts and overlaps walk. The bulk sits in a hashed grid of square
// cells over the ground plane (X and Z), each cell listing the boxes of the shapes over it in
// one run of memory: a short ray or one straight down visits one or two cells. Shapes too big
// for the grid are kept in a list of their own, and colliders added since the grid was built
// wait in a small Bullet tree. Removals leave a hole; moves refit the entries. The grid is
// rebuilt once enough has come and gone. Private to engine/physics.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/detail/records.hpp"
#include "engine/physics/detail/shape_query.hpp"

namespace engine::physics_detail {

namespace grid {
// 1 / d per axis; a zero component gets a huge finite value of its sign instead of infinity, so
// that the slab test below never meets inf - inf.
inline Vec3 InverseDirection(Vec3 d) {
    auto inv = [](float v) { return std::fabs(v) > 1e-30f ? 1 / v : std::copysign(1e30f, v); };
    return Vec3(inv(d.x), inv(d.y), inv(d.z));
}

// Entry distance of the ray into the box, or infinity when it misses it before tMax.
inline float Enter(Vec3 mi, Vec3 mx, Vec3 origin, Vec3 invDir, float tMax) {
    const float x0 = (mi.x - origin.x) * invDir.x, x1 = (mx.x - origin.x) * invDir.x;
    const float y0 = (mi.y - origin.y) * invDir.y, y1 = (mx.y - origin.y) * invDir.y;
    const float z0 = (mi.z - origin.z) * invDir.z, z1 = (mx.z - origin.z) * invDir.z;
    const float tNear =
        std::max(std::max(std::min(x0, x1), std::min(y0, y1)), std::max(std::min(z0, z1), 0.0f));
    const float tFar =
        std::min(std::min(std::max(x0, x1), std::max(y0, y1)), std::min(std::max(z0, z1), tMax));
    return tNear <= tFar ? tNear : std::numeric_limits<float>::infinity();
}
}  // namespace grid

class ShapeGrid {
  public:
    // Builds over `items` (non-null), giving each record its item index; bounds come from each
    // record's shape. The cell size follows the typical size of the shapes.
    void Build(const std::vector<ColliderRecord*>& items);
    // The item is no longer found.
    void Vacate(int item) { m_items[static_cast<std::size_t>(item)] = nullptr; }
    int itemCount() const { return static_cast<int>(m_items.size()); }

    // `leaf(record, shape, tBest)` returns the new tBest; `shape` is the grid's copy of the
    // record's shape, read from one run of memory, so that only a hit needs the record itself.
    // A record may be offered more than once.
    template <class F>
    void Ray(Vec3 origin, Vec3 dir, Vec3 invDir, float tMax, F&& leaf) const;
    // `leaf(record, shape)` for records whose box meets [mins, maxs]; a record may come more
    // than once.
    template <class F>
    void Box(Vec3 mins, Vec3 maxs, F&& leaf) const;

  private:
    struct Entry {
        Vec3 min;
        uint32_t item;
        Vec3 max;
        uint32_t spare = 0;
    };
    // Cells in rows along Z over the shapes' bounds, wrapped into the table: neighbouring cells
    // of a row are neighbouring buckets, so a query over a few cells reads one run of memory.
    // Cells outside the bounds wrap too; every entry found is tested against the query anyway.
    uint32_t Bucket(int cx, int cz) const {
        const uint32_t row = static_cast<uint32_t>(cx - m_firstCellX);
        const uint32_t column = static_cast<uint32_t>(cz - m_firstCellZ);
        return (row * m_rowCells + column) & m_mask;
    }
    // floor(v / cell) by a truncation, one lower below zero (cheaper than std::floor). Held
    // within a billion cells, far beyond any world, so that the conversion is always defined.
    int Cell(float v) const {
        constexpr float kFarthest = 1e9f;
        const float scaled = std::clamp(v * m_inverseCell, -kFarthest, kFarthest);
        const int truncated = static_cast<int>(scaled);
        return truncated - (static_cast<float>(truncated) > scaled);
    }
    template <class F>
    float Scan(uint32_t from, uint32_t to, Vec3 origin, Vec3 invDir, float tBest, F& leaf) const;

    float m_cell = 8, m_inverseCell = 1.0f / 8;
    uint32_t m_mask = 0;
    std::vector<uint32_t> m_bucketStart;     // m_mask + 2 offsets into m_entries
    std::vector<Entry> m_entries;            // by bucket; the big shapes' entries last
    uint32_t m_bigStart = 0;                 // where the big shapes' entries begin
    std::vector<ColliderRecord*> m_items;    // null once vacated
    std::vector<ShapeForm> m_shapes;         // by item: each record's shape as it was built
    Vec3 m_min{0}, m_max{0};                 // bounds of the shapes in cells (y unused)
    int m_firstCellX = 0, m_firstCellZ = 0;  // the bounds' first cell
    uint32_t m_rowCells = 1;                 // cells along Z over the bounds
    std::vector<uint32_t> m_cursor;          // build scratch
    std::vector<float> m_sizes;              // build scratch
};

class ShapeSet {
  public:
    // Bodies move all the time: their grid is rebuilt whenever they moved. Static scenery
    // rarely does: a moved shape leaves the grid for the tree of recent additions instead.
    enum class Kind { Static, Moving };
    explicit ShapeSet(Kind kind) : m_kind(kind) {}
    ShapeSet(const ShapeSet&) = delete;
    ShapeSet& operator=(const ShapeSet&) = delete;

    // The record's shape must be placed first.
    void Add(ColliderRecord& r);
    void Remove(ColliderRecord& r);
    // The record's shape moved; `margin` pads a recent addition's leaf so that it is not
    // re-inserted at every small move.
    void Moved(ColliderRecord& r, float margin);
    // Makes the set ready for queries: rebuilds the grid when enough was added, removed or
    // (for bodies) moved.
    void Prepare();
    void Rebuild();
    int size() const { return static_cast<int>(m_members.size()); }

    // `invDir` is grid::InverseDirection(dir), worked out once for every set a ray walks.
    template <class F>
    void Ray(Vec3 origin, Vec3 dir, Vec3 invDir, float tMax, F&& leaf,
             std::vector<const btDbvtNode*>& stack) const;
    template <class F>
    void Box(Vec3 mins, Vec3 maxs, F&& leaf, std::vector<const btDbvtNode*>& stack) const;

  private:
    Kind m_kind;
    ShapeGrid m_grid;
    btDbvt m_fresh;
    std::vector<ColliderRecord*> m_members;
    int m_holes = 0;
    bool m_moved = false;
};

// ---- templates -------------------------------------------------------------------------------

template <class F>
float ShapeGrid::Scan(uint32_t from, uint32_t to, Vec3 origin, Vec3 invDir, float tBest,
                      F& leaf) const {
    for (uint32_t i = from; i < to; ++i) {
        const Entry& e = m_entries[i];
        if (grid::Enter(e.min, e.max, origin, invDir, tBest) > tBest) continue;
        if (ColliderRecord* r = m_items[e.item]) tBest = leaf(*r, m_shapes[e.item], tBest);
    }
    return tBest;
}

template <class F>
void ShapeGrid::Ray(Vec3 origin, Vec3 dir, Vec3 invDir, float tMax, F&& leaf) const {
    if (m_items.empty()) return;
    float tBest =
        Scan(m_bigStart, static_cast<uint32_t>(m_entries.size()), origin, invDir, tMax, leaf);
    if (m_bigStart == 0) return;
    // The part of the ray over the cells' bounds, in X and Z.
    float t0 = 0, t1 = tBest;
    for (int axis : {0, 2}) {
        const float a = (m_min[axis] - origin[axis]) * invDir[axis];
        const float b = (m_max[axis] - origin[axis]) * invDir[axis];
        t0 = std::max(t0, std::min(a, b));
        t1 = std::min(t1, std::max(a, b));
    }
    if (t0 > t1) return;
    // Walk the cells under the ray in order (a digital differential analyser in X and Z).
    const Vec3 start = origin + dir * t0;
    int cx = Cell(start.x), cz = Cell(start.z);
    const int stepX = dir.x > 0 ? 1 : -1, stepZ = dir.z > 0 ? 1 : -1;
    const float inf = std::numeric_limits<float>::infinity();
    const float dtX = dir.x != 0 ? m_cell * std::fabs(invDir.x) : inf;
    const float dtZ = dir.z != 0 ? m_cell * std::fabs(invDir.z) : inf;
    float nextX = dir.x != 0 ? ((cx + (stepX > 0)) * m_cell - origin.x) * invDir.x : inf;
    float nextZ = dir.z != 0 ? ((cz + (stepZ > 0)) * m_cell - origin.z) * invDir.z : inf;
    for (;;) {
        const uint32_t b = Bucket(cx, cz);
        tBest = Scan(m_bucketStart[b], m_bucketStart[b + 1], origin, invDir, tBest, leaf);
        const float exit = std::min(nextX, nextZ);
        // Every hit nearer than tBest lies in a cell already walked.
        if (exit >= tBest || exit > t1) return;
        if (nextX < nextZ) {
            cx += stepX;
            nextX += dtX;
        } else {
            cz += stepZ;
            nextZ += dtZ;
        }
    }
}

template <class F>
void ShapeGrid::Box(Vec3 mins, Vec3 maxs, F&& leaf) const {
    if (m_items.empty()) return;
    auto scan = [&](uint32_t from, uint32_t to) {
        for (uint32_t i = from; i < to; ++i) {
            const Entry& e = m_entries[i];
            if (e.min.x > maxs.x || e.max.x < mins.x || e.min.y > maxs.y || e.max.y < mins.y ||
                e.min.z > maxs.z || e.max.z < mins.z)
                continue;
            if (ColliderRecord* r = m_items[e.item]) leaf(*r, m_shapes[e.item]);
        }
    };
    scan(m_bigStart, static_cast<uint32_t>(m_entries.size()));
    const int x0 = Cell(mins.x), x1 = Cell(maxs.x), z0 = Cell(mins.z), z1 = Cell(maxs.z);
    if (static_cast<long>(x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<long>(m_mask) + 1) {
        scan(0, m_bigStart);  // a box wider than the grid: every bucket once
        return;
    }
    for (int cx = x0; cx <= x1; ++cx)
        for (int cz = z0; cz <= z1; ++cz) {
            const uint32_t b = Bucket(cx, cz);
            scan(m_bucketStart[b], m_bucketStart[b + 1]);
        }
}

template <class F>
void ShapeSet::Ray(Vec3 origin, Vec3 dir, Vec3 invDir, float tMax, F&& leaf,
                   std::vector<const btDbvtNode*>& stack) const {
    float tBest = tMax;
    auto visit = [&](ColliderRecord& r, const ShapeForm& shape, float tb) {
        tBest = leaf(r, shape, tb);
        return tBest;
    };
    m_grid.Ray(origin, dir, invDir, tBest, visit);
    if (!m_fresh.m_root) return;
    stack.clear();
    stack.push_back(m_fresh.m_root);
    while (!stack.empty()) {
        const btDbvtNode* n = stack.back();
        stack.pop_back();
        const Vec3 mi(n->volume.Mins().x(), n->volume.Mins().y(), n->volume.Mins().z());
        const Vec3 mx(n->volume.Maxs().x(), n->volume.Maxs().y(), n->volume.Maxs().z());
        if (grid::Enter(mi, mx, origin, invDir, tBest) > tBest) continue;
        if (n->isleaf()) {
            ColliderRecord& r = *static_cast<ColliderRecord*>(n->data);
            tBest = leaf(r, r.geom, tBest);
        } else {
            stack.push_back(n->childs[1]);
            stack.push_back(n->childs[0]);
        }
    }
}

template <class F>
void ShapeSet::Box(Vec3 mins, Vec3 maxs, F&& leaf, std::vector<const btDbvtNode*>& stack) const {
    m_grid.Box(mins, maxs, leaf);
    if (!m_fresh.m_root) return;
    const btDbvtVolume box =
        btDbvtVolume::FromMM(btVector3(mins.x, mins.y, mins.z), btVector3(maxs.x, maxs.y, maxs.z));
    stack.clear();
    stack.push_back(m_fresh.m_root);
    while (!stack.empty()) {
        const btDbvtNode* n = stack.back();
        stack.pop_back();
        if (!Intersect(n->volume, box)) continue;
        if (n->isleaf()) {
            ColliderRecord& r = *static_cast<ColliderRecord*>(n->data);
            leaf(r, r.geom);
        } else {
            stack.push_back(n->childs[1]);
            stack.push_back(n->childs[0]);
        }
    }
}

}  // namespace engine::physics_detail
