#include "game/gps/open_list.hpp"

#include <cassert>

namespace game {}  // namespace game
