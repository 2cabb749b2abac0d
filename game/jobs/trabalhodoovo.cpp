/*
 * Runs a chain of egg deliveries. trabalhar starts the first one and shows the buttons; after that
 * continuartrabalho pays and moves on to another destination, while completarentregaeparar pays
 * and clears everything away. Both starting paths go through NovaEntrega, so the scene is set up
 * the same way for the first delivery and for later ones.
 */
#include "game/jobs/trabalhodoovo.hpp"

#include "engine/core/registration.hpp"
#include "game/state/DataGame.hpp"

namespace game {

void trabalhodoovo::Describe(engine::TypeBuilder<trabalhodoovo>& t) {
    t.Summary("The egg job: deliveries to random places, going on or stopping after each.");
    t.Field("posicoesentregar", &trabalhodoovo::posicoesentregar)
        .Field("CUBOENTREGA", &trabalhodoovo::CUBOENTREGA)
        .Field("soms", &trabalhodoovo::soms)
        .Field("irgps", &trabalhodoovo::irgps)
        .Field("caixasdeovo", &trabalhodoovo::caixasdeovo)
        .Field("precoentrega", &trabalhodoovo::precoentrega)
        .Field("botoes", &trabalhodoovo::botoes)
        .Field("posicaopraentregar", &trabalhodoovo::posicaopraentregar)
        .Op("trabalhar", &trabalhodoovo::trabalhar)
        .Op("continuartrabalho", &trabalhodoovo::continuartrabalho)
        .Op("completarentregaeparar", &trabalhodoovo::completarentregaeparar);
}

namespace {
const engine::Registration<trabalhodoovo> ktrabalhodoovo("trabalhodoovo");
}

void trabalhodoovo::trabalhar() {
    NovaEntrega();
    botoes->SetActive(true);
}

// The delivery just made is paid once the next one is under way.
void trabalhodoovo::continuartrabalho() {
    // The buttons are left as they are, so they stay available for the next delivery.
    NovaEntrega();
    DataGame::Result += static_cast<float>(precoentrega);
}

// Switches back what NovaEntrega and trabalhar changed: the load, trigger, GPS target and buttons
// go off and the sound system returns.
void trabalhodoovo::completarentregaeparar() {
    irgps->SetActive(false);
    soms->SetActive(true);
    CUBOENTREGA->SetActive(false);
    caixasdeovo->SetActive(false);
    DataGame::Result += static_cast<float>(precoentrega);
    botoes->SetActive(false);
}

void trabalhodoovo::NovaEntrega() {
    // The draw does not exclude the current place, so about one time in 38 the next delivery goes
    // to the same one.
    posicaopraentregar = DrawIndex(kDestinosEntrega);
    PlaceOnDestination(posicoesentregar, posicaopraentregar, CUBOENTREGA, irgps);
    CUBOENTREGA->SetActive(true);
    irgps->SetActive(true);
    soms->SetActive(false);
    caixasdeovo->SetActive(true);
}

}  // namespace game
