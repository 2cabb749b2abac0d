// The "Desvirar" control of a vehicle's driving screen: it shows while the vehicle lies on its
// side or roof and puts it back on its wheels on the nearest lane (ResetVehicle).

#include "tools/citygen/city.hpp"
#include "tools/citygen/ui_kit.hpp"

namespace citygen {

void AddResetControl(City& city, const std::string& vehicle, const std::string& canvas,
                     const std::string& rig) {
    Scene& s = city.scene;
    const std::string button = vehicle + "-reset";
    // In the middle of the view, where the player looks when the vehicle has turned over.
    ui::Button(s, button, canvas, ui::Centre(0, 80, 320, ui::kTouch), "Desvirar o veículo",
               {Call("#" + vehicle + "/ResetVehicle", "Reset")}, 22, false);
    s.Get(vehicle).Add("ResetVehicle", {{"body", "#" + vehicle + "/Rigidbody"},
                                        {"driverObject", "#" + rig},
                                        {"button", "#" + button},
                                        {"gps", "#" + ids::kGps + "/GPS"}});
}

}  // namespace citygen
