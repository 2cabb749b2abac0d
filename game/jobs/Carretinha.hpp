#pragma once
// Keeps a trailer's four wheel models on its four wheel colliders: every frame, model N takes
// the world pose of collider N.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Transform;
class WheelCollider;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class Carretinha : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> Roda1, Roda2, Roda3, Roda4;  // the wheel models
    engine::Ref<engine::WheelCollider> Collider1, Collider2, Collider3, Collider4;

    void Update() override;

    static void Describe(engine::TypeBuilder<Carretinha>& t);
};

}  // namespace game
