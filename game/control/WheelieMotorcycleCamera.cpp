#include "game/control/WheelieMotorcycleCamera.hpp"

#include "engine/core/registration.hpp"
#include "engine/vehicles/motorcycle_controller.hpp"

namespace game {

void WheelieMotorcycleCamera::Describe(engine::TypeBuilder<WheelieMotorcycleCamera>& t) {
    t.Summary("The motorcycle's chase camera with the wheelie toggle and its two buttons.");
    t.Base<engine::MotorcycleCamera>()
        .Field("botaograu", &WheelieMotorcycleCamera::botaograu)
        .Field("botaosemgrau", &WheelieMotorcycleCamera::botaosemgrau)
        .Op("dargrau", &WheelieMotorcycleCamera::dargrau);
}

namespace {
const engine::Registration<WheelieMotorcycleCamera> kWheelieMotorcycleCamera(
    "WheelieMotorcycleCamera");
}  // namespace

void WheelieMotorcycleCamera::dargrau() {
    engine::MotorcycleController* bike = controller.get();
    if (!bike) {
        controller.ReportIfEmpty();  // the buttons keep their state
        return;
    }
    // Under keyboard control the bike sets its shift input from the keys at every physics step;
    // on a phone (keyboardInput off) it keeps what is set here.
    bike->shiftInput = !bike->shiftInput;
    botaograu->SetActive(!bike->shiftInput);
    botaosemgrau->SetActive(bike->shiftInput);
}

}  // namespace game
