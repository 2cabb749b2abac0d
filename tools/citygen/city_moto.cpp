// The motorcycle: a body on two wheel colliders, the rider leaning it into turns, the engine
// switch and its three running sounds, the wheelie buttons on the game's motorcycle camera, three
// views (the third a rider's eye view with the vlog camera), the riding screen, the tow service,
// and the motorcycle workshop's parts and screens.

#include "tools/citygen/city.hpp"
#include "tools/citygen/driving_screen.hpp"
#include "tools/citygen/ui_kit.hpp"

namespace citygen {
namespace {

// Builds the motorcycle as a tree of scene objects whose components point at each other through
// "#id" strings. BuildMoto makes the root, has the body, rider and sounds hung below it, wires the
// game components onto the root, and then adds the cameras and screens, which are not children of
// the bike. Because the links are strings, a component may name an object that is made later, but
// both spellings must agree. The riding state is spread over separate objects, such as the driver
// and the camera rig, that start inactive and are handed to the components that use them.
const std::string kMoto = "moto";

// M("lean") gives "moto-lean". Many references below spell the root out as "#moto/...", so a
// change to kMoto has to be made in those strings too.
std::string M(const std::string& part) {
    return kMoto + "-" + part;
}

void Body(City& city, Obj& moto) {
    Scene& s = city.scene;
    // The bodywork and rider hang below this node, which the controller gets as its leanRoot. The
    // wheel colliders and wheel pivots hang from the root instead, so tilting this node does not
    // tilt them.
    const std::string lean = M("lean");
    s.Object(lean, kMoto);
    // The art kit's motorcycle in its paint; its own wheels stay hidden (the pivots below carry
    // the turning ones).
    Obj model =
        PlaceModel(city, M("model"), lean, "motorcycle", {0, 0, 0}, 0, {{"Paint", mat::Paint(5)}});
    model.Layer(layer::kPlayerVehicle);
    // These ids are made by the loop just below; being inactive, they are what hides the model's
    // own wheels.
    BindNodes(model, {{"WheelF", M("model-wheel-front")}, {"WheelR", M("model-wheel-rear")}});
    for (const char* end : {"front", "rear"})
        s.Object(M(std::string("model-wheel-") + end), M("model")).Active(false);
    // The workshop's parts: three rear tails, mirrors and exhausts, the first of each fitted.
    const std::string materials[3] = {mat::Paint(5), mat::kIron, mat::kGold};
    // Each variant is a little larger than the one before. The tail at n = 2 sits at height 1.06
    // and z -0.88 and measures 0.28 by 0.18 by 0.55; its length grows by 0.1 a step and its centre
    // moves back by half of that.
    for (int n = 0; n < 3; ++n) {
        const std::string i = std::to_string(n);
        Box(city, M("tail" + i), lean, {0, 0.98 + 0.04 * n, -0.78 - 0.05 * n},
            {0.28, 0.1 + 0.04 * n, 0.35 + 0.1 * n}, materials[n], false)
            .Active(n == 0);
        // Each pair of mirrors has one parent, so a single switch shows or hides both sides. The
        // workshop's list in BuildMoto names this parent, for example moto-mirror0, and not the
        // boxes moto-mirror0-l and moto-mirror0-r.
        Obj mirrors = s.Object(M("mirror" + i), lean);
        mirrors.Active(n == 0);
        for (double x : {-0.34, 0.34})
            Box(city, M("mirror" + i + (x < 0 ? "-l" : "-r")), M("mirror" + i),
                {x, 1.25 + 0.03 * n, 0.58}, {0.1 + 0.04 * n, 0.08, 0.03}, materials[n], false);
        Box(city, M("exhaust" + i), lean, {0.2, 0.42, -0.5}, {0.1 + 0.03 * n, 0.1 + 0.03 * n, 0.7},
            materials[n], false)
            .Active(n == 0);
    }
    // Wheels.
    for (const char* end : {"front", "rear"}) {
        // The string is built so that the text is compared and not the pointers. Front gives +0.72
        // and rear -0.72, a wheelbase of 1.44.
        const double z = std::string(end) == "front" ? 0.72 : -0.72;
        // The collider sits 0.14 above the pivot's height of 0.31, which leaves the resting wheel
        // within the 0.2 of suspension travel.
        s.Object(M(std::string("wc-") + end), kMoto)
            .Pos({0, 0.45, z})
            .Add("WheelCollider", {{"radius", 0.31},
                                   {"suspensionDistance", 0.2},
                                   {"suspensionSpring", 22000},
                                   {"suspensionDamper", 1900},
                                   {"mass", 12}});
        const std::string pivot = M(std::string("wheel-") + end);
        // The pivot's height equals the collider's radius, so the tyre touches the root's ground
        // level at y = 0. The controller gets these pivots as its wheel models, so keep the two
        // numbers in step.
        s.Object(pivot, kMoto).Pos({0, 0.31, z});
        PlaceModel(city, pivot + "-tyre", pivot, "motowheel", {0, 0, 0})
            .Layer(layer::kPlayerVehicle);
    }
    // The centre of mass lies 0.15 below the centre of the box collider, which makes the body less
    // eager to tip.
    moto.Add("Rigidbody", {{"mass", 250}, {"centerOfMass", Vec(0, 0.6, 0)}});
    // Centred at 0.75 and 0.7 high, the box spans 0.4 to 1.1, so on flat ground the wheel
    // colliders carry the bike and the box stays clear.
    moto.Add("BoxCollider", {{"size", Vec(0.45, 0.7, 1.6)}, {"center", Vec(0, 0.75, 0)}});
    // The traffic's view of the bike.
    Obj plate = s.Object(M("plate"), kMoto);
    // With a Rigidbody of its own the plate does not join the bike's compound collider, and being
    // kinematic it is not pushed about by forces. It can therefore have its own layer and height
    // without changing how the bike rides.
    plate.Layer(layer::kSensed).Pos({0, kSensorHeight, 0});
    plate.Add("Rigidbody", {{"isKinematic", true}, {"mass", 5}})
        .Add("BoxCollider", {{"size", Vec(0.4, 0.12, 1.6)}});
}

void Rider(City& city) {
    Scene& s = city.scene;
    // The driving-side object: the rider, the vlog camera prop and the "Player" collider.
    const std::string driver = M("driver");
    // As a child of the lean node, the driver tilts with the bodywork. It starts inactive, so the
    // bike carries no "Player" collider until the driver is switched on; entraresaircarro gets it
    // as Player_carro_moto.
    Obj d = s.Object(driver, M("lean"));
    d.Active(false).Tag("Player").Layer(layer::kPlayerVehicle);
    // A trigger detects overlaps without adding a solid contact, so the rider's box does not alter
    // the bike's collisions.
    d.Add("BoxCollider",
          {{"isTrigger", true}, {"size", Vec(0.6, 0.15, 1.5)}, {"center", Vec(0, 1.3, 0)}});
    // The rider's body and helmet share this parent, apart from the phone below, because the
    // camera switcher takes the two as separate objects. Hiding the rider this way leaves the
    // driver's trigger in place.
    s.Object(M("rider"), driver);
    // The art kit's rider, seated with its hips on the seat, in the player's clothes.
    PlaceModel(city, M("rider-body"), M("rider"), "rider", {0, 0.9, -0.3}, 0,
               {{"Shirt", mat::kShirt}, {"Trousers", mat::kShorts}, {"Skin", mat::kSkin}})
        .Layer(layer::kPlayerVehicle);
    Obj helmet = s.Object(M("rider-helmet"), M("rider"));
    helmet.Pos({0, 1.58, -0.12}).Scale({0.3, 0.3, 0.32});
    helmet.Add("MeshRenderer", {{"shape", "sphere"}, {"sharedMaterial", mat::kLightHead}});
    Obj vlog = s.Object(M("vlog"), driver);
    vlog.Active(false);
    Box(city, M("vlog-phone"), M("vlog"), {0.0, 1.3, 0.75}, {0.08, 0.14, 0.02}, mat::kLightHead,
        false);
}

void Sounds(City& city) {
    Scene& s = city.scene;
    // A loop joins smoothly when the clip holds whole cycles: 55 Hz over 1.0 second is 55 of them,
    // and the exhaust has 90. Keep length times frequency a whole number.
    s.Clip("Idle", {{"sound", "tone"}, {"length", 1.0}, {"frequency", 55}});
    s.Clip("Exhaust", {{"sound", "tone"}, {"length", 1.0}, {"frequency", 90}});
    // The three running sounds sit on inactive objects with playOnAwake set, so activating an
    // object is enough to start its loop. That is why ligardesligarmoto gets the objects
    // themselves and not their AudioSources.
    s.Object(M("audio1"), kMoto)
        .Active(false)
        .Add("AudioSource",
             {{"clip", "Hum"}, {"loop", true}, {"playOnAwake", true}, {"volume", 0.5}});
    s.Object(M("audio2"), kMoto)
        .Active(false)
        .Add("AudioSource",
             {{"clip", "Idle"}, {"loop", true}, {"playOnAwake", true}, {"volume", 0.1}});
    s.Object(M("audio3"), kMoto)
        .Active(false)
        .Add("AudioSource",
             {{"clip", "Exhaust"}, {"loop", true}, {"playOnAwake", true}, {"volume", 0.08}});
    // The starter and horn objects stay active, since other components get their AudioSource
    // directly and a source on an inactive object cannot play.
    s.Object(M("start"), kMoto).Add("AudioSource", {{"clip", "Start"}});
    s.Object(M("horn"), kMoto).Add("AudioSource", {{"clip", "Horn"}, {"loop", true}});
}

void Rig(City& city) {
    Scene& s = city.scene;
    const std::string rig = M("rig");
    // The camera ids here must match the views table below, which makes the three objects. The rig
    // has no parent, so the cameras do not inherit the bike's movement or lean.
    s.Object(rig).Active(false).Add("TrocaCammotovlog", {{"Camera1", "#" + M("cam-chase")},
                                                         {"Camera2", "#" + M("cam-low")},
                                                         {"Camera3", "#" + M("cam-vlog")},
                                                         {"motovlog", "#" + M("vlog")},
                                                         {"personagem", "#" + M("rider")}});
    struct View {
        const char* id;
        double distance, height, look, fov;
    };
    // The columns are distance, height, look height and field of view. The last view sits 0.3 away
    // with height and look height both 1.5, so it looks level, while the chase view looks down
    // from 2.0 to 1.0 over 5.5.
    const View views[3] = {{"cam-chase", 5.5, 2.0, 1.0, 60},
                           {"cam-low", 3.8, 1.0, 0.9, 65},
                           {"cam-vlog", 0.3, 1.5, 1.5, 75}};
    for (const View& v : views) {
        Obj cam = s.Object(M(v.id), rig);
        // This is a starting position along the world's axes; the offset is not turned by the
        // parking spot's yaw.
        cam.Pos(city.motoSpot.at + V3{-5, 2, 0});
        cam.Add("Camera", {{"depth", 0},
                           {"fieldOfView", v.fov},
                           {"nearClipPlane", 0.1},
                           {"farClipPlane", 900},
                           {"cullingMask", CameraMask()},
                           {"clearColor", Colour(0.55, 0.7, 0.9)}});
        // Just the world layer counts as an obstacle, so the bike and rider, on the player vehicle
        // layer, do not push the camera in.
        Json camera = {{"controller", "#moto/MotorcycleController"},
                       {"followDistance", v.distance},
                       {"followHeight", v.height},
                       {"lookHeight", v.look},
                       {"obstacleMask", Json::array({layer::kWorld})}};
        // The wheelie component goes on the chase camera alone, so the calls to dargrau and
        // SnapToTarget must address that camera.
        if (std::string(v.id) == "cam-chase") {
            camera["botaograu"] = "#" + M("wheelie-on");
            camera["botaosemgrau"] = "#" + M("wheelie-off");
            cam.Add("WheelieMotorcycleCamera", camera);
        } else {
            cam.Add("MotorcycleCamera", camera);
        }
    }
}

// The chase camera goes with the bike when the tow moves it, rather than racing after it.
Json Snap() {
    // The component name must match the one Rig adds to the chase camera.
    return Call("#" + M("cam-chase") + "/WheelieMotorcycleCamera", "SnapToTarget");
}

void Screen(City& city) {
    Scene& s = city.scene;
    const std::string canvas = M("canvas");
    ui::Canvas(s, canvas, "", 5, false);
    // The pedals' ids, such as moto-throttle, are the ones PedalLink names in BuildMoto, so a
    // pedal renamed here must be renamed there.
    for (const char* pedal : {"throttle", "brake", "left", "right"})
        ui::Pedal(s, M(pedal), canvas, DrivingControlAt(pedal), DrivingLabel(pedal));
    // The button carries no call of its own; entraresaircarro and Descerdamoto are given it in
    // BuildMoto.
    ui::Button(s, M("exit"), canvas, DrivingControlAt("exit"), "Sair", {}, 22);
    ui::Button(s, M("engine-button"), canvas, DrivingControlAt("engine-button"), "Ligar/Desligar",
               {Call("#moto/ligardesligarmoto", "LDmoto")}, 16);
    ui::Button(s, M("camera"), canvas, DrivingControlAt("camera"), "Câmera",
               {Call("#" + M("rig") + "/TrocaCammotovlog", "TrocarCam", 1)});
    // Both wheelie buttons make this same call and share one place on the screen. The chase camera
    // holds references to both, as botaograu and botaosemgrau.
    const Json wheelie = Call("#" + M("cam-chase") + "/WheelieMotorcycleCamera", "dargrau");
    ui::Button(s, M("wheelie-on"), canvas, DrivingControlAt("wheelie"), "Empinar (grau)",
               {wheelie});
    ui::Button(s, M("wheelie-off"), canvas, DrivingControlAt("wheelie"), "Parar de empinar",
               {wheelie}, 18, false);
    ui::Button(s, M("tow-button"), canvas, DrivingControlAt("tow-button"), "Guincho",
               {ui::Show(M("tow-panel"))});
    AddResetControl(city, "moto", canvas, M("rig"));
    const std::string tow = M("tow-panel");
    const double pitch = ui::kTouchPitch;
    // The height is 48 for the title, three rows of one pitch, and an 8 gap before the last row.
    // The close button starts at 56 + 2 * pitch, so its row ends exactly at the panel's 56 + 3 *
    // pitch.
    ui::Panel(s, tow, canvas, ui::Centre(0, 0, 360, 48 + 3 * pitch + 8), "Guincho da moto (250)",
              false);
    // The order matters: the tow moves the bike first, and then the camera snaps to where the bike
    // now stands.
    ui::Button(s, M("tow-fuel"), tow, ui::TopLeft(30, 48, 300, ui::kTouch), "Ir ao posto",
               {Call("#moto/guinchomoto", "irposto"), Snap(), ui::Hide(tow)});
    ui::Button(s, M("tow-home"), tow, ui::TopLeft(30, 48 + pitch, 300, ui::kTouch), "Ir para casa",
               {Call("#moto/guinchomoto", "ircasa"), Snap(), ui::Hide(tow)});
    ui::Button(s, M("tow-close"), tow, ui::TopLeft(30, 56 + 2 * pitch, 300, ui::kTouch), "Fechar",
               {ui::Hide(tow)});
    // The speed, above the hint, as on the cars (the bike burns no fuel).
    ui::Panel(s, M("readout"), canvas, ui::Bottom(0, 80, 200, 52), "");
    ui::Label(s, M("speed"), M("readout"), ui::TopLeft(0, 0, 200, 52), "0 km/h", 28);
    // The readout goes on the bike's root, fetched by id, so the root must exist before this
    // function runs.
    s.Get(kMoto).Add("SpeedReadout", {{"motorcycle", "#" + kMoto + "/MotorcycleController"},
                                      {"speedText", "#" + M("speed") + "/Text"}});
    ui::Panel(s, M("hint"), canvas, ui::Bottom(0, 24, 600, 44), "");
    ui::Label(s, M("hint-text"), M("hint"), ui::TopLeft(0, 0, 600, 44),
              "Ligue o motor (Ligar/Desligar), depois W/S e A/D; Shift empina", 17);
    // Not enough money for the workshop.
    ui::Panel(s, M("nomoney"), canvas, ui::Centre(0, -60, 420, 56 + ui::kTouch),
              "Dinheiro insuficiente", false);
    // Besides closing the message, OK enables the workshop prompt's Canvas component again, so
    // that the player can try once more.
    ui::Button(s, M("nomoney-ok"), M("nomoney"), ui::TopLeft(110, 48, 200, ui::kTouch), "OK",
               {ui::Hide(M("nomoney")), Call("#motoshop-prompt/Canvas", "SetEnabled", true)});
    // The enter panel, on the walking player's screen.
    ui::Group(s, M("enter-panel"), ids::kOnFootCanvas, EnterButtonAt(kCars), false);
    // This button also has no call here; entraresaircarro takes it as botaoentrarcarro, while the
    // entry zone's ENTRARCAR gets the panel around it.
    ui::Button(s, M("enter"), M("enter-panel"),
               ui::TopLeft(0, 0, EnterButtonAt(kCars).w, ui::kTouch), "Entrar: Moto", {}, 22);
}

// The motorcycle workshop's prompt (a canvas the workshop switches off) and its screen.
void WorkshopScreens(City& city) {
    Scene& s = city.scene;
    ui::Canvas(s, "motoshop-prompt", "", 7, false);
    ui::Panel(s, "motoshop-prompt-panel", "motoshop-prompt", ui::Top(0, 170, 420, 56 + ui::kTouch),
              "Oficina de motos: entrada 350");
    ui::Button(s, "motoshop-enter", "motoshop-prompt-panel", ui::TopLeft(110, 48, 200, ui::kTouch),
               "Entrar", {Call("#moto/oficinamoto", "chegar_dinheiro_entrar")});
    ui::Canvas(s, "motoshop-screen", "", 7, false);
    const std::string panel = "motoshop-panel";
    // Three part rows start at 48 and the save row at 56 + 3 pitches, so the last row ends at the
    // panel's full height of 56 + 4 pitches.
    ui::Panel(s, panel, "motoshop-screen", ui::TopLeft(24, 112, 420, 56 + 4 * ui::kTouchPitch),
              "Oficina de motos");
    const char* rows[3][2] = {
        {"tail", "Rabeta"}, {"mirror", "Retrovisor"}, {"exhaust", "Escapamento"}};
    for (int r = 0; r < 3; ++r) {
        const double y = 48 + ui::kTouchPitch * r;
        ui::Label(s, std::string("motoshop-") + rows[r][0], panel,
                  ui::TopLeft(20, y, 160, ui::kTouch), rows[r][1], 20, "left");
        // The arrows are made without calls, because oficinamoto gets their Button components. An
        // id such as motoshop-tail-prev is put together again in BuildMoto, so the first column
        // here must match the second column of the kinds table there.
        ui::Button(s, std::string("motoshop-") + rows[r][0] + "-prev", panel,
                   ui::TopLeft(200, y, 90, ui::kTouch), "<");
        ui::Button(s, std::string("motoshop-") + rows[r][0] + "-next", panel,
                   ui::TopLeft(305, y, 90, ui::kTouch), ">");
    }
    const double last = 56 + 3 * ui::kTouchPitch;
    ui::Button(s, "motoshop-save", panel, ui::TopLeft(20, last, 180, ui::kTouch), "Salvar",
               {Call("#moto/oficinamoto", "salvaroficina")});
    // Leaving makes no save call; saving has its own button. It undoes the workshop view by hiding
    // the screen and camera, bringing back the riding canvas and rig, and enabling the prompt
    // again.
    ui::Button(s, "motoshop-leave", panel, ui::TopLeft(220, last, 180, ui::kTouch), "Sair",
               {ui::Hide("motoshop-screen"), ui::Hide("motoshop-cam"), ui::Show(M("canvas")),
                ui::Show(M("rig")), Call("#motoshop-prompt/Canvas", "SetEnabled", true)});
}

}  // namespace

void BuildMoto(City& city) {
    Scene& s = city.scene;
    Obj moto = s.Object(kMoto);
    moto.Tag("moto").Layer(layer::kPlayerVehicle);
    // The tyres reach down to the root's y = 0, so the 0.03 starts them just above the parking
    // spot's height instead of in contact with it.
    moto.Pos(city.motoSpot.at + V3{0, 0.03, 0}).Rot({0, city.motoSpot.yaw, 0});
    Body(city, moto);
    Rider(city);
    Sounds(city);
    // The point is 1.1 to the left, inside the entry zone, which reaches 1.3 to each side. A
    // player who has just got off therefore stands where the bike can be entered again.
    s.Object(M("exit-point"), kMoto).Pos({-1.1, 0.1, 0});
    Zone(city, M("entry"), kMoto, {0, 0, 0}, {2.6, 2.2, 3.2})
        .Add("ENTRARCAR", {{"Canvas1", "#" + M("enter-panel")}});
    // The wheel colliders do the physics and the pivots are what is seen turning. Control starts
    // disabled, so a parked bike does not answer the keyboard. Note that driverObject is the
    // camera rig and not the moto-driver object.
    moto.Add("MotorcycleController", {{"frontWheel", "#" + M("wc-front") + "/WheelCollider"},
                                      {"rearWheel", "#" + M("wc-rear") + "/WheelCollider"},
                                      {"frontWheelModel", "#" + M("wheel-front") + "/Transform"},
                                      {"rearWheelModel", "#" + M("wheel-rear") + "/Transform"},
                                      {"leanRoot", "#" + M("lean") + "/Transform"},
                                      {"engineSound", "#" + M("audio1") + "/AudioSource"},
                                      {"hornSound", "#" + M("horn") + "/AudioSource"},
                                      {"controlEnabled", false},
                                      {"keyboardInput", true},
                                      {"driverObject", "#" + M("rig")}});
    // The rig, both buttons and the canvas named here are made further down by Rig and Screen; the
    // ids alone tie them together.
    moto.Add("entraresaircarro", {{"Player", "#" + ids::kCharacter},
                                  {"conjuntodoplayer", "#" + ids::kOnFoot},
                                  {"Player_carro_moto", "#" + M("driver")},
                                  {"botaosaircarro", "#" + M("exit") + "/Button"},
                                  {"botaoentrarcarro", "#" + M("enter") + "/Button"},
                                  {"cuboentrarcarro", "#" + M("entry")},
                                  {"cubosaircarro", "#" + M("exit-point")},
                                  {"cameracarro", "#" + M("rig")},
                                  {"canvascarro", "#" + M("canvas")}});
    moto.Add("Descerdamoto",
             {{"velocimetro", "#moto/MotorcycleController"}, {"botaosair", "#" + M("exit")}});
    moto.Add("ligardesligarmoto", {{"audio1", "#" + M("audio1")},
                                   {"audio2", "#" + M("audio2")},
                                   {"audio3", "#" + M("audio3")},
                                   {"ligarmotoaudio", "#" + M("start") + "/AudioSource"},
                                   {"moto", "#moto/MotorcycleController"}});
    moto.Add("PedalLink", {{"throttlePedal", "#" + M("throttle") + "/controlemobile"},
                           {"brakePedal", "#" + M("brake") + "/controlemobile"},
                           {"steerLeftPedal", "#" + M("left") + "/controlemobile"},
                           {"steerRightPedal", "#" + M("right") + "/controlemobile"},
                           {"motorcycle", "#moto/MotorcycleController"}});
    moto.Add("Cairemagua",
             {{"carro", "#moto/Transform"}, {"localircarro", "#place-water-return/Transform"}});
    moto.Add("guinchomoto", {{"player", "#moto"},
                             {"posicaoposto", "#place-fuel"},
                             {"posicaocasaicicial", "#place-home"}});
    // Each maximum of 2 is the last index of three parts numbered 0 to 2, not their count. Adding
    // a variant means changing these, the loop in Body and the loop below together.
    Json shop = {{"key_rabeta", "motoRabeta"},
                 {"max_Rabetas", 2},
                 {"key_retrovisor", "motoRetrovisor"},
                 {"max_retrovisores", 2},
                 {"key_descarga", "motoDescarga"},
                 {"max_descargas", 2},
                 {"painel_dinheiro_insuficiente", "#" + M("nomoney")},
                 {"canvasoficina", "#motoshop-screen"},
                 {"canvasativaroficina", "#motoshop-prompt/Canvas"},
                 {"cameraoficina", "#motoshop-cam"},
                 {"cameramoto", "#" + M("rig")},
                 {"canvasmoto", "#" + M("canvas")}};
    // The columns are the component's field for the parts, the word used in object ids, and the
    // fields for the next and previous buttons. These field names are the component's own, so
    // their uneven capitals must stay.
    const char* kinds[3][4] = {
        {"Rabetas", "tail", "Proximo_rabeta", "anterior_rabeta"},
        {"retrovisores", "mirror", "Proximo_retrovisor", "anterior_retrovisor"},
        {"descargas", "exhaust", "Proximo_descarga", "anterior_descarga"}};
    // For the tail this fills Rabetas with #moto-tail0 to #moto-tail2, and Proximo_rabeta with
    // #motoshop-tail-next/Button. The parts are listed from 0 up, and the one at 0 is the one Body
    // leaves active.
    for (const auto& k : kinds) {
        Json parts = Json::array();
        for (int n = 0; n < 3; ++n)
            parts.push_back("#" + M(std::string(k[1]) + std::to_string(n)));
        shop[k[0]] = parts;
        shop[k[2]] = std::string("#motoshop-") + k[1] + "-next/Button";
        shop[k[3]] = std::string("#motoshop-") + k[1] + "-prev/Button";
    }
    moto.Add("oficinamoto", shop);
    Rig(city);
    Screen(city);
    WorkshopScreens(city);
}

}  // namespace citygen
