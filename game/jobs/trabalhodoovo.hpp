#pragma once
// The egg delivery job: egg boxes on the vehicle, a random destination, and after each delivery
// the choice to go on to a new destination or to stop. Every delivery pays `precoentrega`.

#include "engine/core/component.hpp"
#include "game/jobs/job_places.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class trabalhodoovo : public engine::Behaviour {
  public:
    // At least kDestinosEntrega places; only their world positions are read.
    ObjectList posicoesentregar;
    engine::Ref<engine::SceneObject> CUBOENTREGA;  // the delivery trigger, on while a job runs
    engine::Ref<engine::SceneObject> soms;   // the sound system on the vehicle, off under a load
    engine::Ref<engine::SceneObject> irgps;  // the GPS target, on while a job runs
    engine::Ref<engine::SceneObject> caixasdeovo;  // the egg boxes on the vehicle
    int precoentrega = 0;                          // the pay of one delivery
    engine::Ref<engine::SceneObject> botoes;       // the go-on and stop buttons
    int posicaopraentregar = 0;                    // index into posicoesentregar

    void trabalhar();
    void continuartrabalho();
    void completarentregaeparar();

    static void Describe(engine::TypeBuilder<trabalhodoovo>& t);

  private:
    // A new destination with the trigger and GPS target on it, and the egg boxes loaded.
    void NovaEntrega();
};

}  // namespace game
