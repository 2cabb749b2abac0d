#pragma once
// The trailer hitch: every frame it records where the chosen vehicle's hitch point stands, and
// the hitch button holds the trailer's joint to the last recorded point of that vehicle.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Button;
class Joint;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class engatar : public engine::Behaviour {
  public:
    // Indexed by escolhercarro::indentificador; a vehicle without an entry is never hitched.
    engine::Array<engine::Ref<engine::Transform>> engatecarro;  // each vehicle's hitch point
    engine::Ref<engine::Joint> carrocinha;                      // the trailer's joint
    engine::Array<engine::Vec3> posicao;   // the last recorded world hitch point of each vehicle
    engine::Ref<engine::Button> engatar1;  // the hitch button

    void Start() override;
    void Update() override;

    void ancorar();

    static void Describe(engine::TypeBuilder<engatar>& t);
};

}  // namespace game
