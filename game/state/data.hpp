#pragma once
// A plain marker that scenes carry; it has no behaviour.

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class data : public engine::Behaviour {
  public:
    static void Describe(engine::TypeBuilder<data>& t);
};

}  // namespace game
