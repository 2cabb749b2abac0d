#pragma once
// Puts a trailer upright again: its rotation goes back to `rotacaoinicial`, where it stands.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class rotacaocarretinha : public engine::Behaviour {
  public:
    engine::Vec3 rotacaoinicial{0};  // the upright rotation, Euler angles in degrees

    void Setemprego();

    static void Describe(engine::TypeBuilder<rotacaocarretinha>& t);
};

}  // namespace game
