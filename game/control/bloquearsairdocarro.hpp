#pragma once
// A no-exit zone: while a vehicle ("Player") is inside, the exit button of the last vehicle seen
// entering stays visible but ignores clicks. The zone counts nothing: any "Player" collider that
// leaves turns the button back on.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/control/entraresaircarro.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class bloquearsairdocarro : public engine::Behaviour {
  public:
    // The switch of the last vehicle seen entering; empty until then.
    engine::Ref<entraresaircarro> scriptsair;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<bloquearsairdocarro>& t);

  private:
    void SetExitResponsive(bool responsive);
};

}  // namespace game
