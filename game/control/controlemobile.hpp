#pragma once
// A hold-to-press on-screen pedal: while held its input ramps up towards 1, when released back
// down to 0, at `sensibility` units a second.

#include "engine/core/component.hpp"
#include "engine/core/input.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class controlemobile : public engine::Behaviour {
  public:
    static constexpr float kSensibility = 3.0f;  // a full press in a third of a second

    float input = 0.0f;                // 0 to 1 after every frame
    float sensibility = kSensibility;  // input units per game second; the first frame resets it
    bool precing = false;              // held down

    void Start() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void Update() override;

    static void Describe(engine::TypeBuilder<controlemobile>& t);
};

}  // namespace game
