/*
 * Loads the stored name into the label at the start, and on salvar copies the typed text to both
 * the label and the store.
 */
#include "game/state/nomedoplayer.hpp"

#include "engine/core/registration.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"

namespace game {

void nomedoplayer::Start() {
    MOSTRARNOME->SetText(engine::StoredSettings::GetString("nomedoplayer"));
}

// The label is set here as well because Start does not run again after a save. The text is taken
// as typed, so an empty box replaces the earlier name with an empty one.
void nomedoplayer::salvar() {
    const std::string name = DIGITADORDETEXTO->text();
    MOSTRARNOME->SetText(name);
    engine::StoredSettings::SetString("nomedoplayer", name);
}

void nomedoplayer::Describe(engine::TypeBuilder<nomedoplayer>& t) {
    t.Summary("The player's name: typed, saved and shown.");
    t.Field("DIGITADORDETEXTO", &nomedoplayer::DIGITADORDETEXTO)
        .Field("MOSTRARNOME", &nomedoplayer::MOSTRARNOME)
        .Op("salvar", &nomedoplayer::salvar);
}

namespace {
const engine::Registration<nomedoplayer> knomedoplayer("nomedoplayer");
}

}  // namespace game
