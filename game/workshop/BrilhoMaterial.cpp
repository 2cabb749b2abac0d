/*
 * Links two sliders to the metallic and gloss values of one object's material. Start takes the
 * material from the mesh renderer and copies its current values into the fields and the sliders.
 * After that the data flows the other way, from a slider through its handler into the material.
 */
#include "game/workshop/BrilhoMaterial.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/slider.hpp"

namespace game {

namespace {
constexpr const char* kShader = "Standard";
}

void BrilhoMaterial::Start() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>())
        material = renderer->material();
    else
        engine::Log::Error("BrilhoMaterial on '" + name() + "': no mesh renderer to finish");
    material->SetShader(kShader);
    // Both values are read before either slider is set, so the sliders open at the finish the
    // material already has.
    valuemetalico = material->GetFloat("_Metallic");
    valuebrilho = material->GetFloat("_Glossiness");
    slidermetalico->SetValue(valuemetalico);
    sliderbrilho->SetValue(valuebrilho);
}

// The argument is ignored in favour of the slider's own value: with the slider at 0.7, the field
// and "_Metallic" both become 0.7, while the gloss stays untouched.
void BrilhoMaterial::SetValuemetalico(float) {
    valuemetalico = slidermetalico->value();
    material->SetShader(kShader);
    material->SetFloat("_Metallic", valuemetalico);
}

void BrilhoMaterial::ValueBrilho(float) {
    valuebrilho = sliderbrilho->value();
    material->SetShader(kShader);
    material->SetFloat("_Glossiness", valuebrilho);
}

void BrilhoMaterial::Describe(engine::TypeBuilder<BrilhoMaterial>& t) {
    t.Summary("The paint shop's metallic and gloss sliders for one painted object's own material.");
    t.Field("material", &BrilhoMaterial::material)
        .Field("valuemetalico", &BrilhoMaterial::valuemetalico)
        .Field("slidermetalico", &BrilhoMaterial::slidermetalico)
        .Field("valuebrilho", &BrilhoMaterial::valuebrilho)
        .Field("sliderbrilho", &BrilhoMaterial::sliderbrilho)
        .Op("SetValuemetalico", &BrilhoMaterial::SetValuemetalico)
        .Op("ValueBrilho", &BrilhoMaterial::ValueBrilho);
}

namespace {
const engine::Registration<BrilhoMaterial> kBrilhoMaterial("BrilhoMaterial");
}

}  // namespace game
