/*
 * Keeps a view number that TrocarCam moves; Update wraps it, shows the matching rig and, in the
 * two outer views, chooses between the rider and the vlog object. The objects are set in every
 * frame, not only on a change of view.
 */
#include "game/control/TrocaCammotovlog.hpp"

#include "engine/core/registration.hpp"
#include "game/control/camera_rigs.hpp"

namespace game {

void TrocaCammotovlog::Describe(engine::TypeBuilder<TrocaCammotovlog>& t) {
    t.Summary(
        "Cycles the motorcycle's three cameras; the third shows the vlog phone instead of the "
        "rider.");
    t.Field("Camera1", &TrocaCammotovlog::Camera1)
        .Field("Camera2", &TrocaCammotovlog::Camera2)
        .Field("Camera3", &TrocaCammotovlog::Camera3)
        .Field("motovlog", &TrocaCammotovlog::motovlog)
        .Field("personagem", &TrocaCammotovlog::personagem)
        .Field("CamAtiva", &TrocaCammotovlog::CamAtiva)
        .Op("TrocarCam", &TrocaCammotovlog::TrocarCam);
}

namespace {
const engine::Registration<TrocaCammotovlog> kTrocaCammotovlog("TrocaCammotovlog");
}  // namespace

void TrocaCammotovlog::Update() {
    // Wrapping comes first because ShowCameraRig ignores numbers above 2: a 3 has to become 0 to
    // bring back the first rig and the rider.
    CamAtiva = WrapCameraView(CamAtiva);
    ShowCameraRig(CamAtiva, Camera1, Camera2, Camera3);
    // The middle view leaves the rider and the vlog object as they are.
    if (CamAtiva == 0 || CamAtiva == 2) {
        personagem->SetActive(CamAtiva == 0);
        motovlog->SetActive(CamAtiva == 2);
    }
}

void TrocaCammotovlog::TrocarCam(int Um) {
    CamAtiva += Um;
}

}  // namespace game
