#pragma once
// Makes a new banner when its scene starts, whatever the ad manager's own banner settings say.

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class chamarbanner : public engine::Behaviour {
  public:
    void Start() override;

    static void Describe(engine::TypeBuilder<chamarbanner>& t);
};

}  // namespace game
