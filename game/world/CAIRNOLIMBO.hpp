#pragma once
// A zone below the world: while a collider with the tag `tagobj` stays in it, `player` is put at
// the safe place at every physics step. Its rotation and velocity are kept.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CAIRNOLIMBO : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> player;            // what is put back
    engine::Ref<engine::SceneObject> lugarpraguinchar;  // the place it is put at
    std::string tagobj;                                 // the tag that sets it off

    void OnTriggerStay(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<CAIRNOLIMBO>& t);
};

}  // namespace game
