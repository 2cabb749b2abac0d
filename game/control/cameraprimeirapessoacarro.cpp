/*
 * Switches the head between two local scales according to the camera's driver's-eye flag. Start
 * records the normal scale, and Update then applies one of the two in every frame.
 */
#include "game/control/cameraprimeirapessoacarro.hpp"

#include "engine/core/registration.hpp"

namespace game {

void cameraprimeirapessoacarro::Describe(engine::TypeBuilder<cameraprimeirapessoacarro>& t) {
    t.Summary("Hides the driver's head while the car camera is in the driver's eye.");
    t.Field("scriptcamera", &cameraprimeirapessoacarro::scriptcamera)
        .Field("cabecapersonagem", &cameraprimeirapessoacarro::cabecapersonagem)
        .Field("posicaoinicial", &cameraprimeirapessoacarro::posicaoinicial)
        .Field("posicaoativada", &cameraprimeirapessoacarro::posicaoativada);
}

namespace {
const engine::Registration<cameraprimeirapessoacarro> kcameraprimeirapessoacarro(
    "cameraprimeirapessoacarro");
}  // namespace

void cameraprimeirapessoacarro::Start() {
    // Has to be read before Update first shrinks the head, or the tiny scale would be kept as the
    // normal one.
    posicaoinicial = cabecapersonagem->transform().localScale();
    posicaoativada = engine::Vec3(0.001f);
}

void cameraprimeirapessoacarro::Update() {
    const bool driversEye = scriptcamera->cameraprimeirapessoa;
    // Scaling leaves the head object active, and writing it each frame replaces a scale set
    // elsewhere.
    cabecapersonagem->transform().SetLocalScale(driversEye ? posicaoativada : posicaoinicial);
}

}  // namespace game
