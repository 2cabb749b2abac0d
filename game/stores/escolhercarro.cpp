/*
 * Keeps one of five car objects active. The carro0on to carro4on steps each hand a fixed index to
 * Escolher, which records it and then switches GameCarros. Start only wires buttons and leaves the
 * cars as it finds them.
 */
#include "game/stores/escolhercarro.hpp"

#include "engine/core/registration.hpp"

namespace game {

int escolhercarro::indentificador = 0;

void escolhercarro::ResetStatics() {
    indentificador = 0;
}

void escolhercarro::Start() {
    Wire(Carros[0], *this, &escolhercarro::carro0on);
    Wire(Carros[1], *this, &escolhercarro::carro1on);
    Wire(Carros[2], *this, &escolhercarro::carro2on);
}

// `car` indexes GameCarros unchecked and must be 0 to 4. Choosing 2 shows entry 2 first, then
// hides 0, 1, 3 and 4.
void escolhercarro::Escolher(int car) {
    indentificador = car;
    GameCarros[car]->SetActive(true);
    for (int other = 0; other < kCars; ++other)
        if (other != car) GameCarros[other]->SetActive(false);
}

void escolhercarro::Describe(engine::TypeBuilder<escolhercarro>& t) {
    t.Summary("The chooser of the five cars: shows the chosen one and keeps its index.");
    t.Field("Carros", &escolhercarro::Carros)
        .Field("GameCarros", &escolhercarro::GameCarros)
        .Op("carro0on", &escolhercarro::carro0on)
        .Op("carro1on", &escolhercarro::carro1on)
        .Op("carro2on", &escolhercarro::carro2on)
        .Op("carro3on", &escolhercarro::carro3on)
        .Op("carro4on", &escolhercarro::carro4on);
}

namespace {
const engine::Registration<escolhercarro> kescolhercarro("escolhercarro");
}

}  // namespace game
