#include "game/world/DESATIVARGAMEOBJECTSAOATIVAR.hpp"

namespace game {

void DESATIVARGAMEOBJECTSAOATIVAR::Describe(engine::TypeBuilder<DESATIVARGAMEOBJECTSAOATIVAR>& t) {
    t.Field("OBJETOSDESATIVAR", &DESATIVARGAMEOBJECTSAOATIVAR::OBJETOSDESATIVAR);
}

static const engine::Registration<DESATIVARGAMEOBJECTSAOATIVAR> kReg(
    "DESATIVARGAMEOBJECTSAOATIVAR");

void DESATIVARGAMEOBJECTSAOATIVAR::OnEnable() {
    for (const engine::Ref<engine::SceneObject>& object : OBJETOSDESATIVAR)
        object->SetActive(false);
}

}  // namespace game
