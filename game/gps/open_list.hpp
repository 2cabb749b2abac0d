#pragma once
// The route search's open list: a binary min-heap of 64-bit keys, each an fCost (made
// order-preserving as unsigned) above the order in which its point first entered the list. The
// smallest key is exactly the point a front-to-back scan of an insertion-ordered list picks:
// lowest fCost, earliest entry among equals. Keys hold everything the order needs, so moving
// them never touches the points. Inline, as the search calls it in its innermost loop.

#include <cassert>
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

    OpenList() { Reserve(0); }
    // Room for `keys` keys at once; clears the list. Pushing beyond it is a programmer error.
    void Reserve(std::size_t keys) {
        m_heap.assign(keys + 1, kAfterLast);
        m_count = 0;
    }
    void Clear() {
        m_heap[0] = kAfterLast;
        m_count = 0;
    }
    bool empty() const { return m_count == 0; }
    std::size_t size() const { return m_count; }

    void Push(uint64_t key) {
        assert(m_count + 1 < m_heap.size() && "OpenList::Push beyond the reserved room");
        uint64_t* const heap = m_heap.data();
        std::size_t slot = m_count++;
        heap[m_count] = kAfterLast;
        while (slot > 0) {
            const std::size_t parent = (slot - 1) / 2;
            if (heap[parent] <= key) break;
            heap[slot] = heap[parent];
            slot = parent;
        }
        heap[slot] = key;
    }
    // The lowest key; kAfterLast (above every key) when the list is empty.
    uint64_t Top() const { return m_heap[0]; }
    void Pop() {
        assert(!empty() && "OpenList::Pop on an empty list: check empty() first");
        // Floyd's way: walk the hole down along the smaller children to a leaf (the pick is
        // arithmetic, not a branch), then let the last key, usually one of the largest, rise.
        uint64_t* const heap = m_heap.data();
        const std::size_t count = --m_count;
        const uint64_t moving = heap[count];
        heap[count] = kAfterLast;
        if (count == 0) return;
        std::size_t slot = 0;
        for (;;) {
            std::size_t child = 2 * slot + 1;
            if (child >= count) break;
            child += heap[child + 1] < heap[child];
            heap[slot] = heap[child];
            slot = child;
        }
        while (slot > 0) {
            const std::size_t parent = (slot - 1) / 2;
            if (heap[parent] <= moving) break;
            heap[slot] = heap[parent];
            slot = parent;
        }
        heap[slot] = moving;
    }
    // Pop and Push(key) in one pass down the heap; the list must not be empty.
    void ReplaceTop(uint64_t key) {
        assert(!empty() && "OpenList::ReplaceTop on an empty list: Push instead");
        uint64_t* const heap = m_heap.data();
        const std::size_t count = m_count;
        std::size_t slot = 0;
        for (;;) {
            std::size_t child = 2 * slot + 1;
            if (child >= count) break;
            child += heap[child + 1] < heap[child];  // the last key is followed by kAfterLast
            if (key <= heap[child]) break;
            heap[slot] = heap[child];
            slot = child;
        }
        heap[slot] = key;
    }

  private:
    // Always stored after the last key, so the smaller-child pick needs no bounds test.
    // No key reaches it: entry orders stay below 2^32 - 1.
    static constexpr uint64_t kAfterLast = ~uint64_t{0};

    std::vector<uint64_t> m_heap;  // the keys, then kAfterLast; sized once by Reserve
    std::size_t m_count = 0;
};

}  // namespace game
