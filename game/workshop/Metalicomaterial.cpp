/*
 * Copies a slider's value into a material's metallic property by polling it each frame, so no
 * slider event has to be bound.
 */
#include "game/workshop/Metalicomaterial.hpp"

#include "engine/core/registration.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/slider.hpp"

namespace game {

void Metalicomaterial::Update() {
    Materialdometalico->SetShader("Standard");
    // A value written to this property elsewhere lasts only until the next Update, because the
    // slider is written again each frame.
    Materialdometalico->SetFloat("_Metallic", slidermetalico->value());
}

void Metalicomaterial::Describe(engine::TypeBuilder<Metalicomaterial>& t) {
    t.Summary(
        "Ties a shared material's metallic value to a slider, every frame (the jet ski's finish).");
    t.Field("Materialdometalico", &Metalicomaterial::Materialdometalico)
        .Field("slidermetalico", &Metalicomaterial::slidermetalico);
}

namespace {
const engine::Registration<Metalicomaterial> kMetalicomaterial("Metalicomaterial");
}

}  // namespace game
