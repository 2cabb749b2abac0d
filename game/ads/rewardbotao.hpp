#pragma once
// The free-money button: asks for a rewarded ad and pays 500 in the first frame in which the
// reward flag is up while the button is waiting.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ControlAd;

class rewardbotao : public engine::Behaviour {
  public:
    engine::Ref<ControlAd> anuncio;
    bool clickbotao = false;  // waiting for a reward since the last press

    void Update() override;
    void chamaranuncio();
    void receberpremio();

    static void Describe(engine::TypeBuilder<rewardbotao>& t);
};

}  // namespace game
