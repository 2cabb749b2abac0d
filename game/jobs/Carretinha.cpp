/*
 * Makes a trailer's visible wheels follow its physics wheels, in one direction only: poses are
 * read from the colliders and written to the models.
 */
#include "game/jobs/Carretinha.hpp"

#include <utility>

#include "engine/core/registration.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace game {

void Carretinha::Describe(engine::TypeBuilder<Carretinha>& t) {
    t.Summary("Keeps a trailer's wheel models on its wheel colliders.");
    // The strings are separate from the members, so renaming a member does not change the name
    // registered for it.
    t.Field("Roda1", &Carretinha::Roda1)
        .Field("Roda2", &Carretinha::Roda2)
        .Field("Roda3", &Carretinha::Roda3)
        .Field("Roda4", &Carretinha::Roda4)
        .Field("Collider1", &Carretinha::Collider1)
        .Field("Collider2", &Carretinha::Collider2)
        .Field("Collider3", &Carretinha::Collider3)
        .Field("Collider4", &Carretinha::Collider4);
}

namespace {
const engine::Registration<Carretinha> kCarretinha("Carretinha");
}

void Carretinha::Update() {
    // Holds pointers to the Refs, so the Refs themselves are not copied; the order of entries
    // decides which collider drives which model.
    const std::pair<engine::Ref<engine::WheelCollider>*, engine::Ref<engine::Transform>*> rodas[] =
        {{&Collider1, &Roda1}, {&Collider2, &Roda2}, {&Collider3, &Roda3}, {&Collider4, &Roda4}};
    for (auto [roda, modelo] : rodas) {
        engine::WheelCollider& fisica = **roda;
        engine::Transform& visual = **modelo;
        // A pair lacking either half is skipped alone; the other wheels still move.
        if (fisica.IsNullObject() || visual.IsNullObject()) continue;
        engine::Vec3 posicao;
        engine::Quat rotacao;
        fisica.GetWorldPose(posicao, rotacao);
        visual.SetPositionAndRotation(posicao, rotacao);
    }
}

}  // namespace game
