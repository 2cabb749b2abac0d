#include "game/gps/open_list.hpp"

#include <cassert>

namespace game {

Ponto& OpenList::Top() const {
    assert(!m_heap.empty() && "OpenList::Top on an empty list: check empty() first");
    return *m_heap.front().node;
}

void OpenList::Push(Ponto& p) {
    m_heap.push_back({p.fCost(), p.entryOrder, &p});
    p.heapSlot = static_cast<int32_t>(m_heap.size() - 1);
    SiftUp(m_heap.size() - 1);
}

void OpenList::Pop() {
    assert(!m_heap.empty() && "OpenList::Pop on an empty list");
    m_heap.front().node->heapSlot = -1;
    const Entry last = m_heap.back();
    m_heap.pop_back();
    if (m_heap.empty()) return;
    Place(0, last);
    SiftDown(0);
}

void OpenList::Update(Ponto& p) {
    assert(p.heapSlot >= 0 && static_cast<std::size_t>(p.heapSlot) < m_heap.size() &&
           m_heap[p.heapSlot].node == &p && "OpenList::Update: the point is not in the list");
    const std::size_t slot = static_cast<std::size_t>(p.heapSlot);
    m_heap[slot].f = p.fCost();
    if (!SiftUp(slot)) SiftDown(slot);
}

bool OpenList::SiftUp(std::size_t slot) {
    const Entry moving = m_heap[slot];
    const std::size_t start = slot;
    while (slot > 0) {
        const std::size_t parent = (slot - 1) / 2;
        if (!Before(moving, m_heap[parent])) break;
        Place(slot, m_heap[parent]);
        slot = parent;
    }
    Place(slot, moving);
    return slot != start;
}

void OpenList::SiftDown(std::size_t slot) {
    const Entry moving = m_heap[slot];
    const std::size_t n = m_heap.size();
    for (;;) {
        std::size_t child = 2 * slot + 1;
        if (child >= n) break;
        if (child + 1 < n && Before(m_heap[child + 1], m_heap[child])) ++child;
        if (!Before(m_heap[child], moving)) break;
        Place(slot, m_heap[child]);
        slot = child;
    }
    Place(slot, moving);
}

}  // namespace game
