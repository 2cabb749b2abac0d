/*
 * Builds a binary tree of boxes by splitting the points at the median of the widest axis, then
 * answers queries by descending into the nearer box first and keeping the farther one on a small
 * stack. Build must run again whenever positions change, as the tree holds its own copies. Queries
 * change no member; pruning and the final comparison use the same distance function and the same
 * tie rule, which keeps the answer equal to a full scan.
 */
#include "game/gps/nearest_point_index.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "game/gps/gps_math.hpp"

namespace game {
namespace {

bool IsFinite(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The squared distance from `q` to the nearest point of the box, rounded step by step exactly
// as for a point. Each rounded step is monotonic, so no point inside the box can come out nearer.
float LowerBound(engine::Vec3 q, engine::Vec3 lo, engine::Vec3 hi) {
    // An axis on which q lies within the box adds nothing. With q.x = 5 and a box from 1 to 3, x
    // is clamped to 3 and adds 4.
    const engine::Vec3 c{std::clamp(q.x, lo.x, hi.x), std::clamp(q.y, lo.y, hi.y),
                         std::clamp(q.z, lo.z, hi.z)};
    return gps_math::SqrDistance(q, c);
}

// Whether a box with this bound and lowest index could hold a point that beats the best so far.
bool CouldWin(float bound, int32_t minIndex, float best, int32_t bestIndex) {
    // On equal distance the lower index wins: with best 4 at index 7, a box with bound 4 and
    // lowest index 3 is still opened, one with lowest index 9 is not.
    return bound < best || (bound == best && minIndex < bestIndex);
}

}  // namespace

void NearestPointIndex::Build(std::span<const engine::Vec3> positions) {
    m_items.clear();
    m_nodes.clear();
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (IsFinite(positions[i])) m_items.push_back({positions[i], static_cast<int32_t>(i)});
    if (m_items.empty()) return;
    // Only an estimate: 20 items reserve 6 nodes but make 7 (one of 20, two of 10, four of 5). The
    // vector may therefore grow while BuildNode runs.
    m_nodes.reserve(2 * (m_items.size() / kLeafSize + 1));
    BuildNode(0, static_cast<int32_t>(m_items.size()), 0);
}

int32_t NearestPointIndex::BuildNode(int32_t first, int32_t count, int depth) {
    // Halving by count bounds the depth even when all positions coincide: a 32-bit count is down
    // to 8 or fewer after at most 28 levels.
    assert(depth < kMaxDepth);
    const int32_t self = static_cast<int32_t>(m_nodes.size());
    Node node{};
    node.lo = node.hi = m_items[first].position;
    node.minIndex = m_items[first].index;
    for (int32_t i = first; i < first + count; ++i) {
        node.lo = glm::min(node.lo, m_items[i].position);
        node.hi = glm::max(node.hi, m_items[i].position);
        node.minIndex = std::min(node.minIndex, m_items[i].index);
    }
    // Pushed before its children so that the left child lands at self + 1. From here on the node
    // is reached by index, since the recursive calls may move the vector.
    m_nodes.push_back(node);
    if (count <= kLeafSize) {
        m_nodes[self].first = first;
        m_nodes[self].count = count;
        return self;
    }
    const engine::Vec3 extent = node.hi - node.lo;
    const int axis =
        extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    const int32_t half = count / 2;
    auto begin = m_items.begin() + first;
    // Puts the lower half by coordinate before the middle item. The index breaks ties, giving a
    // strict order even among duplicate positions.
    std::nth_element(begin, begin + half, begin + count, [axis](const Item& a, const Item& b) {
        return a.position[axis] != b.position[axis] ? a.position[axis] < b.position[axis]
                                                    : a.index < b.index;
    });
    BuildNode(first, half, depth + 1);
    const int32_t right = BuildNode(first + half, count - half, depth + 1);
    m_nodes[self].right = right;
    return self;
}

int NearestPointIndex::Nearest(engine::Vec3 q) const {
    if (m_nodes.empty() || !IsFinite(q)) return -1;
    float best = engine::math::kLargestFloat;
    int32_t bestIndex = -1;  // a distance equal to the largest float never wins

    struct Pending {
        int32_t node;
        float bound;
    };
    // A descent leaves at most one sibling per level, and a popped node is replaced only by deeper
    // ones, so kMaxDepth slots are enough.
    Pending stack[kMaxDepth];
    int top = 0;
    stack[top++] = {0, LowerBound(q, m_nodes[0].lo, m_nodes[0].hi)};
    while (top > 0) {
        const Pending pending = stack[--top];
        int32_t n = pending.node;
        // The best may have improved since this box was pushed, so its bound is tested again.
        if (!CouldWin(pending.bound, m_nodes[n].minIndex, best, bestIndex)) continue;
        // Walk down the nearer side, leaving the farther side for later.
        while (m_nodes[n].count == 0) {
            int32_t near = n + 1, far = m_nodes[n].right;
            float nearBound = LowerBound(q, m_nodes[near].lo, m_nodes[near].hi);
            float farBound = LowerBound(q, m_nodes[far].lo, m_nodes[far].hi);
            if (farBound < nearBound ||
                (farBound == nearBound && m_nodes[far].minIndex < m_nodes[near].minIndex)) {
                std::swap(near, far);
                std::swap(nearBound, farBound);
            }
            if (CouldWin(farBound, m_nodes[far].minIndex, best, bestIndex)) {
                assert(top < kMaxDepth);
                stack[top++] = {far, farBound};
            }
            if (!CouldWin(nearBound, m_nodes[near].minIndex, best, bestIndex)) {
                // The farther box has no smaller bound and, on a tie, no lower index, so it was
                // not pushed either; this subtree is finished.
                n = -1;
                break;
            }
            n = near;
        }
        if (n < 0) continue;
        const Node& leaf = m_nodes[n];
        for (int32_t i = leaf.first; i < leaf.first + leaf.count; ++i) {
            const Item& item = m_items[i];
            const float d = gps_math::SqrDistance(q, item.position);
            if (d < best || (d == best && item.index < bestIndex)) {
                best = d;
                bestIndex = item.index;
            }
        }
    }
    return bestIndex;
}

}  // namespace game
