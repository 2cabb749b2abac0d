#pragma once
// The route search's open list: a binary heap of road points ordered by fCost and then by the
// order in which they first entered the list, which is exactly the order in which a front-to-back
// scan of an insertion-ordered list picks them. A point whose cost changes while open keeps its
// entry order, so it keeps its place among points of equal fCost.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/gps/Ponto.hpp"

namespace game {

class OpenList {
  public:
    void Reserve(std::size_t points) { m_heap.reserve(points); }
    void Clear() { m_heap.clear(); }
    bool empty() const { return m_heap.empty(); }
    std::size_t size() const { return m_heap.size(); }

    // Lowest fCost, earliest entry among equals. The list must not be empty.
    Ponto& Top() const;
    // Adds `p`, whose entryOrder is set and later than every point's added before it.
    void Push(Ponto& p);
    // Removes the top point; its heapSlot becomes -1.
    void Pop();
    // `p` is in the list and its fCost changed (up or down).
    void Update(Ponto& p);

  private:
    struct Entry {
        int32_t f;
        uint32_t entry;
        Ponto* node;
    };
    static bool Before(const Entry& a, const Entry& b) {
        return a.f != b.f ? a.f < b.f : a.entry < b.entry;
    }
    void Place(std::size_t slot, const Entry& e) {
        m_heap[slot] = e;
        e.node->heapSlot = static_cast<int32_t>(slot);
    }
    bool SiftUp(std::size_t slot);
    void SiftDown(std::size_t slot);

    std::vector<Entry> m_heap;
};

}  // namespace game
