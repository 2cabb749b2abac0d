#pragma once
// The sound shop of one car: the player browses the speaker-box models with their prices, buys
// one or takes it for a rewarded ad, and the fitted model is stored under the car's own key,
// together with the texture picked for the boxes.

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
class oficinasom : public WorkshopShop {
  public:
    ObjectList caixas;                // one object per box model
    engine::Array<float> valoressom;  // prices, money units
    engine::Ref<engine::Text> mostrarvalorsom;
    engine::Ref<engine::Text> modelosom;
    int somatual = 0;   // model browsed: picks the price and number shown
    int somusando = 0;  // model fitted to the car
    engine::Ref<engine::SceneObject> panelsom;
    std::string veiculo;  // kept for the scene; unused

    // The texture picked for the boxes, shared by every sound shop and texture picker; 0 at the
    // start of every run (stored under "texturesom" with each fitted box, never read back).
    static int indexsomtextura;
    static void ResetStatics();

    int somcomprado = 0;       // last model bought or granted
    int indexcaixas = 0;       // model shown on the car
    std::string keydosave;     // stored int: this car's fitted model
    int quantidadedesons = 0;  // highest model index

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<oficinasom>& t);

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
