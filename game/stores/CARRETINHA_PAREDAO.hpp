#pragma once
// The sound trailer (a trailer carrying a loudspeaker wall): hitching shows it behind the car
// and moves the chase camera 3 metres further back; unhitching reverses that. A customization
// camera can take over from the car camera.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class CarCamera;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CARRETINHA_PAREDAO : public engine::Behaviour {
  public:
    static constexpr float kExtraFollowDistance = 3.0f;  // metres, while the trailer is hitched

    engine::Ref<engine::SceneObject> caretinhaparada;    // the trailer parked at its spot
    engine::Ref<engine::SceneObject> carretinhacarro;    // the trailer behind the car
    engine::Ref<engine::SceneObject> paredaocarretinha;  // the loudspeaker wall on it
    engine::Ref<engine::CarCamera> cameracarro;
    engine::Ref<engine::SceneObject> cameracustomizar;
    engine::Ref<engine::SceneObject> portaoempregos;  // jobs-area gate, shown while hitched

    void engatar();
    void desengatar();
    void customizar();
    void saircustomizar();

    static void Describe(engine::TypeBuilder<CARRETINHA_PAREDAO>& t);

  private:
    // The camera moves back only when the trailer really goes on and forward only when it comes
    // off, so pressing one button twice cannot push the camera away for good.
    bool m_hitched = false;
};

}  // namespace game
