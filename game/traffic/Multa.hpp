#pragma once
// A fine trigger in a crossing's hierarchy: the player's vehicle driving in while the crossing's
// fine window is open closes the window and pays the fine, once per phase. The amount comes off
// the player's money and a short notice says so.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Collider;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class Multa : public engine::Behaviour {
  public:
    float fineAmount = 100;                // money taken, without looking at the balance
    engine::Ref<engine::Text> fineNotice;  // optional: switched on with the amount
    float noticeSeconds = 3;               // game seconds the notice stays

    void OnTriggerEnter(engine::Collider& other) override;
    // Switched off (under its light's red lamp when the light turns green) while its notice
    // shows: the routine that would hide the notice stops with the object, so it hides it now.
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<Multa>& t);

  private:
    void Charge();
    engine::Routine HideNotice(engine::Ref<engine::Text> notice);

    bool m_reportedNoLights = false;
    bool m_showingNotice = false;  // this trigger's notice is up and its hide routine pending
};

}  // namespace game
