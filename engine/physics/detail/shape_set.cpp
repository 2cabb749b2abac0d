/*
 * Keeps the solid colliders of a query set in two structures: a hashed grid over the XZ plane,
 * built in one go, and a Bullet tree for shapes added since, or moved in a static set. A member is
 * in one of them at a time: `freshLeaf` is set while it is in the tree, `bakedIndex` while it is
 * in the grid. Prepare folds the tree into a new grid once leaves or holes pile up. In a moving
 * set the grid is out of date from a baked shape's move until Prepare runs.
 */
#include "engine/physics/detail/shape_set.hpp"

#include <algorithm>
#include <cassert>

#include "engine/physics/detail/records.hpp"

namespace engine::physics_detail {
namespace {

// A shape over more cells than this is kept in the list of big shapes.
constexpr long kMaxCellsPerShape = 64;
// Recent additions and holes tolerated before the grid is rebuilt (plus a share of the set).
constexpr int kFreshLimit = 32;
constexpr int kHoleLimit = 32;

btDbvtVolume VolumeOf(const ColliderRecord& r) {
    return btDbvtVolume::FromMM(ToBullet(r.geom.aabbMin), ToBullet(r.geom.aabbMax));
}

}  // namespace

// ---- grid --------------------------------------------------------------------------------------

void ShapeGrid::Build(const std::vector<ColliderRecord*>& items) {
    m_items = items;
    // These are copies, in the order of `m_items`, so a record's later move does not reach them
    // before the next Build.
    m_shapes.clear();
    for (const ColliderRecord* r : items)
        m_shapes.push_back(r->geom);
    m_entries.clear();
    m_bucketStart.clear();
    m_bigStart = 0;
    if (items.empty()) return;

    // Cells about twice the typical footprint: most shapes sit in one to four cells.
    m_sizes.clear();
    for (const ColliderRecord* r : items) {
        const Vec3 e = r->geom.aabbMax - r->geom.aabbMin;
        m_sizes.push_back(std::max(e.x, e.z));
    }
    auto median = m_sizes.begin() + static_cast<long>(m_sizes.size() / 2);
    std::nth_element(m_sizes.begin(), median, m_sizes.end());
    // The median keeps a few huge shapes from stretching the cells: widths 1, 3 and 40 give a cell
    // of 6.
    m_cell = std::clamp(2 * *median, 1.0f, 256.0f);
    m_inverseCell = 1 / m_cell;

    auto cellsOf = [&](const ColliderRecord& r, int& x0, int& x1, int& z0, int& z1) {
        x0 = Cell(r.geom.aabbMin.x);
        x1 = Cell(r.geom.aabbMax.x);
        z0 = Cell(r.geom.aabbMin.z);
        z1 = Cell(r.geom.aabbMax.z);
        return static_cast<long>(x1 - x0 + 1) * (z1 - z0 + 1);
    };
    long small = 0;
    uint32_t big = 0;
    m_min = Vec3(std::numeric_limits<float>::max());
    m_max = Vec3(-std::numeric_limits<float>::max());
    for (const ColliderRecord* r : items) {
        int x0, x1, z0, z1;
        const long cells = cellsOf(*r, x0, x1, z0, z1);
        // Big shapes stay out of the buckets and out of the bounds taken here; their entries
        // follow the last bucket.
        if (cells > kMaxCellsPerShape) {
            ++big;
            continue;
        }
        small += cells;
        m_min = glm::min(m_min, r->geom.aabbMin);
        m_max = glm::max(m_max, r->geom.aabbMax);
    }
    uint32_t buckets = 16;
    // A power of two lets `m_mask` select the bucket. 20 small entries need at least 40, so 64 are
    // made.
    while (buckets < 2 * small)
        buckets *= 2;
    m_mask = buckets - 1;
    m_bucketStart.assign(buckets + 1, 0);
    if (small > 0) {
        m_firstCellX = Cell(m_min.x);
        m_firstCellZ = Cell(m_min.z);
        m_rowCells = static_cast<uint32_t>(Cell(m_max.z) - m_firstCellZ + 1);
    }
    for (const ColliderRecord* r : items) {
        int x0, x1, z0, z1;
        if (cellsOf(*r, x0, x1, z0, z1) > kMaxCellsPerShape) continue;
        // Counting one slot ahead makes the running sum below yield each bucket's start: counts 2,
        // 0, 3 become 0, 2, 2, 5.
        for (int cx = x0; cx <= x1; ++cx)
            for (int cz = z0; cz <= z1; ++cz)
                ++m_bucketStart[Bucket(cx, cz) + 1];
    }
    for (uint32_t b = 0; b < buckets; ++b)
        m_bucketStart[b + 1] += m_bucketStart[b];
    m_bigStart = m_bucketStart[buckets];
    m_entries.resize(m_bigStart + big);
    m_cursor.assign(m_bucketStart.begin(), m_bucketStart.end() - 1);
    uint32_t nextBig = m_bigStart;
    for (uint32_t i = 0; i < items.size(); ++i) {
        ColliderRecord& r = *items[i];
        r.bakedIndex = static_cast<int>(i);
        const Entry e{r.geom.aabbMin, i, r.geom.aabbMax};
        int x0, x1, z0, z1;
        // Must sort shapes as the counting pass did, or entries would spill into the next bucket.
        if (cellsOf(r, x0, x1, z0, z1) > kMaxCellsPerShape) {
            m_entries[nextBig++] = e;
            continue;
        }
        for (int cx = x0; cx <= x1; ++cx)
            for (int cz = z0; cz <= z1; ++cz)
                m_entries[m_cursor[Bucket(cx, cz)]++] = e;
    }
}

// ---- the set -----------------------------------------------------------------------------------

void ShapeSet::Add(ColliderRecord& r) {
    assert(r.setIndex < 0 && "collider added to a query set twice");
    r.setIndex = static_cast<int>(m_members.size());
    m_members.push_back(&r);
    r.bakedIndex = -1;
    r.freshLeaf = m_fresh.insert(VolumeOf(r), &r);
}

void ShapeSet::Remove(ColliderRecord& r) {
    if (r.setIndex < 0) return;
    ColliderRecord* last = m_members.back();
    // The last member fills the gap, so member order changes. `r` may itself be the last, so its
    // index is cleared only afterwards.
    m_members[static_cast<std::size_t>(r.setIndex)] = last;
    last->setIndex = r.setIndex;
    m_members.pop_back();
    r.setIndex = -1;
    if (r.freshLeaf) {
        m_fresh.remove(r.freshLeaf);
        r.freshLeaf = nullptr;
    } else if (r.bakedIndex >= 0) {
        m_grid.Vacate(r.bakedIndex);
        ++m_holes;
    }
    r.bakedIndex = -1;
}

void ShapeSet::Moved(ColliderRecord& r, float margin) {
    if (r.freshLeaf) {
        btDbvtVolume v = VolumeOf(r);
        // With a margin, btDbvt leaves the leaf alone while its stored volume still contains the
        // new one, and otherwise stores it enlarged.
        if (margin > 0)
            m_fresh.update(r.freshLeaf, v, margin);
        else
            m_fresh.update(r.freshLeaf, v);
        return;
    }
    if (r.bakedIndex < 0) return;
    // A moved body shape keeps its place and has the whole grid rebuilt at the next Prepare; a
    // static one goes to the tree alone.
    if (m_kind == Kind::Moving) {
        m_moved = true;
        return;
    }
    m_grid.Vacate(r.bakedIndex);
    ++m_holes;
    r.bakedIndex = -1;
    r.freshLeaf = m_fresh.insert(VolumeOf(r), &r);
}

void ShapeSet::Prepare() {
    // A set of 320 allows 20 more, so it rebuilds above 52 leaves or holes.
    const int allowance = size() / 16;
    if (m_moved || m_fresh.m_leaves > kFreshLimit + allowance || m_holes > kHoleLimit + allowance)
        Rebuild();
}

void ShapeSet::Rebuild() {
    // Leaves must go first: Remove and Moved check `freshLeaf` before `bakedIndex`, so one left
    // behind would hide the grid entry.
    for (ColliderRecord* r : m_members) {
        if (r->freshLeaf) m_fresh.remove(r->freshLeaf);
        r->freshLeaf = nullptr;
    }
    m_grid.Build(m_members);
    m_holes = 0;
    m_moved = false;
}

}  // namespace engine::physics_detail
