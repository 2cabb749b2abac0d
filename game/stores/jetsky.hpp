#pragma once
// The jet ski: bought once at a shop point, hitched on a small trailer behind the car picked in
// the dealership, launched at the beach (where it becomes the player's vehicle), taken out of the
// water, left at the pool and unhitched back at the shop. Every step only shows and hides scene
// objects and switches canvases; ownership is stored every frame under "jetbool".

#include "engine/core/array.hpp"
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

class jetsky : public engine::Behaviour {
  public:
    // Lists indexed by the picked vehicle (SelectionCar::carroatual).
    ObjectList jets;         // the jet ski on the trailer behind each vehicle
    ObjectList carrocinhas;  // the trailer behind each vehicle
    engine::Ref<engine::Button> comprarjet;
    engine::Ref<engine::Button> desengatarjet;
    engine::Ref<engine::Button> descerpraia;
    engine::Ref<engine::Button> sairdojet;
    engine::Ref<engine::Button> engatarjet;
    engine::Ref<engine::SceneObject> cubocomprarjet;   // buy point
    engine::Ref<engine::SceneObject> cubodescerpraia;  // beach launch point
    engine::Ref<engine::SceneObject> cubodoengate;     // hitch point at the shop
    engine::Ref<engine::SceneObject> cubodesengate;    // unhitch point at the shop
    engine::Ref<engine::SceneObject> carrocinhaloja;   // the trailer parked at the shop
    engine::Ref<engine::SceneObject> DinheiroInsuficiente;
    engine::Ref<engine::SceneObject> desengatarjetloja;  // kept for the scene; unused
    engine::Ref<engine::SceneObject> jetpraia;           // the drivable jet ski at the beach
    engine::Ref<engine::Canvas> canvascomprarcarro;
    engine::Ref<engine::Canvas> canvasengatar;
    engine::Ref<engine::Canvas> canvasguardarjet;
    engine::Ref<engine::Canvas> canvasdescerpraia;
    int precojet = 0;      // money units
    int carroatual = -1;   // SelectionCar::carroatual as of the last frame
    ObjectList vdrcanvas;  // each vehicle's dashboard canvas object
    ObjectList cameras;    // each vehicle's camera object
    engine::Ref<engine::SceneObject> cubodesengatarpiscina;  // unhitch point at the pool
    engine::Ref<engine::SceneObject> jetskypiscina;          // the jet ski parked at the pool
    engine::Ref<engine::SceneObject> cubosubirjetpiscina;    // take-back point at the pool
    engine::Ref<engine::SceneObject> camerajetskycustomizar;
    engine::Ref<engine::SceneObject> portaoempregos;  // jobs-area gate, shown while hitched

    void Start() override;
    void Update() override;

    void comprarjets();
    void engatarojet();
    void desengatarojetloja();
    void desengatajetloja();
    void descerpraiav();
    void sairjet();
    void desengatarpiscina();
    void engatarpiscina();
    void entrarcustomizacao();
    void saircustomizacao();

    static void Describe(engine::TypeBuilder<jetsky>& t);

  private:
    // The picked vehicle, or -1 when none is picked yet (the steps that need one do nothing).
    static int Picked();
    void Unhitch(int i);
};

}  // namespace game
