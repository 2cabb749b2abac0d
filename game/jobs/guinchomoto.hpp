#pragma once
// The tow service for the motorcycle: for a fixed 250 it puts the motorcycle on the fuel
// station's marker or the home marker, with the marker's rotation. The fee is taken without
// looking at the balance, and the motorcycle keeps whatever velocity it had.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class guinchomoto : public engine::Behaviour {
  public:
    static constexpr float kTaxa = 250.0f;

    engine::Ref<engine::SceneObject> player;              // the motorcycle
    engine::Ref<engine::SceneObject> posicaoposto;        // the marker at the fuel station
    engine::Ref<engine::SceneObject> posicaocasaicicial;  // the marker at home

    void irposto() { Rebocar(posicaoposto); }
    void ircasa() { Rebocar(posicaocasaicicial); }

    static void Describe(engine::TypeBuilder<guinchomoto>& t);

  private:
    void Rebocar(engine::Ref<engine::SceneObject>& marcador);
};

}  // namespace game
