/*
 * Pages a texture index that lives in oficinasom and puts the matching texture on the boxes'
 * material. The buttons change only the index; Update reads it each frame and refreshes the
 * number, the panel and the material from it. A change made to the index elsewhere is therefore
 * picked up too.
 */
#include "game/workshop/mudartexturas.hpp"

#include "engine/core/registration.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/workshop/oficinasom.hpp"
#include "game/workshop/shop_steps.hpp"

namespace game {

void mudartexturas::Start() {
    Wire(proximo, *this, &mudartexturas::Proximo);
    Wire(anterior, *this, &mudartexturas::Anterior);
}

void mudartexturas::Update() {
    // Read once, so the number on screen and the texture applied in this frame belong to the same
    // pick.
    const int index = oficinasom::indexsomtextura;
    m_number.Show(mostrartexturaatual, static_cast<float>(index));
    paneltextura->SetActive(somdatextura->activeInHierarchy());
    // An index without an entry in the list yields null, and the material then keeps the texture
    // it has.
    if (const auto* texture = EntryAt(texturas, index)) materialmudar->mainTexture = *texture;
}

void mudartexturas::Proximo() {
    // The limit is the highest index and not the number of textures: a list of five needs 4 here.
    shop::Next(oficinasom::indexsomtextura, quantidadetexturas);
}

void mudartexturas::Anterior() {
    shop::Previous(oficinasom::indexsomtextura);
}

void mudartexturas::Describe(engine::TypeBuilder<mudartexturas>& t) {
    t.Summary("Picks the sound boxes' cover texture.");
    t.Field("materialmudar", &mudartexturas::materialmudar)
        .Field("texturas", &mudartexturas::texturas)
        .Field("proximo", &mudartexturas::proximo)
        .Field("anterior", &mudartexturas::anterior)
        .Field("paneltextura", &mudartexturas::paneltextura)
        .Field("somdatextura", &mudartexturas::somdatextura)
        .Field("quantidadetexturas", &mudartexturas::quantidadetexturas)
        .Field("mostrartexturaatual", &mudartexturas::mostrartexturaatual)
        .Op("Proximo", &mudartexturas::Proximo)
        .CalledBy("its `proximo` button, wired on its first frame")
        .Op("Anterior", &mudartexturas::Anterior)
        .CalledBy("its `anterior` button, wired on its first frame");
}

namespace {
const engine::Registration<mudartexturas> kmudartexturas("mudartexturas");
}

}  // namespace game
