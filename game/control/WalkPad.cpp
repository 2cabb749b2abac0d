/*
 * Merges opposing pads into the character's two move axes and turns the optional run and jump pads
 * into on/off inputs.
 */
#include "game/control/WalkPad.hpp"

#include "engine/core/registration.hpp"

namespace game {
namespace {
// An empty pad reads as 0, so a lone pad still drives its half of an axis.
float Value(const engine::Ref<controlemobile>& pad) {
    const controlemobile* p = pad.get();
    return p ? p->input : 0.0f;
}
}  // namespace

void WalkPad::LateUpdate() {
    engine::CharacterController* c = character.get();
    if (!c) return;
    // Forward 1 with back 0 gives 1, both held give 0. With neither pad set, moveY is left to its
    // other sources.
    if (forwardPad || backPad) c->moveY = Value(forwardPad) - Value(backPad);
    if (leftPad || rightPad) c->moveX = Value(rightPad) - Value(leftPad);
    // Any value above zero counts as held; there is no half run.
    if (runPad) c->runInput = Value(runPad) > 0.0f;
    if (jumpPad) c->jumpInput = Value(jumpPad) > 0.0f;
}

void WalkPad::Describe(engine::TypeBuilder<WalkPad>& t) {
    t.Summary("Turns the on-foot screen's pads into the walking character's stick, run and jump.");
    t.Field("forwardPad", &WalkPad::forwardPad)
        .Field("backPad", &WalkPad::backPad)
        .Field("leftPad", &WalkPad::leftPad)
        .Field("rightPad", &WalkPad::rightPad)
        .Field("runPad", &WalkPad::runPad)
        .Field("jumpPad", &WalkPad::jumpPad)
        .Field("character", &WalkPad::character);
}

namespace {
const engine::Registration<WalkPad> kWalkPad("WalkPad");
}

}  // namespace game
