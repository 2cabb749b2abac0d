/*
 * Steps two independent indices, one for the shirt and one for the shorts, through lists of
 * textures. The step methods move only an index; Update puts the matching texture on the material
 * each frame, which makes the choice visible. Start loads both indices and sair stores them.
 */
#include "game/stores/lojaroupa.hpp"

#include "engine/core/registration.hpp"
#include "engine/render/material.hpp"
#include "engine/settings/stored_settings.hpp"
#include "game/state/DataGame.hpp"
#include "game/stores/scene_data.hpp"

namespace game {

void lojaroupa::Start() {
    // The loaded indices are not compared with the counts here; the EntryAt lookups in Update deal
    // with one outside its list.
    indexshort = engine::StoredSettings::GetInt("shortperson");
    indexcamisa = engine::StoredSettings::GetInt("camisaperson");
}

void lojaroupa::Update() {
    // A texture missing from a list leaves the material as it is.
    if (const auto* shirt = EntryAt(texturascamisa, indexcamisa))
        materialcamisa->mainTexture = *shirt;
    if (const auto* shorts = EntryAt(texturasshort, indexshort))
        materialshort->mainTexture = *shorts;
}

void lojaroupa::proximoshort() {
    // The ends do not wrap: with a count of 4 the index stops at 3, and with a count of 0 it does
    // not advance. The count is a field of its own, so it has to agree with the length of
    // texturasshort.
    if (indexshort < quantidadetexturashort - 1) indexshort += 1;
}

void lojaroupa::anteriorshort() {
    if (indexshort > 0) indexshort -= 1;
}

void lojaroupa::proximocamisa() {
    if (indexcamisa < quantidadedetexturacamisa - 1) indexcamisa += 1;
}

void lojaroupa::anteriorcamisa() {
    if (indexcamisa > 0) indexcamisa -= 1;
}

void lojaroupa::sair() {
    // The only place where the choice is stored; steps made without a later sair are gone at the
    // next load.
    engine::StoredSettings::SetInt("camisaperson", indexcamisa);
    engine::StoredSettings::SetInt("shortperson", indexshort);
    DataGame::Result -= kExitFee;  // whatever the balance: money may go negative
}

void lojaroupa::Describe(engine::TypeBuilder<lojaroupa>& t) {
    t.Summary(
        "The clothing store: choose a shirt and shorts, pay on the way out, keep the choice.");
    t.Field("indexshort", &lojaroupa::indexshort)
        .Field("materialshort", &lojaroupa::materialshort)
        .Field("texturasshort", &lojaroupa::texturasshort)
        .Field("quantidadetexturashort", &lojaroupa::quantidadetexturashort)
        .Field("indexcamisa", &lojaroupa::indexcamisa)
        .Field("materialcamisa", &lojaroupa::materialcamisa)
        .Field("texturascamisa", &lojaroupa::texturascamisa)
        .Field("quantidadedetexturacamisa", &lojaroupa::quantidadedetexturacamisa)
        .Op("proximoshort", &lojaroupa::proximoshort)
        .Op("anteriorshort", &lojaroupa::anteriorshort)
        .Op("proximocamisa", &lojaroupa::proximocamisa)
        .Op("anteriorcamisa", &lojaroupa::anteriorcamisa)
        .Op("sair", &lojaroupa::sair);
}

namespace {
const engine::Registration<lojaroupa> klojaroupa("lojaroupa");
}

}  // namespace game
