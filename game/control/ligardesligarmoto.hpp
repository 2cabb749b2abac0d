#pragma once
// The motorcycle's engine switch: a press plays the start sound, unlocks the controls and,
// half a second later, switches the running-engine sounds on; a press on a running engine
// silences it and locks the controls.

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/vehicles/motorcycle_controller.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class ligardesligarmoto : public engine::Behaviour {
  public:
    static constexpr float kStartSeconds = 0.5f;  // game seconds from the press to running

    // The running-engine sound objects, active exactly while the engine runs.
    engine::Ref<engine::SceneObject> audio1, audio2, audio3;
    engine::Ref<engine::AudioSource> ligarmotoaudio;  // the start sound
    engine::Ref<engine::MotorcycleController> moto;
    bool condicao = false;  // the engine is running

    void LDmoto();

    static void Describe(engine::TypeBuilder<ligardesligarmoto>& t);

  private:
    // "Tempo": the engine runs once the start sound has had its half second.
    engine::Routine Tempo();
    void SetSounds(bool on);
};

}  // namespace game
