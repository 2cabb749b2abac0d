#pragma once
// The GPS's arithmetic, fixed so that every build and platform finds the same costs and routes:
// squares summed as 32-bit floats in x, y, z order (every file that includes this is compiled
// with -ffp-contract=off, so no fused multiply-add), float-to-int truncation that saturates, and
// 32-bit integer sums that wrap as two's complement instead of overflowing.

#include <cstdint>

#include "engine/core/math.hpp"

namespace game::gps_math {

// |a - b| squared: ((dx * dx) + (dy * dy)) + (dz * dz), each step rounded to float.
inline float SqrDistance(engine::Vec3 a, engine::Vec3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    const float xx = dx * dx;
    const float yy = dy * dy;
    const float zz = dz * dz;
    const float xy = xx + yy;
    return xy + zz;
}

// Truncation toward zero of a non-negative squared distance. 2^31 and above (points more than
// about 46,340 units apart) and NaN give 2147483647, never undefined behaviour.
inline int32_t TruncateCost(float squared) {
    if (!(squared < 2147483648.0f)) return INT32_MAX;
    return static_cast<int32_t>(squared);
}

// a + b modulo 2^32, read back as a signed 32-bit value.
inline int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace game::gps_math
