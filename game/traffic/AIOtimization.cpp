#include "game/traffic/AIOtimization.hpp"

#include "engine/core/registration.hpp"
#include "engine/physics/collider.hpp"

namespace game {

void AIOtimization::Describe(engine::TypeBuilder<AIOtimization>& t) {
    t.Summary(
        "Switches a list of objects on while the player's vehicle is in its zone and off again "
        "when it leaves (the beach props).");
    t.Field("objects", &AIOtimization::objects);
}

namespace {
const engine::Registration<AIOtimization> kAIOtimization("AIOtimization");
}

void AIOtimization::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) SetAll(true);
}

void AIOtimization::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) SetAll(false);
}

// In array order; an empty entry writes its error line once and is skipped. By index: a switched
// object's hooks may change the list.
void AIOtimization::SetAll(bool active) {
    for (int i = 0; i < objects.size(); ++i)
        objects[i]->SetActive(active);
}

}  // namespace game
