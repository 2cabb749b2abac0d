#pragma once
// Holds the player's car still in the workshop: entering takes its rigid body out of the
// simulation (kinematic), leaving puts it back (dynamic).

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Rigidbody;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class entraresairoficina : public engine::Behaviour {
  public:
    engine::Ref<engine::Rigidbody> carro;

    void entraroficina();
    void sairoficina();

    static void Describe(engine::TypeBuilder<entraresairoficina>& t);
};

}  // namespace game
