/*
 * Connects six buttons to virtual operations and holds the two ways a model becomes fitted. A
 * derived shop calls WireButtons from its Start, implements the operations and hands Buy its own
 * prices, index and panel. Buy and GrantForAd both finish in the shop's own Fit: the first only
 * after payment, the second without waiting for the ad.
 */
#include "game/workshop/workshop_shop.hpp"

#include "engine/core/registration.hpp"
#include "game/ads/ControlAd.hpp"
#include "game/stores/scene_data.hpp"
#include "game/workshop/shop_steps.hpp"

namespace game {

void WorkshopShop::WireButtons() {
    // The operations are virtual, so these pointers to base members still reach the derived shop's
    // overrides.
    Wire(entrar, *this, &WorkshopShop::entraar);
    Wire(BotaoProximo, *this, &WorkshopShop::Proximo);
    Wire(BotaoAnterior, *this, &WorkshopShop::Anterior);
    Wire(comprar, *this, &WorkshopShop::coomprar);
    Wire(btnsimanuncio, *this, &WorkshopShop::anuncio);
    Wire(sair, *this, &WorkshopShop::saiir);
}

void WorkshopShop::Buy(const engine::Array<float>& prices, int browsed,
                       engine::Ref<engine::SceneObject>& panel) {
    const float* price = EntryAt(prices, browsed);
    if (!price) return;
    // Tests and charges in one call: after true the money is already gone, so the path below must
    // reach Fit. At a price of 300 a balance of 300 brings up the notice, while 350 pays and
    // leaves 50.
    if (!shop::PayAbove(*price)) {
        DinheiroInsuficiente->SetActive(true);
        return;
    }
    shop::Open(paneloficina, panel);  // the shop stays open
    // Fit takes no index and uses the shop's own shown one, so `browsed` must equal it when Buy is
    // called.
    Fit();
}

void WorkshopShop::GrantForAd() {
    shop::RequestAd(ads, DinheiroInsuficiente);
    Fit();
}

// Describing the operations on the base spares the two shops from repeating them; their own
// descriptions add only fields.
void WorkshopShop::Describe(engine::TypeBuilder<WorkshopShop>& t) {
    t.Summary("The base of the wheel and sound shops: browse, buy or take for an ad, and leave.");
    t.Field("paneloficina", &WorkshopShop::paneloficina)
        .Field("DinheiroInsuficiente", &WorkshopShop::DinheiroInsuficiente)
        .Field("BotaoProximo", &WorkshopShop::BotaoProximo)
        .Field("BotaoAnterior", &WorkshopShop::BotaoAnterior)
        .Field("comprar", &WorkshopShop::comprar)
        .Field("sair", &WorkshopShop::sair)
        .Field("entrar", &WorkshopShop::entrar)
        .Field("btnsimanuncio", &WorkshopShop::btnsimanuncio)
        .Field("ads", &WorkshopShop::ads)
        .Op("entraar", &WorkshopShop::entraar)
        .CalledBy("its `entrar` button, wired on its first frame")
        .Op("Proximo", &WorkshopShop::Proximo)
        .CalledBy("its `BotaoProximo` button, wired on its first frame")
        .Op("Anterior", &WorkshopShop::Anterior)
        .CalledBy("its `BotaoAnterior` button, wired on its first frame")
        .Op("coomprar", &WorkshopShop::coomprar)
        .CalledBy("its `comprar` button, wired on its first frame")
        .Op("anuncio", &WorkshopShop::anuncio)
        .CalledBy("its `btnsimanuncio` button, wired on its first frame")
        .Op("saiir", &WorkshopShop::saiir)
        .CalledBy("its `sair` button, wired on its first frame");
}

namespace {
const engine::Registration<WorkshopShop> kWorkshopShop("WorkshopShop");
}

}  // namespace game
