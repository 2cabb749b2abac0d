/*
 * Compares the typed text with the code from the game settings and, on a match, adds the bonus to
 * DataGame::Result. The constructor reads the code, Awake discards one given by the scene, and
 * Start connects the button to gerarcodigo.
 */
#include "game/state/dinheirocodigo.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/text/text_format.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "game/state/DataGame.hpp"

namespace game {

// Without a current world the setting is not read; cdg stays empty and gerarcodigo then pays
// nothing.
dinheirocodigo::dinheirocodigo() {
    if (engine::World::TryCurrent()) cdg = engine::GameSettings::GetString("bonusCode");
}

void dinheirocodigo::Awake() {
    if (m_sceneCode.empty()) return;
    m_sceneCode.clear();  // a secret: not kept, not quoted
    engine::Log::Error("dinheirocodigo on '" + name() +
                       "': the scene's \"cdg\" is ignored; the bonus code is the setting "
                       "\"bonusCode\"");
}

void dinheirocodigo::Start() {
    if (engine::Button* button = gerar.get())
        button->onClick.AddListener(*this, [this] { gerarcodigo(); });
}

void dinheirocodigo::gerarcodigo() {
    engine::InputField& field = *codigo;
    // An empty code (no setting, nothing in the scene) must not turn an empty box into money.
    const bool paid = !cdg.empty() && field.text() == cdg;
    if (paid) DataGame::Result += kBonus;
    // Cleared only after the comparison has used the text, and on both outcomes, so each further
    // try must be typed again.
    field.SetText("");
    if (engine::Text* message = mensagem.get())
        message->SetText(paid ? "Código aceito: +" + engine::FormatCurrency(kBonus)
                              : "Código inválido");
}

void dinheirocodigo::Describe(engine::TypeBuilder<dinheirocodigo>& t) {
    t.Summary("The bonus code box: the right code adds the bonus.");
    // The scene's "cdg" goes to m_sceneCode, not to the member cdg, so loading a scene cannot
    // replace the code from the settings.
    t.Field("codigo", &dinheirocodigo::codigo)
        .Field("gerar", &dinheirocodigo::gerar)
        .Field("cdg", &dinheirocodigo::m_sceneCode)
        .Field("mensagem", &dinheirocodigo::mensagem)
        .Op("gerarcodigo", &dinheirocodigo::gerarcodigo)
        .CalledBy("its redeem button, wired on its first frame");
}

namespace {
const engine::Registration<dinheirocodigo> kdinheirocodigo("dinheirocodigo");
}

}  // namespace game
