#pragma once
// An activation zone: a trigger volume that switches a set of objects on while the player's
// vehicle is inside it and off when it leaves.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class AIOtimization : public engine::Behaviour {
  public:
    engine::Array<engine::Ref<engine::SceneObject>> objects;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<AIOtimization>& t);

  private:
    void SetAll(bool active);
};

}  // namespace game
