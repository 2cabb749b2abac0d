/*
 * Aims a list of icons at one camera: each Update calls GirarIcones, which looks the camera up and
 * then turns the icons in order. With no camera set, the gap is reported and no icon is turned.
 */
#include "game/world/BillBoardIcones.hpp"

#include "engine/core/registration.hpp"

namespace game {

void BillBoardIcones::Describe(engine::TypeBuilder<BillBoardIcones>& t) {
    t.Summary("Turns the map icons to face the minimap camera every frame.");
    t.Field("icones", &BillBoardIcones::icones)
        .Field("cameraMinimapa", &BillBoardIcones::cameraMinimapa)
        .Op("GirarIcones", &BillBoardIcones::GirarIcones)
        .CalledBy("its own per-frame step");
}

namespace {
const engine::Registration<BillBoardIcones> kBillBoardIcones("BillBoardIcones");
}  // namespace

void BillBoardIcones::Update() {
    GirarIcones();
}

void BillBoardIcones::GirarIcones() {
    const engine::Transform* camera = cameraMinimapa.get();
    if (!camera) {
        cameraMinimapa.ReportIfEmpty();  // the icons keep their rotations
        return;
    }
    // Read once before the loop, so one pass gives the same target to each icon.
    const engine::Vec3 at = camera->position();
    for (const engine::Ref<engine::Transform>& icon : icones)
        icon->LookAt(at, engine::math::kUp);
}

}  // namespace game
