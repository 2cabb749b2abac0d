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

    // Inlined into each caller: as a call, its register saves made the per-frame writes twice as
    // slow in some memory layouts.
    [[gnu::always_inline]] SettingEntry* Find(std::string_view key) const {
        const uint64_t hash = Hash(key);
        for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const Slot& slot = m_slots[i];
            if (!slot.entry) return nullptr;
            if (slot.hash == hash && SameKey(slot.entry->key, key)) return slot.entry;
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

    static uint64_t Load64(const char* p) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        return v;
    }
    static uint64_t Load32(const char* p) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }

    // The key's bytes as at most two words, read without a byte loop: keys of 4 to 16 bytes
    // (nearly all of the game's) are two overlapping loads. Shorter keys fill the words with
    // fewer bytes; the length is hashed as well, so overlaps cannot make two keys equal.
    static uint64_t Hash(std::string_view key) {
        constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
        const char* p = key.data();
        std::size_t n = key.size();
        uint64_t h = (n + 1) * kMul;
        uint64_t a = 0, b = 0;
        if (n > 16) {
            for (; n > 16; n -= 16, p += 16) {
                h = (h ^ Load64(p)) * kMul;
                h = (h ^ Load64(p + 8)) * kMul;
                h ^= h >> 29;
            }
            a = Load64(p + n - 16);
            b = Load64(p + n - 8);
        } else if (n >= 8) {
            a = Load64(p);
            b = Load64(p + n - 8);
        } else if (n >= 4) {
            a = Load32(p);
            b = Load32(p + n - 4);
        } else if (n > 0) {
            a = (uint64_t(uint8_t(p[0])) << 16) | (uint64_t(uint8_t(p[n >> 1])) << 8) |
                uint8_t(p[n - 1]);
        }
        h = (h ^ a) * kMul;
        h = (h ^ b) * kMul;
        // Final avalanche (MurmurHash3's), so every key byte reaches the low bits the slot
        // index is taken from.
        h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
        h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 33);
    }

    // Equal keys, compared with the same loads for short keys instead of a call to memcmp.
    static bool SameKey(const std::string& held, std::string_view key) {
        const std::size_t n = key.size();
        if (held.size() != n) return false;
        const char* a = held.data();
        const char* b = key.data();
        if (n >= 8 && n <= 16)
            return Load64(a) == Load64(b) && Load64(a + n - 8) == Load64(b + n - 8);
        if (n >= 4 && n < 8)
            return Load32(a) == Load32(b) && Load32(a + n - 4) == Load32(b + n - 4);
        return n == 0 || std::memcmp(a, b, n) == 0;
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
