#pragma once
// The settings held in memory, by key. The game looks keys up every frame, so a lookup is one
// hash of the key, usually one probe of a power-of-two slot array, and one key comparison, with
// no allocation. Entries never move once made, so other code may keep pointers to them.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings/setting_value.hpp"

namespace engine {

struct SettingEntry {
    std::string key;
    SettingValue value;
    bool dirty = false;  // changed since the last write to the file
};

class SettingsTable {
  public:
    SettingsTable() : m_slots(256) {}

    SettingEntry* Find(std::string_view key) const {
        const uint64_t hash = Hash(key);
        for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const Slot& slot = m_slots[i];
            if (!slot.entry) return nullptr;
            if (slot.hash == hash && slot.entry->key == key) return slot.entry;
        }
    }

    // The entry for `key`, made (with an empty int value) when absent.
    SettingEntry& FindOrAdd(std::string_view key) {
        if (SettingEntry* found = Find(key)) return *found;
        if ((m_entries.size() + 1) * 2 > m_slots.size()) Grow();
        m_entries.push_back(std::make_unique<SettingEntry>());
        SettingEntry& entry = *m_entries.back();
        entry.key.assign(key);
        Place(Hash(key), &entry);
        return entry;
    }

    int size() const { return static_cast<int>(m_entries.size()); }

  private:
    struct Slot {
        uint64_t hash = 0;
        SettingEntry* entry = nullptr;  // null: free
    };

    std::size_t Mask() const { return m_slots.size() - 1; }

    // Eight bytes at a time, then a full avalanche: quick for the short keys the game uses.
    static uint64_t Hash(std::string_view key) {
        constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
        uint64_t h = key.size() * kMul;
        const char* p = key.data();
        std::size_t n = key.size();
        for (; n >= 8; n -= 8, p += 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            h = (h ^ word) * kMul;
            h ^= h >> 29;
        }
        uint64_t tail = 0;
        for (std::size_t i = 0; i < n; ++i)
            tail |= uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
        h ^= tail;
        // Final avalanche (MurmurHash3's), so every key byte reaches the low bits the slot
        // index is taken from.
        h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
        h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 33);
    }

    void Place(uint64_t hash, SettingEntry* entry) {
        std::size_t i = hash & Mask();
        while (m_slots[i].entry)
            i = (i + 1) & Mask();
        m_slots[i] = {hash, entry};
    }

    void Grow() {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& s : old)
            if (s.entry) Place(s.hash, s.entry);
    }

    std::vector<Slot> m_slots;
    std::vector<std::unique_ptr<SettingEntry>> m_entries;
};

}  // namespace engine
