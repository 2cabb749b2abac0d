#pragma once
// The adapter that screens and shops hold: asks the ad manager for an interstitial, or for a
// rewarded ad whose reward raises the process-wide flag `visualizacaoreward` for five seconds of
// game time (or until a reward button takes it).

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ControlAd : public engine::Behaviour {
  public:
    static bool visualizacaoreward;

    void InterCaller();
    void PremioCaller(float value);  // `value` is not used; callers pass 0

    static void Describe(engine::TypeBuilder<ControlAd>& t);

  private:
    engine::Routine desativarvizualizacao();
};

}  // namespace game
