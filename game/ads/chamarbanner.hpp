#pragma once
// Makes a new banner when its scene starts, whatever the ad manager's own banner settings say.

#include "engine/core/component.hpp"

namespace game {

class chamarbanner : public engine::Behaviour {
  public:
    void Start() override;
};

}  // namespace game
