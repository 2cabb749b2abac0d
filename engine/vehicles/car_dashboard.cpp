/*
 * Copies a car's speed, revs, gear and fuel into the dashboard's own fields at start and on every
 * frame, then passes speed and fuel on to their text readouts.
 */
#include "engine/vehicles/car_dashboard.hpp"

#include <cmath>
#include <string>

#include "engine/core/registration.hpp"
#include "engine/text/text_format.hpp"
#include "engine/ui/text.hpp"
#include "engine/vehicles/car_controller.hpp"
#include "engine/vehicles/readout_text.hpp"

namespace engine {

void CarDashboard::Start() {
    Copy();
}

void CarDashboard::Update() {
    Copy();
}

void CarDashboard::Copy() {
    const CarController* c = car.get();
    if (!c) {
        car.ReportIfEmpty();  // the readout keeps its last values
        return;
    }
    // Speed has no sign, so a car backing up at 20 km/h reads 20; only the gear, -1, tells
    // reverse.
    speed = c->speed();
    rpm = c->engineRpm();
    gear = c->gear();
    // The car keeps this within 0..fuelCapacity only while its consumeFuel is on.
    fuel = c->fuel;
    ShowReadouts();
}

// Revs and gear get no text here and stop at the fields.
void CarDashboard::ShowReadouts() {
    ShowRounded(speedText.get(), speed, "km/h", m_shownSpeed);
    ShowRounded(fuelText.get(), fuel, "L", m_shownFuel);
}

void CarDashboard::Describe(TypeBuilder<CarDashboard>& t) {
    t.Summary("The car's speed in km/h and fuel, also as text on the driving screen.");
    t.Field("car", &CarDashboard::car)
        .Field("speed", &CarDashboard::speed)
        .Field("rpm", &CarDashboard::rpm)
        .Field("gear", &CarDashboard::gear)
        .Field("fuel", &CarDashboard::fuel)
        .Field("speedText", &CarDashboard::speedText)
        .Field("fuelText", &CarDashboard::fuelText);
}

namespace {
const engine::Registration<CarDashboard> kCarDashboard("CarDashboard");
}

}  // namespace engine
