/*
 * Turns press and release into a gradual value: the pointer handlers only set a flag, and Update
 * moves input towards the matching end on each frame.
 */
#include "game/control/controlemobile.hpp"

#include <algorithm>

#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"

namespace game {

void controlemobile::Describe(engine::TypeBuilder<controlemobile>& t) {
    t.Summary("An on-screen pedal: held down, its value ramps from 0 to 1.");
    t.Field("input", &controlemobile::input)
        .Field("sensibility", &controlemobile::sensibility)
        .Field("precing", &controlemobile::precing);
}

namespace {
const engine::Registration<controlemobile> kcontrolemobile("controlemobile");
}  // namespace

void controlemobile::Start() {
    sensibility = kSensibility;
}

void controlemobile::OnPointerDown(const engine::PointerEvent&) {
    precing = true;
}

void controlemobile::OnPointerUp(const engine::PointerEvent&) {
    precing = false;
}

void controlemobile::Update() {
    // At 3 units a second a 0.02 s frame moves input by 0.06; from 0.97 the clamp stops it at 1
    // instead of 1.03.
    const float step = engine::Time::deltaTime() * sensibility;
    input = std::clamp(precing ? input + step : input - step, 0.0f, 1.0f);
}

}  // namespace game
