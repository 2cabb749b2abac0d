// More at the beach: the jet ski's three cameras on the water (cycled by its camera button), its
// paint's metallic finish on the customisation screen (one shared material for every jet ski
// model), putting the jet ski away without opening the jobs gate while the sound trailer still
// closes it, and a jet-ski trailer on the sand that any of the cars hitches by its own joint.

#include "tools/citygen/city.hpp"
#include "tools/citygen/driving_screen.hpp"
#include "tools/citygen/ui_kit.hpp"

namespace citygen {
namespace {

const std::string kJetPaint = "JetSkiPaint";

void JetCameras(City& city) {
    Scene& s = city.scene;
    struct View {
        const char* id;
        V3 at;
        double pitch;
    };
    // The jet ski's own camera is the first; a low one and a high one join it.
    const View more[2] = {{"jetski-cam-low", {0, 1.3, -3.6}, 6},
                          {"jetski-cam-high", {0, 7, -11}, 28}};
    for (const View& v : more) {
        Obj cam = s.Object(v.id, "jetski");
        cam.Active(false).Pos(v.at).Rot({v.pitch, 0, 0});
        cam.Add("Camera", {{"depth", 1},
                           {"fieldOfView", 62},
                           {"farClipPlane", 900},
                           {"cullingMask", CameraMask()},
                           {"clearColor", Colour(0.55, 0.7, 0.9)}});
    }
    s.Get("jetski").Add("TrocaCam", {{"Camera1", "#jetski-cam"},
                                     {"Camera2", "#jetski-cam-low"},
                                     {"Camera3", "#jetski-cam-high"}});
    ui::Button(s, "jetski-camera", "jetski-canvas", DrivingControlAt("jet-camera"), "Câmera",
               {Call("#jetski/TrocaCam", "TrocarCam", 1)}, 18);
}

// Every jet ski model wears one material, so the finish chosen shows on all of them.
void JetPaint(City& city) {
    Scene& s = city.scene;
    s.Material(kJetPaint, {{"shader", "Standard"},
                           {"color", Colour(0.9, 0.15, 0.2)},
                           {"floats", {{"_Metallic", 0.5}, {"_Glossiness", 0.8}}}});
    std::vector<std::string> jets = {"jet-shop-trailer-jet", "pool-jetski", "jetski-hull"};
    for (int k = 0; k < kCars; ++k)
        jets.push_back(CarPart(k, "jet"));
    for (const std::string& id : jets)
        s.Get(id).Fields("MeshRenderer")["sharedMaterial"] = kJetPaint;
    // The finish, on the customisation screen: the slider shows while the jet ski is looked at.
    const std::string panel = "jet-custom-panel";
    ui::Panel(s, panel, "jet-canvas-hitch", ui::TopLeft(24, 124, 360, 120), "Acabamento do jet",
              false);
    ui::Label(s, "jet-metal-label", panel, ui::TopLeft(20, 58, 110, 40), "Metálico", 18, "left");
    Obj slider = s.Object("jet-metal", panel);
    slider
        .Add("UiRect", {{"anchor", Vec2(0, 0)},
                        {"pivot", Vec2(0, 0)},
                        {"position", Vec2(130, 64)},
                        {"size", Vec2(210, 28)}})
        .Add("Slider", {{"minValue", 0}, {"maxValue", 1}, {"value", 0.5}});
    s.Get("jet-shop")
        .Add("Metalicomaterial",
             {{"Materialdometalico", kJetPaint}, {"slidermetalico", "#jet-metal/Slider"}});
    auto listen = [&](const std::string& button, bool on) {
        s.Get(button).Fields("Button")["onClick"].push_back(ui::Show(panel, on));
    };
    listen("jet-custom", true);
    listen("jet-custom-back", false);
}

// While the sound trailer is hitched the jobs gate stays closed: putting the jet ski away then
// leaves the gate as it is (desengatajetloja), and the sound trailer's buttons swap the two.
void StoreKeepingTheGate(City& city) {
    Scene& s = city.scene;
    ui::Button(s, "jet-store-keep", "jet-store-panel", ui::TopLeft(40, 48, 360, ui::kTouch),
               "Guardar o jet ski", {Call("#jet-shop/jetsky", "desengatajetloja")}, 18, false);
    for (int k = 0; k < kCars; ++k) {
        auto& hitch = s.Get(CarPart(k, "paredao-hitch")).Fields("Button")["onClick"];
        hitch.push_back(ui::Hide("jet-store"));
        hitch.push_back(ui::Show("jet-store-keep"));
        auto& unhitch = s.Get(CarPart(k, "paredao-unhitch")).Fields("Button")["onClick"];
        unhitch.push_back(ui::Show("jet-store"));
        unhitch.push_back(ui::Hide("jet-store-keep"));
    }
}

// A trailer on the sand, hitched and unhitched by each car's own joint.
void BeachTrailer(City& city) {
    Scene& s = city.scene;
    const Plan& p = city.plan;
    const double beachMid = (p.townMin() + p.shoreZ()) / 2;
    const std::string id = "beach-trailer";
    TrailerBody(city, id, {{p.StreetAt(p.blocks / 2) - 34, 0.05, beachMid + 2}, 0}, mat::kIron);
    Box(city, id + "-jet", id, {0, 1.3, -0.1}, {0.9, 0.5, 2.4}, kJetPaint, false);
    Zone(city, id + "-zone", id, {0, 0, 4.5}, {5, 3, 6});
    for (int k = 0; k < kCars; ++k) {
        const std::string n = std::to_string(k);
        const std::string joint = id + "-joint" + n, hitch = id + "-hitch" + n;
        s.Object(joint, id)
            .Active(false)
            .Pos({0, 0.5, 2.55})
            .Add("Joint", {{"connectedBody", "#" + CarId(k) + "/Rigidbody"}});
        s.Object(hitch, id).Add("testengatejet", {{"carrocinha", "#" + joint + "/Joint"},
                                                  {"carroengatar", "#" + CarId(k) + "/Rigidbody"}});
        const std::string panel = CarPart(k, "beach-trailer-panel");
        ui::Panel(s, panel, CarPart(k, "canvas"), ui::TopLeft(24, 112, 300, 56 + ui::kTouch),
                  "Carretinha do jet", false);
        ui::Button(s, CarPart(k, "beach-trailer-hitch"), panel,
                   ui::TopLeft(20, 48, 260, ui::kTouch), "Engatar",
                   {Call("#" + hitch + "/testengatejet", "engatar")});
        s.Get(id + "-zone")
            .Add("chamarcanvasdisable", {{"TAG", "Player"}, {"Canvas1", "#" + panel}});
        ui::Canvas(s, joint + "-canvas", joint, 6);
        ui::Button(s, CarPart(k, "beach-trailer-unhitch"), joint + "-canvas",
                   DrivingControlAt("beach-trailer-unhitch"), "Soltar",
                   {Call("#" + hitch + "/testengatejet", "deseengatar")}, 16);
    }
}

// A ball on the sand to kick about.
void BeachBall(City& city) {
    const Plan& p = city.plan;
    const double beachMid = (p.townMin() + p.shoreZ()) / 2;
    Obj ball = city.scene.Object("beach-ball");
    ball.Pos({p.StreetAt(p.blocks / 2) - 40, 0.5, beachMid + 12}).Scale({0.6, 0.6, 0.6});
    ball.Add("MeshRenderer", {{"shape", "sphere"}, {"sharedMaterial", mat::Paint(2)}})
        .Add("SphereCollider", {{"radius", 0.5}})
        .Add("Rigidbody", {{"mass", 0.4}});
}

}  // namespace

void BuildBeach(City& city) {
    BeachBall(city);
    JetCameras(city);
    JetPaint(city);
    StoreKeepingTheGate(city);
    BeachTrailer(city);
}

}  // namespace citygen
