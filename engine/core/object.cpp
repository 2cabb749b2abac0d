/*
 * Gives each object a slot in a shared table and turns handles back into pointers. Construction
 * takes a free slot, or grows the table when none is left; destruction returns the slot under a
 * new generation. Lookups compare generations, so a reused slot does not answer to its former
 * owner's handle.
 */
#include "engine/core/object.hpp"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    // Index of the next free slot; 0 ends the list.
    uint32_t nextFree = 0;
};

// Slot 0 is never used, so a default Handle resolves to nothing.
struct SlotTable {
    std::vector<Slot> slots = std::vector<Slot>(1);
    uint32_t firstFree = 0;
};

SlotTable& Table() {
    static SlotTable* table = new SlotTable();  // outlives every static Ref
    return *table;
}

}  // namespace

Object::Object() {
    SlotTable& t = Table();
    uint32_t index;
    if (t.firstFree != 0) {
        index = t.firstFree;
        t.firstFree = t.slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    m_handle = {index, t.slots[index].generation};
}

Object::~Object() {
    SlotTable& t = Table();
    Slot& s = t.slots[m_handle.index];
    assert(s.object == this && "object slot corrupted: an Object was copied or freed twice");
    s.object = nullptr;
    // Skips 0 on wrap-around, since 0 marks a handle without an object: 4294967295 is followed by
    // 1.
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.nextFree = t.firstFree;
    t.firstFree = m_handle.index;
}

bool Object::IsLive(Handle h) {
    const SlotTable& t = Table();
    return h.generation != 0 && h.index < t.slots.size() &&
           t.slots[h.index].generation == h.generation;
}

Object* Object::Resolve(Handle h) {
    return IsLive(h) ? Table().slots[h.index].object : nullptr;
}

}  // namespace engine
