#pragma once
// The tow job: fetch a broken-down car at a pick-up place, carry it on the tow truck to a
// drop-off place and be paid 2500. The next job's places and car are drawn on the first frame
// and at each completion, so taking the job twice without finishing it gives the same job.

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "game/jobs/job_places.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class TRABALHOGUINCHO : public engine::Behaviour {
  public:
    static constexpr int kEntregas = 3;  // drop-off places drawn from
    static constexpr int kBuscas = 9;    // pick-up places drawn from
    static constexpr int kCarros = 3;    // broken-down cars drawn from
    static constexpr float kPagamento = 2500.0f;
    static constexpr float kPainelSegundos = 4.0f;  // game seconds the towing panel stays

    ObjectList posicoesentregar;  // drop-off places, kEntregas; only positions are read
    ObjectList posicaobuscar;     // pick-up places, kBuscas; positions and rotations are read
    engine::Ref<engine::SceneObject> CUBOENTREGA;  // the drop-off trigger
    engine::Ref<engine::SceneObject> cubobuscar;   // the pick-up trigger
    engine::Ref<engine::SceneObject> soms;   // the sound system on the tow truck, off while towing
    engine::Ref<engine::SceneObject> irgps;  // the GPS target
    ObjectList carrosguinchar;               // the cars waiting to be fetched, kCarros
    ObjectList cargascarros;                 // the same cars on the truck's bed
    engine::Ref<engine::SceneObject> canvasguinchando;  // the towing panel
    int posicaopraentregar = 0;                         // drop-off index, 0 to 2
    int indexposicaobuscar = 0;                         // pick-up index, 0 to 8
    int indexcarros = 0;                                // car index, 0 to 2

    void Start() override;

    void trabalharguincho();
    void guinchar();
    void completarentrega();

    static void Describe(engine::TypeBuilder<TRABALHOGUINCHO>& t);

  private:
    void SortearProximo();  // the next job's drop-off, pick-up and car, in that order
    // Hides the towing panel kPainelSegundos after a load; every load starts one more.
    engine::Routine fecharcanvas();
};

}  // namespace game
