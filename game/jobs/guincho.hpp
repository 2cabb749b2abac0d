#pragma once
// The tow service for the player's car, on the car itself: for a fee it puts the car at the
// starting place, the job place or the fuel station. The fee is taken without looking at the
// balance, and the car keeps whatever velocity it had.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class guincho : public engine::Behaviour {
  public:
    // Each place: a world position, a rotation as Euler angles in degrees, and its fee.
    engine::Vec3 posiinicial{0}, rotacaoinicial{0};  // the starting place
    float valorguincho = 0;
    engine::Vec3 posiiniciale{0}, rotacaoiniciale{0};  // the job place
    float valorguinchoe = 0;
    engine::Vec3 posiinicialg{0}, rotacaoinicialg{0};  // the fuel station
    float valorguinchog = 0;

    void Setguinchar() { Rebocar(posiinicial, rotacaoinicial, valorguincho); }
    void Setemprego() { Rebocar(posiiniciale, rotacaoiniciale, valorguinchoe); }
    void Setgasolina() { Rebocar(posiinicialg, rotacaoinicialg, valorguinchog); }

    static void Describe(engine::TypeBuilder<guincho>& t);

  private:
    void Rebocar(engine::Vec3 posicao, engine::Vec3 euler, float valor);
};

}  // namespace game
