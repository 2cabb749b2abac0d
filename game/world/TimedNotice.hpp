#pragma once
// A notice on the HUD for a few seconds: `Show(message)` puts the text up (and its panel, when
// set) and takes it down `seconds` of game time later; a new message starts the time again.
// Buttons bind it with their message as the argument. Not a game-named component.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class SceneObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class TimedNotice : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::SceneObject> panel;  // may be empty: the text alone shows and hides
    float seconds = 4.0f;

    void Update() override;
    void Show(std::string message);

    bool showing() const { return m_left > 0; }

    static void Describe(engine::TypeBuilder<TimedNotice>& t);

  private:
    void Put(bool on);
    float m_left = 0;  // game seconds the notice still shows
};

}  // namespace game
