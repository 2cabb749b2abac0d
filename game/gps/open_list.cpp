#include "game/gps/open_list.hpp"

#include <cassert>

namespace game {

void OpenList::Push(uint64_t key) {
    std::size_t slot = m_heap.size() - 1;
    m_heap.back() = key;
    m_heap.push_back(kAfterLast);
    while (slot > 0) {
        const std::size_t parent = (slot - 1) / 2;
        if (m_heap[parent] <= key) break;
        m_heap[slot] = m_heap[parent];
        slot = parent;
    }
    m_heap[slot] = key;
}

void OpenList::Pop() {
    assert(!empty() && "OpenList::Pop on an empty list: check empty() first");
    // Floyd's way: walk the hole down along the smaller children to a leaf (the pick is
    // arithmetic, not a branch), then let the last key, usually one of the largest, rise.
    m_heap.pop_back();
    const uint64_t moving = m_heap.back();
    m_heap.back() = kAfterLast;
    const std::size_t count = m_heap.size() - 1;
    if (count == 0) return;
    std::size_t slot = 0;
    for (;;) {
        std::size_t child = 2 * slot + 1;
        if (child >= count) break;
        child += m_heap[child + 1] < m_heap[child];
        m_heap[slot] = m_heap[child];
        slot = child;
    }
    while (slot > 0) {
        const std::size_t parent = (slot - 1) / 2;
        if (m_heap[parent] <= moving) break;
        m_heap[slot] = m_heap[parent];
        slot = parent;
    }
    m_heap[slot] = moving;
}

void OpenList::ReplaceTop(uint64_t key) {
    assert(!empty() && "OpenList::ReplaceTop on an empty list: Push instead");
    const std::size_t count = m_heap.size() - 1;
    std::size_t slot = 0;
    for (;;) {
        std::size_t child = 2 * slot + 1;
        if (child >= count) break;
        child += m_heap[child + 1] < m_heap[child];  // the last key is followed by kAfterLast
        if (key <= m_heap[child]) break;
        m_heap[slot] = m_heap[child];
        slot = child;
    }
    m_heap[slot] = key;
}

}  // namespace game
