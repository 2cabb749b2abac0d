/*
 * Each operation passes one fixed level to the engine's QualitySettings and keeps no state of its
 * own. QualityMark reads the level back from there, so the two components need no link to each
 * other.
 */
#include "game/state/graficos2.hpp"

#include "engine/core/quality.hpp"
#include "engine/core/registration.hpp"

namespace game {

// Levels count from 0 and the method names from 1: Graficos1 sets level 0, Graficos4 sets level 3.
void graficos2::Graficos1() {
    engine::QualitySettings::SetQualityLevel(0);
}
void graficos2::Graficos2() {
    engine::QualitySettings::SetQualityLevel(1);
}
void graficos2::Graficos3() {
    engine::QualitySettings::SetQualityLevel(2);
}
void graficos2::Graficos4() {
    engine::QualitySettings::SetQualityLevel(3);
}
void graficos2::Graficos5() {
    engine::QualitySettings::SetQualityLevel(4);
}
void graficos2::Graficos6() {
    engine::QualitySettings::SetQualityLevel(5);
}

// The registered names are what buttons refer to, so they must stay the same even if a method is
// renamed.
void graficos2::Describe(engine::TypeBuilder<graficos2>& t) {
    t.Summary("Six buttons' operations that set the graphics quality level.");
    t.Op("Graficos1", &graficos2::Graficos1)
        .Op("Graficos2", &graficos2::Graficos2)
        .Op("Graficos3", &graficos2::Graficos3)
        .Op("Graficos4", &graficos2::Graficos4)
        .Op("Graficos5", &graficos2::Graficos5)
        .Op("Graficos6", &graficos2::Graficos6);
}

namespace {
const engine::Registration<graficos2> kgraficos2("graficos2");
}

}  // namespace game
