#pragma once
// The store fixture with the workshop's own shared static put back around each test.

#include "game/workshop/oficinasom.hpp"
#include "tests/game/stores/store_fixture.hpp"

namespace workshop_test {

using namespace store_test;

class WorkshopFixture : public StoreFixture {
  protected:
    void ResetStatics() override {
        StoreFixture::ResetStatics();
        game::oficinasom::ResetStatics();
    }

    // The screen the wheel and sound shops share: the workshop's main panel, the
    // not-enough-money notice, the browse buttons and the shop's own buttons.
    template <class Shop>
    void AddShopScreen(Shop& s) {
        s.paneloficina = Object("workshop panel");
        s.DinheiroInsuficiente = Object("short of money", false);
        s.BotaoProximo = Button("next")->gameObject();
        s.BotaoAnterior = Button("previous")->gameObject();
        s.comprar = Button("buy");
        s.sair = Button("leave");
        s.entrar = Button("enter");
        s.btnsimanuncio = Button("for an ad");
    }
    // A click on the button an object carries.
    static bool Click(const Ref<SceneObject>& o) {
        return o->GetComponent<engine::Button>()->Click();
    }
};

}  // namespace workshop_test
