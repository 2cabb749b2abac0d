#pragma once
// A plain marker that scenes carry; it has no behaviour.

#include "engine/core/component.hpp"

namespace game {

class data : public engine::Behaviour {};

}  // namespace game
