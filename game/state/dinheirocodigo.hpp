#pragma once
// The bonus-code box: an input field and a button; the right code adds 100000 to the money each
// time it is entered. The code is the game setting "bonusCode" (a player's settings file can
// change it); no scene holds it, and it is never written to the log. With `mensagem` set, the
// box says what happened: the amount paid, or that the code is not valid.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Button;
class InputField;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class dinheirocodigo : public engine::Behaviour {
  public:
    engine::Ref<engine::InputField> codigo;
    engine::Ref<engine::Button> gerar;
    std::string cdg;  // the code that `codigo` must match exactly: the setting "bonusCode"
    engine::Ref<engine::Text> mensagem;  // may be empty: no message at all

    static constexpr float kBonus = 100000;

    dinheirocodigo();
    void Awake() override;
    void Start() override;
    void gerarcodigo();

    static void Describe(engine::TypeBuilder<dinheirocodigo>& t);

  private:
    // What an older scene file still gives as "cdg": read so that the scene loads, never used.
    std::string m_sceneCode;
};

}  // namespace game
