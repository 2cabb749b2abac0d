/*
 * Copies the sound system's visibility to the texture panel once per frame, keeping no state of
 * its own.
 */
#include "game/workshop/verificadorsom.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"

namespace game {

void verificadorsom::Update() {
    // activeInHierarchy takes parents into account, so switching off a parent of `som` closes the
    // panel too.
    paneltextura->SetActive(som->activeInHierarchy());
}

void verificadorsom::Describe(engine::TypeBuilder<verificadorsom>& t) {
    t.Summary("Shows the sound box cover picker only while the car has a sound box.");
    t.Field("paneltextura", &verificadorsom::paneltextura).Field("som", &verificadorsom::som);
}

namespace {
const engine::Registration<verificadorsom> kverificadorsom("verificadorsom");
}

}  // namespace game
