#pragma once
// A zone that calls the operations bound to it in the scene ("onEnter") when a collider with the
// tag `tag` comes in: a toll booth charging the player's vehicle, a parking fee, a pay point. An
// optional notice (an object: a sign on the screen) shows for `noticeSeconds` of game time.

#include <string>

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/persistent_call.hpp"

namespace engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class TriggerActions : public engine::Behaviour {
  public:
    std::string tag = "Player";
    engine::Ref<engine::SceneObject> notice;  // may be empty
    float noticeSeconds = 3;                  // game seconds

    void OnTriggerEnter(engine::Collider& other) override;
    // Switched off while its notice shows: the routine that would hide it stops, so it hides now.
    void OnDisable() override;

    engine::Array<engine::PersistentCall>& boundListeners() { return m_onEnter; }

    static void Describe(engine::TypeBuilder<TriggerActions>& t);

  private:
    engine::Routine HideNotice();

    engine::Array<engine::PersistentCall> m_onEnter;
    bool m_showingNotice = false;
};

}  // namespace game
