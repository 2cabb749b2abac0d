#pragma once
// The route search's open list: 64-bit keys, each an fCost (made order-preserving as unsigned)
// above the order in which its point first entered the list, so the smallest key is exactly the
// point a front-to-back scan of an insertion-ordered list picks: lowest fCost, earliest entry
// among equals. The keys are kept sorted from highest to lowest, so the lowest is the last one
// and taking it moves nothing. With the squared estimate a search's keys mostly fall as it runs
// at its goal, so a new key mostly goes in at the low end and moves few others; one that goes far
// up is placed by a binary search and a block move, so no step costs more than a move of the
// list. Works on room the graph sizes once (RoomFor); inline, as the search calls it in its
// innermost loop.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

class OpenList {
  public:
    // Above every key: the value of Top() on an empty list. No key reaches it, as entry orders
    // stay below 2^32 - 1.
    static constexpr uint64_t kAfterLast = ~uint64_t{0};

    static uint64_t Key(int32_t fCost, uint32_t entryOrder) {
        const uint32_t f = static_cast<uint32_t>(fCost) ^ 0x80000000u;
        return (static_cast<uint64_t>(f) << 32) | entryOrder;
    }
    static uint32_t EntryOrderOf(uint64_t key) { return static_cast<uint32_t>(key); }

    // The slots an OpenList needs to hold up to `keys` keys.
    static constexpr std::size_t RoomFor(std::size_t keys) { return keys + kNear; }
    // An empty list on `room`, RoomFor(the most keys it will hold) slots that the caller owns.
    // The search works this way, on room its graph sizes once, so that the list lives in
    // registers while it runs.
    explicit OpenList(uint64_t* room) { Attach(room); }
    // An empty list with room of its own for no keys; Reserve gives it more.
    OpenList() { Reserve(0); }
    // It points into its room, so a copy would share (or outlive) the original's.
    OpenList(const OpenList&) = delete;
    OpenList& operator=(const OpenList&) = delete;
    // Room of its own for `keys` keys at once; clears the list. Pushing beyond it is a
    // programmer error.
    void Reserve(std::size_t keys) {
        m_own.assign(RoomFor(keys), kAfterLast);
        Attach(m_own.data());
    }
    void Clear() { m_top = m_floor; }

    bool empty() const { return m_top == m_floor; }
    std::size_t size() const { return static_cast<std::size_t>(m_top - m_floor); }
    // The lowest key; kAfterLast when the list is empty.
    uint64_t Top() const { return *m_top; }

    void Push(uint64_t key) { Place(++m_top, key); }
    void Pop() {
        assert(!empty() && "OpenList::Pop on an empty list: check empty() first");
        --m_top;
    }
    // Pop and Push(key) in one step; the list must not be empty.
    void ReplaceTop(uint64_t key) {
        assert(!empty() && "OpenList::ReplaceTop on an empty list: Push instead");
        Place(m_top, key);
    }
    // Takes `key`, which must be in the list, out of it.
    void Remove(uint64_t key) {
        uint64_t* at = m_top;
        while (*at != key) {
            assert(at > m_floor + 1 && "OpenList::Remove of a key not in the list");
            --at;
        }
        std::copy(at + 1, m_top + 1, at);
        --m_top;
    }

  private:
    // Keys a new key passes one by one; one that goes further up is placed by a binary search.
    // The room starts with as many slots of kAfterLast, so the test needs no bounds.
    static constexpr int kNear = 32;

    // Puts `key` in place; `hole` is the free slot at the low end, every slot below it in use.
    void Place(uint64_t* hole, uint64_t key) {
        if (hole[-kNear] < key) [[unlikely]] {
            PlaceFar(m_floor + 1, hole, key);
            return;
        }
        while (hole[-1] < key) {  // the floor's kAfterLast stops it
            *hole = hole[-1];
            --hole;
        }
        *hole = key;
    }
    // Kept out of line so that the search's loop keeps its registers.
    [[gnu::noinline]] static void PlaceFar(uint64_t* first, uint64_t* hole, uint64_t key) {
        uint64_t* const at =
            std::partition_point(first, hole, [key](uint64_t k) { return k > key; });
        std::copy_backward(at, hole, hole + 1);
        *at = key;
    }

    void Attach(uint64_t* room) {
        std::fill(room, room + kNear, kAfterLast);
        m_floor = room + kNear - 1;
        m_top = m_floor;
    }

    std::vector<uint64_t> m_own;  // the room, when the list has its own (Reserve)
    uint64_t* m_floor = nullptr;  // kAfterLast, below the keys
    uint64_t* m_top = nullptr;    // the lowest key, or m_floor when the list is empty
};

}  // namespace game
