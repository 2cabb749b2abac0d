#pragma once
// A connectivity gate: shows its group of controls only while the device has internet access.
// It survives scene loads, with everything under its object.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CheckConnection : public engine::Behaviour {
  public:
    bool Conected = false;
    bool NotConected = false;
    engine::Ref<engine::SceneObject> Botoes;  // the controls shown only online

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<CheckConnection>& t);
};

}  // namespace game
