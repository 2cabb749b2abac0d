/*
 * Keeps a view number that TrocarCam moves and Update turns into the one visible rig, applied anew
 * in every frame.
 */
#include "game/control/TrocaCam.hpp"

#include "engine/core/registration.hpp"
#include "game/control/camera_rigs.hpp"

namespace game {

void TrocaCam::Describe(engine::TypeBuilder<TrocaCam>& t) {
    t.Summary("Cycles three cameras with a button (the jet ski's views).");
    t.Field("Camera1", &TrocaCam::Camera1)
        .Field("Camera2", &TrocaCam::Camera2)
        .Field("Camera3", &TrocaCam::Camera3)
        .Field("CamAtiva", &TrocaCam::CamAtiva)
        .Op("TrocarCam", &TrocaCam::TrocarCam);
}

namespace {
const engine::Registration<TrocaCam> kTrocaCam("TrocaCam");
}  // namespace

void TrocaCam::Update() {
    CamAtiva = WrapCameraView(CamAtiva);
    ShowCameraRig(CamAtiva, Camera1, Camera2, Camera3);
}

// The sum is not wrapped here: a step of 1 from view 2 leaves 3 until the next Update makes it 0.
void TrocaCam::TrocarCam(int Um) {
    CamAtiva += Um;
}

}  // namespace game
