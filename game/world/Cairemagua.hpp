#pragma once
// On a vehicle: when it meets water ("Agua") it is put back at a safe place on land, with the
// place's rotation. Its velocity is kept.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class Cairemagua : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> carro;         // the vehicle put back
    engine::Ref<engine::Transform> localircarro;  // the place and rotation it is put at

    // Water is usually a trigger volume; a solid water collider counts the same.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

    static void Describe(engine::TypeBuilder<Cairemagua>& t);

  private:
    void Meet(const engine::Collider& other);
};

}  // namespace game
