#pragma once
// The house the player can acquire at a buy point in the world. The price is a threshold the
// balance must reach, not a charge. Once owned (stored under "casa0"), the buy point gives way
// to the house's entry points.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/stores/scene_data.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Sistemacomprarcasa : public engine::Behaviour {
  public:
    // Entry 0 of each list is the one house.
    ObjectList cubocomprarcasa;  // buy points
    engine::Array<int> valores;  // prices, money units
    ObjectList cubosentrarcasa;  // entry points
    engine::Array<int> casas;    // 1: owned, 0: not
    engine::Ref<engine::SceneObject> Canvasdinheiroinsufuciente;

    void Start() override;
    void Update() override;

    void compracasa0();

    static void Describe(engine::TypeBuilder<Sistemacomprarcasa>& t);
};

}  // namespace game
