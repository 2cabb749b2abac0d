#pragma once
// The route search's open list: a binary min-heap of 64-bit keys, each an fCost (made
// order-preserving as unsigned) above the order in which its point first entered the list. The
// smallest key is exactly the point a front-to-back scan of an insertion-ordered list picks:
// lowest fCost, earliest entry among equals. Keys hold everything the order needs, so moving
// them never touches the points.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

class OpenList {
  public:
    static uint64_t Key(int32_t fCost, uint32_t entryOrder) {
        const uint32_t f = static_cast<uint32_t>(fCost) ^ 0x80000000u;
        return (static_cast<uint64_t>(f) << 32) | entryOrder;
    }
    static uint32_t EntryOrderOf(uint64_t key) { return static_cast<uint32_t>(key); }

    OpenList() { Clear(); }
    // Room for `keys` pushes without allocating.
    void Reserve(std::size_t keys) { m_heap.reserve(keys + 1); }
    void Clear() {
        m_heap.clear();
        m_heap.push_back(kAfterLast);
    }
    bool empty() const { return m_heap.size() == 1; }

    void Push(uint64_t key);
    uint64_t Top() const { return m_heap.front(); }  // the list must not be empty
    void Pop();
    // Pop and Push(key) in one pass down the heap; the list must not be empty.
    void ReplaceTop(uint64_t key);

  private:
    // Always stored after the last key, so the smaller-child pick needs no bounds test.
    // No key reaches it: entry orders stay below 2^32 - 1.
    static constexpr uint64_t kAfterLast = ~uint64_t{0};

    std::vector<uint64_t> m_heap;  // the keys, then kAfterLast
};

}  // namespace game
