/*
 * Sets its object's rotation to a configured value on request.
 */
#include "game/jobs/rotacaocarretinha.hpp"

#include "engine/core/registration.hpp"

namespace game {

void rotacaocarretinha::Describe(engine::TypeBuilder<rotacaocarretinha>& t) {
    t.Summary("Puts a trailer upright again.");
    t.Field("rotacaoinicial", &rotacaocarretinha::rotacaoinicial)
        .Op("Setemprego", &rotacaocarretinha::Setemprego);
}

namespace {
const engine::Registration<rotacaocarretinha> krotacaocarretinha("rotacaocarretinha");
}

void rotacaocarretinha::Setemprego() {
    // This is an absolute rotation, not a turn added to the current one, so calling it again
    // changes nothing more.
    transform().SetEulerAngles(rotacaoinicial);
}

}  // namespace game
