#pragma once
// Finds the road point nearest a position in about log(n) steps, with exactly the answer of a
// front-to-back scan of every point: the smallest squared distance as gps_math::SqrDistance
// computes it (position minus point), the lowest index among equal distances, and only distances
// below the largest finite float. A k-d tree over tight bounding boxes; every box also knows the
// lowest index inside it, so a box that can only tie is opened only when it could win the tie.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.hpp"

namespace game {

class NearestPointIndex {
  public:
    // Indexes `positions` (by their position in the span). Points with a coordinate that is not
    // finite are left out: no finite position is ever below the largest float away from them.
    void Build(std::span<const engine::Vec3> positions);
    // Index of the nearest point, or -1 when there is none (no points, or a position that is
    // not finite, or every point too far for a finite squared distance).
    int Nearest(engine::Vec3 position) const;

  private:
    struct Item {
        engine::Vec3 position;
        int32_t index;
    };
    struct Node {
        engine::Vec3 lo, hi;  // tight bounds of the points below
        int32_t minIndex;     // lowest point index below
        int32_t first;        // leaf: first item
        int32_t count;        // leaf: number of items; 0 for an inner node
        int32_t right;        // inner node: right child (the left child follows the node)
    };
    static constexpr int kLeafSize = 8;
    static constexpr int kMaxDepth = 64;

    int32_t BuildNode(int32_t first, int32_t count, int depth);

    std::vector<Node> m_nodes;
    std::vector<Item> m_items;
};

}  // namespace game
