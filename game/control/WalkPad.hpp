#pragma once
// Glue between four on-screen pads and the walking character: after every frame the pads' values
// become the character's stick (right minus left, forward minus back, each -1..1), so a phone
// player walks with the thumbs as the keyboard player does with W A S D. Optional pads run and
// jump (held, as the shift and space keys are). Pads and the character may be empty; only what is
// set is copied.

#include "engine/character/character_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/control/controlemobile.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class WalkPad : public engine::Behaviour {
  public:
    engine::Ref<controlemobile> forwardPad;
    engine::Ref<controlemobile> backPad;
    engine::Ref<controlemobile> leftPad;
    engine::Ref<controlemobile> rightPad;
    engine::Ref<controlemobile> runPad;
    engine::Ref<controlemobile> jumpPad;
    engine::Ref<engine::CharacterController> character;

    // After the pads' own step, so the character's next physics steps see this frame's values.
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<WalkPad>& t);
};

}  // namespace game
