#pragma once
// The motorcycle's workshop: entering costs a fixed 350; inside, the player picks a rear tail, a
// mirror and an exhaust for free, and the save button stores the three choices. Exactly the
// chosen part of each kind shows on the motorcycle.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/stores/scene_data.hpp"

namespace engine {
class Button;
class Canvas;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class oficinamoto : public engine::Behaviour {
  public:
    static constexpr float kEntryFee = 350.0f;  // money units; an equal balance is enough

    int intrabeta = 0;      // chosen rear tail
    int intretrovisor = 0;  // chosen mirror
    int intdescarga = 0;    // chosen exhaust
    std::string key_rabeta;
    ObjectList Rabetas;
    int max_Rabetas = 0;  // highest rear-tail index
    engine::Ref<engine::Button> Proximo_rabeta, anterior_rabeta;
    std::string key_retrovisor;
    ObjectList retrovisores;
    int max_retrovisores = 0;
    engine::Ref<engine::Button> Proximo_retrovisor, anterior_retrovisor;
    std::string key_descarga;
    ObjectList descargas;
    int max_descargas = 0;
    engine::Ref<engine::Button> Proximo_descarga, anterior_descarga;
    engine::Ref<engine::SceneObject> painel_dinheiro_insuficiente;
    engine::Ref<engine::SceneObject> canvasoficina;   // the workshop's screen
    engine::Ref<engine::Canvas> canvasativaroficina;  // the prompt that offers to enter
    engine::Ref<engine::SceneObject> cameraoficina;
    engine::Ref<engine::SceneObject> cameramoto;  // the riding camera
    engine::Ref<engine::SceneObject> canvasmoto;  // the riding screen

    void Start() override;
    void Update() override;

    void proximo_rabetas();
    void anterior_rabetas();
    void proximo_retrovisor();
    void anterior_Retrovisor();
    void proximo_descargas();
    void anterior_descargas();
    void salvaroficina();
    void chegar_dinheiro_entrar();

    static void Describe(engine::TypeBuilder<oficinamoto>& t);
};

}  // namespace game
