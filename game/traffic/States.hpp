#pragma once
// What one traffic light shows.

#include <cstdint>

namespace game {

enum class States : int32_t { green = 0, red = 1 };

}  // namespace game
