#pragma once
// What the wheel shop and the sound shop of a car share: the workshop's main panel, the
// not-enough-money notice, the browse, buy, leave, enter and ad buttons with the rewarded-ad
// adapter, the six operations those buttons call (wired on the first frame), and the purchase.
// Registered as "WorkshopShop", the base whose fields and operations both shops inherit.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Button;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class ControlAd;

class WorkshopShop : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> paneloficina;
    engine::Ref<engine::SceneObject> DinheiroInsuficiente;
    engine::Ref<engine::SceneObject> BotaoProximo;
    engine::Ref<engine::SceneObject> BotaoAnterior;
    engine::Ref<engine::Button> comprar;
    engine::Ref<engine::Button> sair;
    engine::Ref<engine::Button> entrar;
    engine::Ref<engine::Button> btnsimanuncio;
    engine::Ref<ControlAd> ads;

    static void Describe(engine::TypeBuilder<WorkshopShop>& t);

  protected:
    // The operations of the six buttons.
    virtual void entraar() = 0;
    virtual void Proximo() = 0;
    virtual void Anterior() = 0;
    virtual void coomprar() = 0;
    virtual void anuncio() = 0;
    virtual void saiir() = 0;
    // Makes the browsed model the fitted one and stores it.
    virtual void Fit() = 0;

    // The first frame's wiring of each button to its operation.
    void WireButtons();
    // The purchase of model `browsed` at its price in `prices`: with money strictly above the
    // price, pays, keeps the shop open (`panel` over the workshop's) and fits; otherwise shows
    // the notice. A model without a price is never sold: read as 0 it would be given away.
    void Buy(const engine::Array<float>& prices, int browsed,
             engine::Ref<engine::SceneObject>& panel);
    // The model for a rewarded ad: asks for the ad, hides the notice and fits at once, whatever
    // the ad does.
    void GrantForAd();
};

}  // namespace game
