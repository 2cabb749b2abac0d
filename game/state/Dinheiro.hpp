#pragma once
// The money display: shows DataGame::Result as currency text every frame and stores it under
// "Dinheiro". It also carries the fixed payments that scenes bind to buttons and events, and two
// developer keys that change money ("e" +10000, "t" -1000000), live only while the game setting
// "development.moneyKeys" is on.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class Dinheiro : public engine::Behaviour {
  public:
    static constexpr const char* kMoneyKeysSetting = "development.moneyKeys";

    engine::Ref<engine::Text> MoneyUI;

    void Update() override;

    // Fixed gains and costs, unconditional.
    void DINHEIROPOW();     // +35000
    void VIAGEMpraia();     // +3500
    void VIAGEMloja();      // +3400
    void VIAGEMposto();     // +3200
    void lojadesom();       // -1200
    void oficina();         // -1500
    void ANUNCIO500();      // +50
    void ONIBUSQUEBRADO();  // +300
    void VIAGEM4900();      // +4900
    void AGUA1();           // -2
    void GASOLINA();        // -125
    void CAPA50();          // -50
    void CELULAR();         // -400
    void PEDAGIO130();      // -130

    static void Describe(engine::TypeBuilder<Dinheiro>& t);

  private:
    // The text is formatted again only when the amount changes.
    float m_shown = 0;
    bool m_hasShown = false;
    std::string m_text;
};

}  // namespace game
