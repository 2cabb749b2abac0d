#pragma once
// Shows the box-texture panel only while the car's sound system is visible.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class verificadorsom : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> paneltextura;
    engine::Ref<engine::SceneObject> som;  // the sound system

    void Update() override;

    static void Describe(engine::TypeBuilder<verificadorsom>& t);
};

}  // namespace game
