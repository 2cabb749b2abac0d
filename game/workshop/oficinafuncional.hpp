#pragma once
// The workshop's three counters (sound shop, paint shop, mechanic): opening one turns the
// driving camera off and the counter camera of the car chosen in the vehicle chooser on;
// leaving turns the driving camera back on.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/stores/scene_data.hpp"

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class escolhercarro;

class oficinafuncional : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> oficinamecanica, oficinapintura, lojadesom;
    engine::Ref<engine::Button> sairsom, sairmecanica, sairpintura;
    engine::Ref<engine::SceneObject> cameraVDR;  // the driving camera
    ObjectList camerasom;                        // sound-shop camera of each chooser car
    ObjectList camerapintura;  // paint-shop camera of each chooser car; the mechanic's too
    engine::Ref<escolhercarro> identificar;  // kept for the scene; unused
    float nomedocarro = 0;                   // escolhercarro::indentificador as of the last frame

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<oficinafuncional>& t);

  private:
    void entrarsom();
    void entrarpintura();
    void Sairloja();
    void sairoficinas();

    void Enter(ObjectList& cameras);
    void Leave(ObjectList& cameras);
};

}  // namespace game
