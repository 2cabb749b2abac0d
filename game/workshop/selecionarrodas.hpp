#pragma once
// The wheel shop of one car: the player browses the wheel models with their prices, buys one or
// takes it for a rewarded ad, and the fitted model is stored under the car's own key. The
// browsed model shows on the car at once; leaving without buying puts the fitted one back.

#include <string>

#include "engine/core/array.hpp"
#include "engine/core/ref.hpp"
#include "game/stores/scene_data.hpp"
#include "game/workshop/workshop_shop.hpp"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// Its buttons, the workshop's panel, the notice and `ads` are the shared shop's (WorkshopShop).
class selecionarrodas : public WorkshopShop {
  public:
    std::string keydasrodasdocarro;  // stored int: this car's fitted model
    // Each wheel of each model, indexed by model.
    ObjectList direitafrente;
    ObjectList esquerdafrente;
    ObjectList direitatras;
    ObjectList esquerdatras;
    int quantidadederodas = 0;          // highest model index
    engine::Array<float> valoresrodas;  // prices, money units
    engine::Ref<engine::Text> mostrarvalorrodas;
    engine::Ref<engine::Text> modelorodas;
    int rodaatual = 0;   // model browsed: picks the price and number shown
    int rodausando = 0;  // model fitted to the car
    engine::Ref<engine::SceneObject> panelrodas;

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<selecionarrodas>& t);

  private:
    void entraar() override;
    void Proximo() override;
    void Anterior() override;
    void coomprar() override;
    void anuncio() override;
    void saiir() override;
    void Fit() override;

    NumberText m_model{NumberText::Style::Integer};
    NumberText m_price{NumberText::Style::General};
};

}  // namespace game
