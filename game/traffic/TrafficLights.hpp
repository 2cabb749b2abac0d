#pragma once
// The lights of one crossing: exactly one is green at a time, and green passes to the next light
// in array order every `time` seconds. Each phase opens the fine window (canPay) from two
// seconds after the switch until the next switch.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "game/traffic/TrafficLight.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class TrafficLights : public engine::Behaviour {
  public:
    engine::Array<TrafficLight> trafficLights;  // in the order in which they get green
    float time = 0;                             // game seconds each light stays green, 2 or more
    bool canPay = false;                        // the fine window is open

    void OnEnable() override;
    void Start() override;

    int greenIndex() const { return currentTrafficGreen; }  // the light that is green

    static void Describe(engine::TypeBuilder<TrafficLights>& t);

  private:
    void Open(int index);
    engine::Routine ChargeStatus();

    int currentTrafficGreen = 0;
    bool m_started = false;
    bool m_cycling = false;  // the cycle routine is alive
};

}  // namespace game
