#include "engine/vehicles/car_dashboard.hpp"

#include "engine/core/registration.hpp"
#include "engine/vehicles/car_controller.hpp"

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
        (void)*car;  // one error line naming this field; the readout keeps its last values
        return;
    }
    speed = c->speed();
    rpm = c->engineRpm();
    gear = c->gear();
    fuel = c->fuel;
}

void CarDashboard::Describe(TypeBuilder<CarDashboard>& t) {
    t.Field("car", &CarDashboard::car)
        .Field("speed", &CarDashboard::speed)
        .Field("rpm", &CarDashboard::rpm)
        .Field("gear", &CarDashboard::gear)
        .Field("fuel", &CarDashboard::fuel);
}

namespace {
const Registration<CarDashboard> kCarDashboard("CarDashboard");
}

}  // namespace engine
