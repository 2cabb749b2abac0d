#include "game/traffic/TrafficLights.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "game/traffic/routine_flag.hpp"

namespace game {

void TrafficLights::Describe(engine::TypeBuilder<TrafficLights>& t) {
    t.Summary(
        "A crossing's traffic lights: green in turn, red barriers for traffic, and the fine "
        "window.");
    t.Field("trafficLights", &TrafficLights::trafficLights)
        .Field("time", &TrafficLights::time)
        .Field("canPay", &TrafficLights::canPay);
}

namespace {
const engine::Registration<TrafficLights> kTrafficLights("TrafficLights");

// After each switch the fine window stays closed this long.
constexpr float kGraceSeconds = 2;
}  // namespace

// Switched on again after its object was off: the cycle goes on from the light that was green,
// with a fresh grace period.
void TrafficLights::OnEnable() {
    if (!m_started || m_cycling) return;
    canPay = false;
    StartRoutine(ChargeStatus());
}

void TrafficLights::Start() {
    m_started = true;
    if (!(time >= kGraceSeconds))
        engine::Log::Error("TrafficLights on '" + name() +
                           "': time must be at least 2 seconds (it is " + std::to_string(time) +
                           "); each fine window lasts one frame");
    StartRoutine(ChargeStatus());
}

void TrafficLights::Open(int index) {
    for (int i = 0; i < trafficLights.size(); ++i)
        trafficLights[i].UpdateState(i == index ? States::green : States::red);
}

// Each phase: the switch, 2 seconds of grace, then the open window until the next switch. An
// empty list keeps the same timing.
engine::Routine TrafficLights::ChargeStatus() {
    RoutineFlag alive(m_cycling);
    Open(currentTrafficGreen);
    co_await engine::Wait(kGraceSeconds);
    for (;;) {
        canPay = true;
        co_await engine::Wait(time - kGraceSeconds);
        canPay = false;
        currentTrafficGreen =
            currentTrafficGreen + 1 < trafficLights.size() ? currentTrafficGreen + 1 : 0;
        Open(currentTrafficGreen);
        co_await engine::Wait(kGraceSeconds);
    }
}

}  // namespace game
