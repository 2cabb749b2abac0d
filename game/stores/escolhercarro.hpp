#pragma once
// The chooser among the five drivable cars placed in the scene: a car's button shows that car,
// hides the other four and records the choice in `indentificador`, which the workshop, the
// delivery jobs and the hitching read.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/stores/scene_data.hpp"

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class escolhercarro : public engine::Behaviour {
  public:
    static constexpr int kCars = 5;

    // One button per car; the first three are wired here, the others in the scene.
    engine::Array<engine::Ref<engine::Button>> Carros;
    ObjectList GameCarros;  // the five cars, entries 0 to 4

    // The chosen car, 0 to 4. Not stored: every run starts at 0.
    static int indentificador;
    static void ResetStatics();

    void Start() override;

    void carro0on() { Escolher(0); }
    void carro1on() { Escolher(1); }
    void carro2on() { Escolher(2); }
    void carro3on() { Escolher(3); }
    void carro4on() { Escolher(4); }

    static void Describe(engine::TypeBuilder<escolhercarro>& t);

  private:
    void Escolher(int car);
};

}  // namespace game
