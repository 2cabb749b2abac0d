#pragma once
// The sound shop of one car: the player browses the speaker-box models with their prices, buys
// one or takes it for a rewarded ad, and the fitted model is stored under the car's own key,
// together with the texture picked for the boxes.

#include <string>

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/stores/scene_data.hpp"

namespace engine {
class Button;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class ControlAd;

class oficinasom : public engine::Behaviour {
  public:
    ObjectList caixas;                // one object per box model
    engine::Array<float> valoressom;  // prices, money units
    engine::Ref<engine::Text> mostrarvalorsom;
    engine::Ref<engine::Text> modelosom;
    int somatual = 0;   // model browsed: picks the price and number shown
    int somusando = 0;  // model fitted to the car
    engine::Ref<engine::SceneObject> panelsom;
    engine::Ref<engine::SceneObject> paneloficina;
    engine::Ref<engine::SceneObject> DinheiroInsuficiente;
    engine::Ref<engine::SceneObject> BotaoProximo;
    engine::Ref<engine::SceneObject> BotaoAnterior;
    engine::Ref<engine::Button> comprar;
    engine::Ref<engine::Button> sair;
    engine::Ref<engine::Button> entrar;
    engine::Ref<engine::Button> btnsimanuncio;
    std::string veiculo;  // kept for the scene; unused

    // The texture picked for the boxes, shared by every sound shop and texture picker; 0 at the
    // start of every run (stored under "texturesom" with each fitted box, never read back).
    static int indexsomtextura;
    static void ResetStatics();

    int somcomprado = 0;       // last model bought or granted
    int indexcaixas = 0;       // model shown on the car
    std::string keydosave;     // stored int: this car's fitted model
    int quantidadedesons = 0;  // highest model index
    engine::Ref<ControlAd> ads;

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<oficinasom>& t);

  private:
    void entraar();
    void Proximo();
    void Anterior();
    void coomprar();
    void anuncio();
    void saiir();
    void Fit();

    NumberText m_model{NumberText::Style::Integer};
    NumberText m_price{NumberText::Style::General};
};

}  // namespace game
