#pragma once
// Puts a new trailer behind the vehicle chosen in the world (escolhercarro::indentificador) when
// the job's first destination button is clicked: a copy of the trailer template, as a child of
// that vehicle, so it moves with it. Vehicles 3 and 4 get none; copies are never removed here.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Button;
class SceneObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class trabalho : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> carrocinha;  // the trailer template
    // World pose of a new trailer, by vehicle index; entries 1 and 2 are used.
    engine::Array<engine::Vec3> posiçoesparacarrocinha;
    engine::Array<engine::Quat> rotacao;
    engine::Array<engine::Ref<engine::Transform>> players;  // the vehicles, entries 0 to 2
    engine::Array<engine::Ref<engine::Button>> destinos;    // entry 0 places the trailer

    void Start() override;

    void posicionar();

    static void Describe(engine::TypeBuilder<trabalho>& t);
};

}  // namespace game
