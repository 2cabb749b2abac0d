// The player's five cars (chooser indices 0 to 4: a hatchback, a sports car, a pickup, an SUV and
// a saloon): the
// body on four wheel colliders, its sounds, the walk-in and drive switch, the three camera views,
// the driving screen with pedals, and the things the jobs and shops show on it.
//
// Tags: the body carries "carro1" ... "carro5" (the limbo zone puts back the car it meets); the
// collider tagged "Player" is a thin trigger inside the driving-side object, so it exists only
// while the player drives that car. Fines, gates, shop zones and traffic all meet the car the
// player is in, never a parked one.

#include "tools/citygen/city.hpp"
#include "tools/citygen/driving_screen.hpp"
#include "tools/citygen/ui_kit.hpp"

namespace citygen {
namespace {

struct CarSpec {
    const char* name;
    V3 body, bodyAt, cabin, cabinAt;
    double wheelX, wheelZ;
    double mass, torque, topSpeed, spring, damper;
    V3 centreOfMass;
};

CarSpec SpecOf(int k) {
    switch (k) {
        case 1:
            return {"Esportivo",
                    {1.8, 0.55, 4.3},
                    {0, 0.7, 0},
                    {1.5, 0.42, 1.9},
                    {0, 1.17, -0.3},
                    0.8,
                    1.4,
                    1250,
                    380,
                    230,
                    48000,
                    4800,
                    {0, 0.42, 0.1}};
        case 2:
            return {"Picape",
                    {1.95, 0.8, 5.1},
                    {0, 0.9, 0},
                    {1.85, 0.75, 1.9},
                    {0, 1.67, 0.9},
                    0.86,
                    1.65,
                    1800,
                    420,
                    165,
                    60000,
                    6000,
                    {0, 0.55, 0.3}};
        case 3:
            return {"SUV",
                    {1.9, 0.85, 4.6},
                    {0, 0.95, 0},
                    {1.8, 0.7, 2.9},
                    {0, 1.72, -0.3},
                    0.84,
                    1.5,
                    1700,
                    360,
                    185,
                    54000,
                    5400,
                    {0, 0.55, 0.1}};
        case 4:
            return {"Sedã",
                    {1.8, 0.6, 4.7},
                    {0, 0.75, 0},
                    {1.6, 0.5, 2.3},
                    {0, 1.3, -0.15},
                    0.8,
                    1.55,
                    1400,
                    300,
                    210,
                    44000,
                    4400,
                    {0, 0.42, 0.1}};
        default:
            return {"Hatch",
                    {1.75, 0.7, 4.0},
                    {0, 0.8, 0},
                    {1.6, 0.55, 2.2},
                    {0, 1.42, -0.2},
                    0.78,
                    1.3,
                    1300,
                    260,
                    190,
                    40000,
                    4200,
                    {0, 0.45, 0.1}};
    }
}

const char* kWheels[4] = {"fl", "fr", "rl", "rr"};

void Wheels(City& city, int k, const CarSpec& c, Json& controller) {
    Scene& s = city.scene;
    const std::string id = CarId(k);
    // The first: the car model's own wheel (its node lands on it); then the wheel shop's rims
    // of the art kit (dark disc, gold star, steel), and the rest the first rim painted.
    for (int w = 0; w < 4; ++w) {
        const double x = (w % 2 ? 1 : -1) * c.wheelX, z = (w < 2 ? 1 : -1) * c.wheelZ;
        const std::string wc = CarPart(k, std::string("wc-") + kWheels[w]);
        s.Object(wc, id)
            .Pos({x, 0.5, z})
            .Add("WheelCollider", {{"radius", 0.33},
                                   {"suspensionDistance", 0.25},
                                   {"suspensionSpring", c.spring},
                                   {"suspensionDamper", c.damper},
                                   {"mass", 20}});
        // The wheel as drawn: the controller puts this pivot on the wheel's pose; under it one
        // model per wheel style (the wheel shop shows one) and two hubcaps.
        const std::string pivot = CarPart(k, std::string("wheel-") + kWheels[w]);
        s.Object(pivot, id).Pos({x, 0.33, z});
        const char* side = w % 2 ? "_right" : "_left";
        for (int m = 0; m < kWheelModels; ++m) {
            const std::string style = pivot + "-s" + std::to_string(m);
            if (m == 0) {
                s.Object(style, pivot);  // the car model's wheel lands here
            } else if (m < 4) {
                PlaceModel(city, style, pivot, "wheel" + std::to_string(m) + side, {0, 0, 0});
            } else {
                PlaceModel(city, style, pivot, std::string("wheel0") + side, {0, 0, 0}, 0,
                           {{"Detail", mat::Paint((m - 4) * 5 % mat::kPaints + m % 2)}});
            }
            s.Get(style).Active(m == 0).Layer(layer::kPlayerVehicle);
        }
        for (int h = 0; h < 2; ++h) {
            // Caps on both faces: the hubcap's dome faces +X, so the inner one is turned round.
            PlaceModel(city, pivot + "-cap" + std::to_string(h), pivot, "hubcap",
                       {h ? 0.1 : -0.1, 0, 0}, h ? 0 : 180)
                .Active(false)
                .Layer(layer::kPlayerVehicle);
        }
        static const char* kFields[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
        controller[std::string("wheel") + kFields[w]] = "#" + wc + "/WheelCollider";
        controller[std::string("model") + kFields[w]] = "#" + pivot + "/Transform";
    }
}

// Trailers and loads that jobs and shops show behind or on the car; all start hidden.
void Extras(City& city, int k, const CarSpec& c) {
    Scene& s = city.scene;
    const std::string id = CarId(k);
    const double rear = -c.body.z / 2, top = c.bodyAt.y + c.body.y / 2;
    s.Object(CarPart(k, "hitch"), id).Pos({0, 0.5, rear - 0.3});
    // The sound system: box models on the back (the sound shop fits one).
    const std::string sound = CarPart(k, "sound");
    s.Object(sound, id);
    s.Object(sound + "-box0", sound);  // no sound system
    for (int m = 1; m <= 3; ++m)
        Box(city, sound + "-box" + std::to_string(m), sound,
            {0, top + 0.12 + 0.06 * m, rear + 0.55}, {0.5 + 0.35 * m, 0.22 + 0.08 * m, 0.45},
            mat::kSpeaker, false)
            .Active(false);
    auto trailer = [&](const std::string& tid, const std::string& load, const std::string& loadMat,
                       V3 loadSize) {
        Obj t = s.Object(tid, id);
        t.Active(false).Pos({0, 0, rear - 1.9});
        Box(city, tid + "-bed", tid, {0, 0.62, 0}, {1.6, 0.3, 2.4}, mat::kIron, false);
        Box(city, tid + "-bar", tid, {0, 0.55, 1.55}, {0.12, 0.1, 1.2}, mat::kIron, false);
        for (double x : {-0.9, 0.9}) {
            Obj wheel = s.Object(tid + (x < 0 ? "-wl" : "-wr"), tid);
            wheel.Pos({x, 0.3, 0}).Rot({0, 0, 90}).Scale({0.6, 0.1, 0.6});
            wheel.Add("MeshRenderer", {{"shape", "cylinder"}, {"sharedMaterial", mat::kTyre}});
        }
        if (!load.empty())
            Box(city, load, tid, {0, 0.77 + loadSize.y / 2, 0}, loadSize, loadMat, false);
    };
    trailer(CarPart(k, "jet-trailer"), "", "", {});
    Box(city, CarPart(k, "jet"), id, {0, 1.05, rear - 1.9}, {0.9, 0.5, 2.4}, mat::Paint(3), false)
        .Active(false);
    trailer(CarPart(k, "sound-trailer"), "", "", {});
    Box(city, CarPart(k, "speaker-wall"), id, {0, 1.7, rear - 1.9}, {1.7, 1.6, 0.8}, mat::kSpeaker,
        false)
        .Active(false);
    if (k == 0) {
        // The delivery job's trailer and its three cargos.
        trailer(CarPart(k, "job-trailer"), "", "", {});
        const std::string t = CarPart(k, "job-trailer");
        Box(city, CarPart(k, "cargo0"), t, {0, 1.1, 0}, {1.3, 0.6, 1.6}, mat::kWood, false)
            .Active(false);
        Box(city, CarPart(k, "cargo1"), t, {0, 1.2, 0}, {1.2, 0.8, 2.0}, mat::kSign, false)
            .Active(false);
        Box(city, CarPart(k, "cargo2"), t, {0, 1.0, 0}, {1.4, 0.4, 2.2}, mat::kGold, false)
            .Active(false);
    }
    if (k == 2) {
        // The pickup carries the truck jobs' bodies and loads, the egg boxes and the towed car.
        const double bed = rear + 1.2;
        Box(city, CarPart(k, "body-box"), id, {0, top + 0.7, bed}, {1.9, 1.4, 2.3}, mat::kSign,
            false)
            .Active(false);
        Box(city, CarPart(k, "body-wood"), id, {0, top + 0.3, bed}, {1.95, 0.6, 2.3}, mat::kWood,
            false)
            .Active(false);
        Box(city, CarPart(k, "body-iron"), id, {0, top + 0.35, bed}, {1.9, 0.7, 2.3}, mat::kIron,
            false)
            .Active(false);
        Box(city, CarPart(k, "load-box"), id, {0, top + 1.5, bed}, {1.2, 0.25, 1.2}, mat::kWood,
            false)
            .Active(false);
        Box(city, CarPart(k, "load-gas"), id, {0, top + 0.95, bed}, {1.0, 0.6, 1.6}, mat::kRedLamp,
            false)
            .Active(false);
        Box(city, CarPart(k, "load-blocks"), id, {0, top + 0.75, bed}, {1.5, 0.5, 1.8},
            mat::kConcrete, false)
            .Active(false);
        Box(city, CarPart(k, "eggs"), id, {0, top + 0.25, bed}, {1.2, 0.5, 1.0}, mat::kSand, false)
            .Active(false);
        for (int n = 0; n < 3; ++n)
            CarModel(city, CarPart(k, "towed" + std::to_string(n)), id, {0, top, bed - 0.2}, 0, n,
                     mat::Paint(10 + n), 0.55)
                .Active(false);
    }
}

// The walk-in and drive switch and everything it switches.
void Switch(City& city, int k, const CarSpec& c, Obj& car) {
    Scene& s = city.scene;
    const std::string id = CarId(k);
    // The driving-side object: the "Player" collider, and the marker's parent while driving.
    Obj driver = s.Object(CarPart(k, "driver"), id);
    driver.Active(false).Layer(layer::kPlayerVehicle);
    driver.Tag("Player").Add("BoxCollider", {{"isTrigger", true},
                                             {"size", Vec(c.body.x, 0.15, c.body.z)},
                                             {"center", Vec(0, 1.28, 0)}});
    s.Object(CarPart(k, "exit-point"), id).Pos({-(c.body.x / 2 + 0.9), 0.1, 0.4});
    // The walk-in zone: around the car at a walker's chest and head, above a fuel station's
    // trigger (which would otherwise meet the parked car twice).
    Obj entry = Zone(city, CarPart(k, "entry"), id, {0, kWalkInZoneBottom, 0},
                     {c.body.x + 3, 2.2 - kWalkInZoneBottom, c.body.z + 2});
    entry.Add("ENTRARCAR", {{"Canvas1", "#" + CarPart(k, "enter-panel")}});
    // The traffic's view of this car: a plate under its body at the sensors' height.
    Obj plate = s.Object(CarPart(k, "plate"), id);
    plate.Layer(layer::kSensed).Pos({0, kSensorHeight, 0});
    plate.Add("Rigidbody", {{"isKinematic", true}, {"mass", 10}})
        .Add("BoxCollider", {{"size", Vec(c.body.x - 0.1, 0.12, c.body.z - 0.2)}});

    car.Add("entraresaircarro", {{"Player", "#" + ids::kCharacter},
                                 {"conjuntodoplayer", "#" + ids::kOnFoot},
                                 {"Player_carro_moto", "#" + CarPart(k, "driver")},
                                 {"botaosaircarro", "#" + CarPart(k, "exit") + "/Button"},
                                 {"botaoentrarcarro", "#" + CarPart(k, "enter") + "/Button"},
                                 {"cuboentrarcarro", "#" + CarPart(k, "entry")},
                                 {"cubosaircarro", "#" + CarPart(k, "exit-point")},
                                 {"cameracarro", "#" + CarPart(k, "rig")},
                                 {"canvascarro", "#" + CarPart(k, "canvas")}});
    // The enter panel, on the walking player's screen, between the thumbs (every vehicle's in
    // the same place: only the one beside the player shows).
    const std::string panel = CarPart(k, "enter-panel");
    // One place per vehicle, so two of them (cars parked side by side) never meet.
    ui::Group(s, panel, ids::kOnFootCanvas, EnterButtonAt(k), false);
    ui::Button(s, CarPart(k, "enter"), panel, ui::TopLeft(0, 0, EnterButtonAt(k).w, ui::kTouch),
               std::string("Entrar: ") + c.name, {Call("#" + id + "/CarController", "StartEngine")},
               22);
}

// The driving camera: one car camera whose views (chase, far chase, the driver's eye) the camera
// button cycles; in the driver's eye the driver's head is hidden (cameraprimeirapessoacarro).
void Rig(City& city, int k) {
    Scene& s = city.scene;
    const std::string rig = CarPart(k, "rig");
    s.Object(rig).Active(false);
    Obj cam = s.Object(CarPart(k, "cam-chase"), rig);
    cam.Pos(city.parking[k].at + V3{0, 2.5, -6});
    cam.Add("Camera", {{"depth", 0},
                       {"fieldOfView", 60},
                       {"nearClipPlane", 0.1},
                       {"farClipPlane", 900},
                       {"cullingMask", CameraMask()},
                       {"clearColor", Colour(0.55, 0.7, 0.9)}});
    // Whatever the car tows raises and lengthens the chase over it.
    Json trailers = Json::array({"#" + CarPart(k, "jet-trailer"), "#" + CarPart(k, "sound-trailer"),
                                 "#trailer-joint" + std::to_string(k),
                                 "#beach-trailer-joint" + std::to_string(k)});
    if (k == 0) trailers.push_back("#" + CarPart(k, "job-trailer"));
    const CarSpec c = SpecOf(k);
    cam.Add("CarCamera", {{"target", "#" + CarId(k) + "/Transform"},
                          {"view", "chase"},
                          {"hoodOffset", Vec(-0.35, c.cabinAt.y - 0.05, 0.15)},
                          {"obstacleMask", Json::array({layer::kWorld})},
                          {"minDistance", c.body.z / 2 + 1.2},
                          {"trailers", trailers}});
}

// The driving screen: pedals where the thumbs are, the exit, camera, engine and tow buttons,
// and a hint that goes away once the car moves.
void Screen(City& city, int k) {
    Scene& s = city.scene;
    const std::string id = CarId(k), canvas = CarPart(k, "canvas");
    ui::Canvas(s, canvas, "", 5, false);
    for (const char* pedal : {"throttle", "brake", "left", "right"})
        ui::Pedal(s, CarPart(k, pedal), canvas, DrivingControlAt(pedal), DrivingLabel(pedal));
    ui::Button(s, CarPart(k, "exit"), canvas, DrivingControlAt("exit"), "Sair",
               {Call("#" + id + "/CarController", "StopEngine")}, 22);
    ui::Button(s, CarPart(k, "camera"), canvas, DrivingControlAt("camera"), "Câmera",
               {Call("#" + CarPart(k, "cam-chase") + "/CarCamera", "CycleView")});
    ui::Button(s, CarPart(k, "engine-button"), canvas, DrivingControlAt("engine-button"), "Motor",
               {Call("#" + id + "/CarController", "ToggleEngine")});
    ui::Button(s, CarPart(k, "tow-button"), canvas, DrivingControlAt("tow-button"), "Guincho",
               {ui::Show(CarPart(k, "tow-panel"))});
    AddResetControl(city, id, canvas, CarPart(k, "rig"));
    const std::string tow = CarPart(k, "tow-panel");
    ui::Panel(s, tow, canvas, ui::Centre(0, 0, 360, 48 + 4 * ui::kTouchPitch + 8),
              "Guincho: levar o carro para", false);
    const char* places[3][3] = {{"Casa (300)", "Setguinchar", "tow-home"},
                                {"Empregos (400)", "Setemprego", "tow-jobs"},
                                {"Posto (300)", "Setgasolina", "tow-fuel"}};
    for (int n = 0; n < 3; ++n)
        ui::Button(
            s, CarPart(k, places[n][2]), tow,
            ui::TopLeft(30, 48 + ui::kTouchPitch * n, 300, ui::kTouch), places[n][0],
            // The camera goes with the car at once rather than racing after it.
            {Call("#" + id + "/guincho", places[n][1]),
             Call("#" + CarPart(k, "cam-chase") + "/CarCamera", "SnapToTarget"), ui::Hide(tow)});
    ui::Button(s, CarPart(k, "tow-close"), tow,
               ui::TopLeft(30, 48 + ui::kTouchPitch * 3 + 8, 300, ui::kTouch), "Fechar",
               {ui::Hide(tow)});
    // Speed and fuel, above the hint, between the thumbs.
    ui::Panel(s, CarPart(k, "readout"), canvas, ui::Bottom(0, 80, 260, 52), "");
    ui::Label(s, CarPart(k, "speed"), CarPart(k, "readout"), ui::TopLeft(0, 0, 150, 52), "0 km/h",
              28);
    ui::Label(s, CarPart(k, "fuel"), CarPart(k, "readout"), ui::TopRight(0, 0, 110, 52), "0 L", 22);
    Obj hint = ui::Panel(s, CarPart(k, "hint"), canvas, ui::Bottom(0, 24, 600, 44), "");
    hint.Add("testarparadoouandando", {{"km", "#" + id + "/CarDashboard"}});
    ui::Label(s, CarPart(k, "hint-text"), CarPart(k, "hint"), ui::TopLeft(0, 0, 600, 44),
              "W/S ou pedais: acelerar e frear   A/D: virar   Espaço: freio de mão", 17);
}

void Car(City& city, int k) {
    Scene& s = city.scene;
    const CarSpec c = SpecOf(k);
    const std::string id = CarId(k);
    const Place& at = city.parking[k];
    city.carRears.push_back(-c.body.z / 2);
    Obj car = s.Object(id);
    car.Tag("carro" + std::to_string(k + 1)).Layer(layer::kPlayerVehicle);
    car.Active(k == 0).Pos(at.at + V3{0, 0.03, 0}).Rot({0, at.yaw, 0});
    car.Add("Rigidbody", {{"mass", c.mass}, {"centerOfMass", Vec(c.centreOfMass)}});
    car.Add("BoxCollider", {{"size", Vec(c.body.x, 0.95, c.body.z)}, {"center", Vec(0, 0.95, 0)}});
    // The car as drawn: the art kit's model in the car's paint. Its body, doors, brake lamps
    // and wheels land on the objects below, which the paint shop, the brake lights and the
    // wheel colliders reach.
    static const char* kModels[kCars] = {"hatchback", "sports", "pickup", "suv", "sedan"};
    car.Add("ModelRenderer", {{"model", s.Model(kModels[k])},
                              {"materialOverrides",
                               Json::array({{{"name", "Paint"}, {"material", mat::Paint(k)}}})}});
    BindNodes(car, {{"Body", CarPart(k, "body")},
                    {"DoorL", CarPart(k, "door-l")},
                    {"DoorR", CarPart(k, "door-r")},
                    {"BrakeLamps", CarPart(k, "brake-lights")},
                    {"WheelFL", CarPart(k, "wheel-fl-s0")},
                    {"WheelFR", CarPart(k, "wheel-fr-s0")},
                    {"WheelRL", CarPart(k, "wheel-rl-s0")},
                    {"WheelRR", CarPart(k, "wheel-rr-s0")}});
    s.Object(CarPart(k, "body"), id)
        .Layer(layer::kPlayerVehicle)
        .Add("BrilhoMaterial", {{"slidermetalico", "#" + CarPart(k, "paint-metal") + "/Slider"},
                                {"sliderbrilho", "#" + CarPart(k, "paint-gloss") + "/Slider"}});
    // The car on the minimap, wherever it waits: a red mark above its roof, seen from the sky.
    Obj mark = Box(city, CarPart(k, "map-icon"), id, {0, 58, 0}, {4, 0.2, 7}, mat::Icon("car"),
                   false, 0, false);
    mark.Layer(layer::kMapIcon);
    for (const char* door : {"door-l", "door-r"})
        s.Object(CarPart(k, door), id).Layer(layer::kPlayerVehicle);
    s.Object(CarPart(k, "brake-lights"), id).Active(false);
    // Sounds: the engine's hum, the horn (held), the start.
    s.Object(CarPart(k, "engine"), id)
        .Add("AudioSource", {{"clip", "Hum"}, {"loop", true}, {"volume", 0.5}});
    s.Object(CarPart(k, "horn"), id).Add("AudioSource", {{"clip", "Horn"}, {"loop", true}});
    s.Object(CarPart(k, "start"), id).Add("AudioSource", {{"clip", "Start"}});

    Json controller = {{"engineSound", "#" + CarPart(k, "engine") + "/AudioSource"},
                       {"hornSound", "#" + CarPart(k, "horn") + "/AudioSource"},
                       {"startSound", "#" + CarPart(k, "start") + "/AudioSource"},
                       {"maxEngineTorque", c.torque},
                       {"topSpeed", c.topSpeed},
                       {"fuel", k == 0 ? 30 : 45},
                       {"idleFuelRate", 3},
                       {"fullLoadFuelRate", 110},
                       {"keyboardInput", true},
                       {"driverObject", "#" + CarPart(k, "rig")},
                       {"engineOn", true}};
    if (k == 2) controller["drive"] = "all";
    Wheels(city, k, c, controller);
    car.Add("CarController", controller);
    car.Add("CarDashboard", {{"car", "#" + id + "/CarController"},
                             {"speedText", "#" + CarPart(k, "speed") + "/Text"},
                             {"fuelText", "#" + CarPart(k, "fuel") + "/Text"}});
    Switch(city, k, c, car);
    car.Add("descerdocarro",
            {{"botaosair", "#" + CarPart(k, "exit")}, {"velocimetro", "#" + id + "/CarDashboard"}});
    car.Add("acenderluzfreio",
            {{"luz", "#" + CarPart(k, "brake-lights")}, {"btnfreio", "#" + CarPart(k, "brake")}});
    car.Add("PedalLink", {{"throttlePedal", "#" + CarPart(k, "throttle") + "/controlemobile"},
                          {"brakePedal", "#" + CarPart(k, "brake") + "/controlemobile"},
                          {"steerLeftPedal", "#" + CarPart(k, "left") + "/controlemobile"},
                          {"steerRightPedal", "#" + CarPart(k, "right") + "/controlemobile"},
                          {"car", "#" + id + "/CarController"}});
    car.Add("Cairemagua", {{"carro", "#" + id + "/Transform"},
                           {"localircarro", "#place-water-return/Transform"}});
    const Place home = city.parking[0];
    car.Add("guincho", {{"posiinicial", Vec(home.at + V3{0, 0.3, 0})},
                        {"rotacaoinicial", Vec(0, home.yaw, 0)},
                        {"valorguincho", 300},
                        {"posiiniciale", Vec(city.yardSpot.at + V3{0, 0.3, 0})},
                        {"rotacaoiniciale", Vec(0, city.yardSpot.yaw, 0)},
                        {"valorguinchoe", 400},
                        {"posiinicialg", Vec(city.fuelSpot.at + V3{0, 0.3, 0})},
                        {"rotacaoinicialg", Vec(0, city.fuelSpot.yaw, 0)},
                        {"valorguinchog", 300}});
    car.Add("SetMaterialManager",
            {{"matIndex",
              [] {
                  Json paints = Json::array();
                  for (int n = 0; n < mat::kPaints; ++n)
                      paints.push_back(mat::Paint(n));
                  return paints;
              }()},
             {"busPart", Json::array({"#" + CarPart(k, "body"), "#" + CarPart(k, "door-l"),
                                      "#" + CarPart(k, "door-r")})}});
    Extras(city, k, c);
    Rig(city, k);
    Screen(city, k);
    BuildCarCabin(city, k, c.body, c.bodyAt, c.cabinAt);
    BuildCarShops(city, k);
}

}  // namespace

void BuildVehicles(City& city) {
    city.scene.Clip("Start", {{"sound", "startSound"}, {"length", 1.2}});
    for (int k = 0; k < kCars; ++k)
        Car(city, k);
    BuildMoto(city);
}

}  // namespace citygen
