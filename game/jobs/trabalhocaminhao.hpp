#pragma once
// The truck delivery job: three variants, each with its own truck body and load. Starting one
// hides the sound system, shows that body and load only and sends the delivery trigger and the
// GPS target to a random destination; the completion pays 2500. Bodies stay as they were set.

#include "engine/core/component.hpp"
#include "game/jobs/job_places.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class trabalhocaminhao : public engine::Behaviour {
  public:
    static constexpr float kPagamento = 2500.0f;

    // At least kDestinosEntrega places; only their world positions are read.
    ObjectList posicoesentregar;
    engine::Ref<engine::SceneObject> CUBOENTREGA;  // the delivery trigger, on while a job runs
    engine::Ref<engine::SceneObject> soms;   // the sound system on the truck, off under a load
    engine::Ref<engine::SceneObject> irgps;  // the GPS target, on while a job runs
    engine::Ref<engine::SceneObject> cargabau, cargagas, cargablocos;           // the loads
    engine::Ref<engine::SceneObject> chassisbau, chassismadeira, chassisferro;  // the bodies
    int posicaopraentregar = 0;  // index into posicoesentregar

    void trabalharbau() { Trabalhar(chassisbau, cargabau); }
    void trabalharCARROCERIA() { Trabalhar(chassismadeira, cargablocos); }
    void trabalharcacamba() { Trabalhar(chassisferro, cargagas); }
    void completarentrega();

    static void Describe(engine::TypeBuilder<trabalhocaminhao>& t);

  private:
    // Starts the variant carried on `chassis` with `carga`, both fields of this component.
    void Trabalhar(const engine::Ref<engine::SceneObject>& chassis,
                   const engine::Ref<engine::SceneObject>& carga);
};

}  // namespace game
