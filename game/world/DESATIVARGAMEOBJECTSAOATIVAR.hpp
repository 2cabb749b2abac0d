#pragma once
// Switches a list of objects off each time its own object (or the component) is switched on.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class DESATIVARGAMEOBJECTSAOATIVAR : public engine::Behaviour {
  public:
    engine::Array<engine::Ref<engine::SceneObject>> OBJETOSDESATIVAR;

    void OnEnable() override;

    static void Describe(engine::TypeBuilder<DESATIVARGAMEOBJECTSAOATIVAR>& t);
};

}  // namespace game
