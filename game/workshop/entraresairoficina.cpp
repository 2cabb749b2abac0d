/*
 * Switches the car's rigid body between kinematic and dynamic as it enters and leaves the
 * workshop.
 */
#include "game/workshop/entraresairoficina.hpp"

#include "engine/core/registration.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

// Sets a fixed state and does not toggle, so a repeated call changes nothing; sairoficina is the
// call that undoes it.
void entraresairoficina::entraroficina() {
    carro->SetKinematic(true);
}

void entraresairoficina::sairoficina() {
    carro->SetKinematic(false);
}

void entraresairoficina::Describe(engine::TypeBuilder<entraresairoficina>& t) {
    t.Summary("Holds the car still while it is in the workshop.");
    t.Field("carro", &entraresairoficina::carro)
        .Op("entraroficina", &entraresairoficina::entraroficina)
        .Op("sairoficina", &entraresairoficina::sairoficina);
}

namespace {
const engine::Registration<entraresairoficina> kentraresairoficina("entraresairoficina");
}

}  // namespace game
