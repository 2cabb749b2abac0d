/*
 * Each enabling of the component turns off the listed objects in order; nothing here turns them
 * back on, so whatever needs one later must activate it itself.
 */
#include "game/world/DESATIVARGAMEOBJECTSAOATIVAR.hpp"

#include "engine/core/registration.hpp"

namespace game {

void DESATIVARGAMEOBJECTSAOATIVAR::Describe(engine::TypeBuilder<DESATIVARGAMEOBJECTSAOATIVAR>& t) {
    t.Summary(
        "Switches a list of objects off each time its own object is switched on (the notices of a "
        "screen that opens).");
    t.Field("OBJETOSDESATIVAR", &DESATIVARGAMEOBJECTSAOATIVAR::OBJETOSDESATIVAR);
}

namespace {
const engine::Registration<DESATIVARGAMEOBJECTSAOATIVAR> kDESATIVARGAMEOBJECTSAOATIVAR(
    "DESATIVARGAMEOBJECTSAOATIVAR");
}  // namespace

void DESATIVARGAMEOBJECTSAOATIVAR::OnEnable() {
    // An empty list leaves everything as it was.
    for (const engine::Ref<engine::SceneObject>& object : OBJETOSDESATIVAR)
        object->SetActive(false);
}

}  // namespace game
