#pragma once
// A hinged part (a car boot, a box lid) opened and closed by a toggle button: the part swings
// towards its open or closed rotation over several frames, and a sound's volume jumps to match.

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class botaotest : public engine::Behaviour {
  public:
    bool aberto1 = false;  // open
    engine::Ref<engine::Button> yourButton;
    engine::Vec3 rotacAberto{0};   // open local rotation, Euler angles in degrees
    engine::Vec3 rotacFechado{0};  // closed local rotation, Euler angles in degrees
    engine::Ref<engine::AudioSource> som;
    float volumeFechado = 0.0f;  // 0 to 1
    float volumeAberto = 0.0f;   // 0 to 1

    void Start() override;
    void Update() override;

    void TaskOnClick();

    static void Describe(engine::TypeBuilder<botaotest>& t);
};

}  // namespace game
