#pragma once
// The car delivery job: a small trailer with one of three cargos is shown, the delivery trigger
// and the GPS target go to a random destination, and the completion pays `preco`.

#include "engine/core/component.hpp"
#include "game/jobs/job_places.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class trabalharcarro : public engine::Behaviour {
  public:
    static constexpr int kCargas = 3;

    // At least kDestinosEntrega places; only their world positions are read.
    ObjectList posicoesentregar;
    engine::Ref<engine::SceneObject> CUBOENTREGA;  // the delivery trigger, on while a job runs
    ObjectList cargas;                             // the cargo models on the trailer, kCargas
    engine::Ref<engine::SceneObject> irgps;        // the GPS target, on while a job runs
    engine::Ref<engine::SceneObject> carretinha;   // the trailer shown during the job
    int preco = 0;                                 // the pay of one delivery
    int posicaopraentregar = 0;                    // index into posicoesentregar
    int cargasindex = 0;                           // the cargo shown, 0 to 2

    void trabalhar();
    void completarentrega();

    static void Describe(engine::TypeBuilder<trabalharcarro>& t);
};

}  // namespace game
