/*
 * Keeps a car's hubcaps in step with one stored number. Start loads it, the two button operations
 * change it and store it at once, and Update applies it to the eight objects each frame. The
 * operations therefore never touch the hubcap objects themselves.
 */
#include "game/workshop/calotasoficina.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/settings/stored_settings.hpp"
#include "game/workshop/shop_steps.hpp"

namespace game {

void calotasoficina::Start() {
    indexcalotas = engine::StoredSettings::GetInt(keydosave);
}

void calotasoficina::Update() {
    // Only exactly 1 counts as fitted; a stored 0 or 2 hides all eight.
    const bool fitted = indexcalotas == 1;
    for (engine::Ref<engine::SceneObject>* hubcap :
         {&calota1, &calota2, &calota3, &calota4, &calota5, &calota6, &calota7, &calota8})
        (*hubcap)->SetActive(fitted);
}

// The field is set along with the stored value because the store is read only in Start; without it
// the hubcaps would not appear until the next load.
void calotasoficina::colocarcalotas() {
    indexcalotas = 1;
    shop::StoreChoice(*this, keydosave, 1);
}

void calotasoficina::tirarcalotas() {
    indexcalotas = 0;
    shop::StoreChoice(*this, keydosave, 0);
}

void calotasoficina::Describe(engine::TypeBuilder<calotasoficina>& t) {
    t.Summary("Puts a car's hubcaps on or off, for free, and keeps the choice.");
    t.Field("keydosave", &calotasoficina::keydosave)
        .Field("calota1", &calotasoficina::calota1)
        .Field("calota2", &calotasoficina::calota2)
        .Field("calota3", &calotasoficina::calota3)
        .Field("calota4", &calotasoficina::calota4)
        .Field("calota5", &calotasoficina::calota5)
        .Field("calota6", &calotasoficina::calota6)
        .Field("calota7", &calotasoficina::calota7)
        .Field("calota8", &calotasoficina::calota8)
        .Field("indexcalotas", &calotasoficina::indexcalotas)
        .Op("colocarcalotas", &calotasoficina::colocarcalotas)
        .Op("tirarcalotas", &calotasoficina::tirarcalotas);
}

namespace {
const engine::Registration<calotasoficina> kcalotasoficina("calotasoficina");
}

}  // namespace game
