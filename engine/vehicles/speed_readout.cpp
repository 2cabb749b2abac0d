#include "engine/vehicles/speed_readout.hpp"

#include <cmath>

#include "engine/core/registration.hpp"
#include "engine/text/text_format.hpp"
#include "engine/ui/text.hpp"
#include "engine/vehicles/jet_ski_controller.hpp"
#include "engine/vehicles/motorcycle_controller.hpp"

namespace engine {

void SpeedReadout::Update() {
    if (const MotorcycleController* bike = motorcycle.get())
        m_speed = bike->speed();
    else if (const JetSkiController* ski = jetSki.get())
        m_speed = ski->speed();
    else
        return;  // neither set: nothing to read
    const int kmh = static_cast<int>(std::lround(m_speed));
    if (Text* t = speedText.get(); t && kmh != m_shown) {
        t->SetText(FormatInteger(kmh) + " km/h");
        m_shown = kmh;
    }
}

void SpeedReadout::Describe(TypeBuilder<SpeedReadout>& t) {
    t.Field("motorcycle", &SpeedReadout::motorcycle)
        .Field("jetSki", &SpeedReadout::jetSki)
        .Field("speedText", &SpeedReadout::speedText);
}

namespace {
const engine::Registration<SpeedReadout> kSpeedReadout("SpeedReadout");
}

}  // namespace engine
