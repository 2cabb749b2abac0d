/*
 * Each frame, takes the km/h of the motorcycle, or of the jet ski when no motorcycle is set, keeps
 * it for speed() and hands it to ShowRounded with m_shown as the memory of the last number
 * written.
 */
#include "engine/vehicles/speed_readout.hpp"

#include "engine/core/registration.hpp"
#include "engine/ui/text.hpp"
#include "engine/vehicles/jet_ski_controller.hpp"
#include "engine/vehicles/motorcycle_controller.hpp"
#include "engine/vehicles/readout_text.hpp"

namespace engine {

void SpeedReadout::Update() {
    if (const MotorcycleController* bike = motorcycle.get())
        m_speed = bike->speed();
    else if (const JetSkiController* ski = jetSki.get())
        m_speed = ski->speed();
    else
        return;  // neither set: nothing to read
    // A speed of 41.6 shows "42 km/h"; a change to 42.3 still rounds to 42 and leaves the text
    // alone.
    ShowRounded(speedText.get(), m_speed, "km/h", m_shown);
}

void SpeedReadout::Describe(TypeBuilder<SpeedReadout>& t) {
    t.Summary("The motorcycle's or the jet ski's speed as text on its driving screen.")
        .Field("motorcycle", &SpeedReadout::motorcycle)
        .Field("jetSki", &SpeedReadout::jetSki)
        .Field("speedText", &SpeedReadout::speedText);
}

namespace {
const engine::Registration<SpeedReadout> kSpeedReadout("SpeedReadout");
}

}  // namespace engine
