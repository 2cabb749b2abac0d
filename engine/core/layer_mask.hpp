#pragma once
// A set of layers (0..31), as ray casts and cameras filter by them.

#include <cstdint>

namespace engine {

struct LayerMask {
    uint32_t value = 0;

    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Layer(int layer) { return {1u << layer}; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
    }
    friend bool operator==(LayerMask, LayerMask) = default;
};

// Layer 2 is the "ignore ray casts" layer: the default ray cast mask leaves it out.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kDefaultRaycastMask{~(1u << kIgnoreRaycastLayer)};

}  // namespace engine
