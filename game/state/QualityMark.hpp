#pragma once
// Marks the graphics level in use among a screen's six quality buttons: the label of the
// current level takes `markColour`, the others `plainColour`, every frame. Not a game-named
// component: it sits beside `graficos2`, whose buttons set the level.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class QualityMark : public engine::Behaviour {
  public:
    engine::Array<engine::Ref<engine::Text>> labels;  // by level, lowest first
    engine::Color markColour{0.1f, 0.45f, 0.95f, 1.0f};
    engine::Color plainColour{0.08f, 0.09f, 0.11f, 1.0f};

    void Update() override;

    static void Describe(engine::TypeBuilder<QualityMark>& t);
};

}  // namespace game
