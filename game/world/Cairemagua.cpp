/*
 * Routes trigger and solid contacts into one method, Meet, which checks the tag and then copies
 * the place's position and rotation to the vehicle. It acts when a contact begins, not while it
 * lasts.
 */
#include "game/world/Cairemagua.hpp"

#include "engine/core/registration.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"

namespace game {

void Cairemagua::Describe(engine::TypeBuilder<Cairemagua>& t) {
    t.Summary("Puts a vehicle or the walker back on land when it meets water.");
    t.Field("carro", &Cairemagua::carro).Field("localircarro", &Cairemagua::localircarro);
}

namespace {
const engine::Registration<Cairemagua> kCairemagua("Cairemagua");
}  // namespace

void Cairemagua::OnTriggerEnter(engine::Collider& other) {
    Meet(other);
}

void Cairemagua::OnCollisionEnter(engine::Collision& collision) {
    // Meet takes a reference, so the pointer is tested before it is dereferenced.
    if (collision.collider) Meet(*collision.collider);
}

void Cairemagua::Meet(const engine::Collider& other) {
    // Checked before the place, so an empty place is reported only on contact with water.
    if (!other.CompareTag("Agua")) return;
    const engine::Transform* place = localircarro.get();
    if (!place) {
        localircarro.ReportIfEmpty();  // the vehicle stays where it is
        return;
    }
    carro->SetPosition(place->position());
    carro->SetRotation(place->rotation());
}

}  // namespace game
