#pragma once
// The dealership screen: pages through the 25 vehicles, shows each one's model and price, buys
// the ones not owned yet and picks an owned one to play with. It is the one writer of the stored
// ownership keys "Carro1" ... "Carro25", written every frame.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/stores/scene_data.hpp"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class ControlAd;

class SelectionCar : public engine::Behaviour {
  public:
    static constexpr int kVehicles = 25;

    // Every list is indexed by the 0-based vehicle index (vehicle N at N-1).
    engine::Ref<engine::SceneObject> BotaoProximo;
    engine::Ref<engine::SceneObject> BotaoAnterior;
    ObjectList Veiculos;
    ObjectList painelbotoes;
    ObjectList BotoesComprar;
    ObjectList DinheiroInsuficiente;
    ObjectList DesejaComrpar;          // buy confirmations: only scene buttons switch them
    engine::Array<float> ValorCarros;  // prices, money units
    ObjectList BotaoComeçar;           // the start buttons
    float QuantidadeVeiculos = 0;      // the highest index: 24 for 25 vehicles
    engine::Ref<engine::Text> ValorVeiculos;
    engine::Ref<engine::SceneObject> panelganharcarro;  // offers vehicle 7 as a prize
    engine::Ref<ControlAd> ads;

    // The vehicle picked to play with; -1 until the first pick. Not stored.
    static int carroatual;
    static void ResetStatics();

    void Start() override;
    void Update() override;

    void Proximo();
    void Anterior();
    // ComprarVeiculo<N>: buys vehicle N (1 to 25); registered as "ComprarVeiculo1" ... "25".
    template <int N>
    void ComprarVeiculo() {
        static_assert(N >= 1 && N <= kVehicles, "vehicles are numbered 1 to 25");
        Comprar(N);
    }
    void ganharVeiculo7();
    void selecionarcarros();

    static void Describe(engine::TypeBuilder<SelectionCar>& t);

  private:
    void Comprar(int vehicle);

    NumberText m_price{NumberText::Style::General};
};

}  // namespace game
