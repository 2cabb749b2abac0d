/*
 * Hitches a trailer by giving its joint a body to hold and switching the joint's object on, and
 * unhitches it by switching that object off.
 */
#include "game/jobs/testengatejet.hpp"

#include "engine/core/registration.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

void testengatejet::Describe(engine::TypeBuilder<testengatejet>& t) {
    t.Summary("Hitches and unhitches a jet-ski trailer's joint to a car (the beach trailer).");
    t.Field("carrocinha", &testengatejet::carrocinha)
        .Field("carroengatar", &testengatejet::carroengatar)
        .Op("engatar", &testengatejet::engatar)
        .Op("deseengatar", &testengatejet::deseengatar);
}

namespace {
const engine::Registration<testengatejet> ktestengatejet("testengatejet");
}

void testengatejet::engatar() {
    // The body is set before the object goes on, so a joint that was off comes on already tied to
    // the car.
    carrocinha->SetConnectedBody(carroengatar.get());
    carrocinha->gameObject().SetActive(true);
}

void testengatejet::deseengatar() {
    carrocinha->gameObject().SetActive(false);
}

}  // namespace game
