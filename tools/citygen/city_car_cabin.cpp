// What a car shows of its driver and its boot: the driver figure at the wheel while the player
// drives (its head hidden in the driver's-eye view, where the camera sits inside it), and the boot
// lid over the car radio, opened and closed by the driving screen's "Porta-malas" button; the
// radio plays louder with the boot open.

#include "tools/citygen/city.hpp"
#include "tools/citygen/driving_screen.hpp"
#include "tools/citygen/ui_kit.hpp"

namespace citygen {

void BuildCarCabin(City& city, int k, V3 body, V3 bodyAt, V3 cabinAt) {
    Scene& s = city.scene;
    const std::string id = CarId(k), driver = CarPart(k, "driver");
    // The driver, on the left seat, under the driving-side object: there only while driving.
    const double seat = cabinAt.y - 0.05;  // eye height, as the camera's hood offset
    Box(city, CarPart(k, "driver-body"), driver, {-0.35, seat - 0.4, -0.05}, {0.42, 0.5, 0.28},
        mat::kShirt, false);
    Obj head = s.Object(CarPart(k, "driver-head"), driver);
    head.Pos({-0.35, seat, 0.1}).Scale({0.26, 0.28, 0.26});
    head.Add("MeshRenderer", {{"shape", "sphere"}, {"sharedMaterial", mat::kSkin}});
    s.Get(id).Add("cameraprimeirapessoacarro",
                  {{"scriptcamera", "#" + CarPart(k, "cam-chase") + "/CarCamera"},
                   {"cabecapersonagem", "#" + CarPart(k, "driver-head")}});

    // The radio plays while the car is driven (it sits on the driving side).
    s.Clip("Radio", {{"sound", "tune"}, {"length", 32.0}, {"frequency", 330}});
    s.Object(CarPart(k, "radio"), driver)
        .Add("AudioSource", {{"clip", "Radio"},
                             {"channel", "music"},
                             {"loop", true},
                             {"playOnAwake", true},
                             {"volume", 0.15}});
    // The boot: a lid hinged at the top of the back, swinging up and out.
    const double rear = -body.z / 2, top = bodyAt.y + body.y / 2;
    Obj hinge = s.Object(CarPart(k, "boot"), id);
    hinge.Pos({0, top - 0.02, rear - 0.03});
    Box(city, CarPart(k, "boot-lid"), CarPart(k, "boot"), {0, -body.y * 0.45, 0},
        {body.x - 0.12, body.y * 0.9, 0.06}, mat::Paint(k), false);
    s.Get(id).Fields("SetMaterialManager")["busPart"].push_back("#" + CarPart(k, "boot-lid"));
    hinge.Add("botaotest", {{"yourButton", "#" + CarPart(k, "boot-button") + "/Button"},
                            {"rotacAberto", Vec(100, 0, 0)},
                            {"rotacFechado", Vec(0, 0, 0)},
                            {"som", "#" + CarPart(k, "radio") + "/AudioSource"},
                            {"volumeFechado", 0.15},
                            {"volumeAberto", 0.8}});
    ui::Button(s, CarPart(k, "boot-button"), CarPart(k, "canvas"), DrivingControlAt("boot"),
               "Porta-malas", {}, 17);
}

}  // namespace citygen
