// The game state, the ads, the interface that is always on (money, free money, fines, menu), and
// the player on foot: the walking character with its camera and its screen, and the player
// marker that follows whatever the player is.

#include "tools/citygen/city.hpp"
#include "tools/citygen/options_screen.hpp"
#include "tools/citygen/ui_kit.hpp"

namespace citygen {
namespace {

// Every layer but the map icons'.
Json MainCameraMask() {
    Json layers = Json::array();
    for (int l = 0; l < 32; ++l)
        if (l != layer::kMapIcon) layers.push_back(l);
    return layers;
}

void StateAndAds(City& city) {
    Scene& s = city.scene;
    s.Object("data").Tag("DATA").Add("DataGame").Add("data");
    s.Object("ads")
        .Add("AdManager", {{"useBanner", true}, {"disableAds", false}})
        .Add("GDPRScript");
    s.Object(ids::kControlAd).Add("ControlAd");
    s.Object("online").Add("CheckConnection", {{"Botoes", "#hud-online"}});
}

void Hud(City& city) {
    Scene& s = city.scene;
    ui::Canvas(s, ids::kHud, "", 10)
        .Add("Dinheiro", {{"MoneyUI", "#" + ids::kMoney + "/Text"}})
        .Add("Menu");
    ui::Panel(s, "hud-money-plate", ids::kHud, ui::TopLeft(16, 12, 196, 52), "");
    ui::Label(s, ids::kMoney, "hud-money-plate", ui::TopLeft(14, 6, 176, 40), "", 30, "left");
    // Controls that need the internet: shown by the connectivity gate.
    ui::Group(s, "hud-online", ids::kHud);
    // Beside the money, so the screens that open at the left start just below them; the money
    // and the two advert buttons end left of the banner advert at the top's centre.
    ui::Button(s, "hud-reward", "hud-online", ui::TopLeft(220, 12, 112, ui::kTouch),
               "+500\n(anúncio)", {Call("#hud-reward/rewardbotao", "chamaranuncio")}, 17)
        .Add("rewardbotao", {{"anuncio", "#" + ids::kControlAd + "/ControlAd"}});
    Obj fine = ui::Label(s, ids::kFineNotice, ids::kHud, ui::Top(0, 70, 520, 44), "", 30);
    fine.Fields("Text")["enabled"] = false;
    fine.Fields("Text")["color"] = Colour(0.85, 0.05, 0.05);
    // The pause menu; leaving to the main menu is one of its choices, asked first.
    ui::Button(s, "hud-menu", ids::kHud, ui::TopRight(16, 268, 110, ui::kTouch), "Menu",
               {OpenOptions()});
    BuildOptionsScreen(s, {"#" + ids::kHud + "/Menu", "#" + ids::kHud + "/Dinheiro"});
    BuildMusic(s);
    // Passing notices (where a picked car waits, ...), a few seconds each.
    ui::Panel(s, "hud-notice", ids::kHud, ui::Top(0, 120, 640, 48), "", false);
    ui::Label(s, "hud-notice-text", "hud-notice", ui::TopLeft(0, 0, 640, 48), "", 22);
    s.Get(ids::kHud).Add(
        "TimedNotice",
        {{"text", "#hud-notice-text/Text"}, {"panel", "#hud-notice"}, {"seconds", 5}});
    // The tow job's loading notice (shown for 4 seconds after loading).
    ui::Panel(s, "hud-towing", ids::kHud, ui::Top(0, 120, 520, 48), "", false);
    ui::Label(s, "hud-towing-text", "hud-towing", ui::TopLeft(0, 0, 520, 48),
              "Carro no guincho: leve-o ao pátio", 22);
}

void Character(City& city) {
    Scene& s = city.scene;
    const Place& start = city.start;
    s.Object(ids::kOnFoot);
    Obj c = s.Object(ids::kCharacter, ids::kOnFoot);
    c.Tag("PERSON").Layer(layer::kPerson).Pos(start.at + V3{0, 0.05, 0}).Rot({0, start.yaw, 0});
    c.Add("CapsuleCollider");  // the body; the controller sizes it to itself
    c.Add("CharacterController",
          {{"viewFrom", "#on-foot-camera/Transform"},
           {"collisionMask", Json::array({layer::kWorld, layer::kTraffic, layer::kPlayerVehicle})},
           {"keyboardInput", true}});
    // The walker of the art kit, its clothes in the clothing store's materials, posed from the
    // character's speed (idle, walk, run).
    PlaceModel(city, ids::kCharacter + "-model", ids::kCharacter, "walker", {0, 0, 0}, 0,
               {{"Shirt", mat::kShirt}, {"Trousers", mat::kShorts}, {"Skin", mat::kSkin}})
        .Layer(layer::kPerson);
    c.Add("WalkAnimation", {{"model", "#" + ids::kCharacter + "-model/ModelRenderer"},
                            {"character", "#" + ids::kCharacter + "/CharacterController"}});
    // The player marker: traffic spawns around it, the GPS starts from it, the minimap follows
    // it. The object under it is what traffic measures its removal distance to ("Player").
    Obj marker = s.Object(ids::kMarker, ids::kCharacter);
    marker.Tag("cuboplayer").Pos({0, 0.1, 0});
    marker.Add("AtivarGPS", {{"player", "#" + ids::kMarker}, {"gps", "#" + ids::kGps + "/GPS"}});
    s.Object(ids::kTrafficRef, ids::kMarker).Tag("Player");

    Obj cam = s.Object("on-foot-camera", ids::kOnFoot);
    cam.Pos(start.at + V3{-4, 2.3, 0}).Rot({15, start.yaw, 0});
    cam.Add("Camera", {{"depth", 0},
                       {"fieldOfView", 60},
                       {"farClipPlane", 900},
                       {"cullingMask", MainCameraMask()},
                       {"clearColor", Colour(0.55, 0.7, 0.9)}});
    cam.Add("CharacterCamera", {{"target", "#" + ids::kCharacter + "/CharacterController"},
                                {"followDistance", 5.0},
                                {"followHeight", 2.6},
                                {"obstacleMask", Json::array({layer::kWorld})}});
    Obj onFoot = ui::Canvas(s, ids::kOnFootCanvas, ids::kOnFoot, 5);
    // Walking on a phone: a cross of pads under the left thumb, running and jumping under the
    // right.
    const double pad = ui::kTouch + 2;
    ui::Pedal(s, "walk-forward", ids::kOnFootCanvas, ui::BottomLeft(110, 176, pad, pad), "^");
    ui::Pedal(s, "walk-back", ids::kOnFootCanvas, ui::BottomLeft(110, 16, pad, pad), "v");
    ui::Pedal(s, "walk-left", ids::kOnFootCanvas, ui::BottomLeft(14, 96, pad, pad), "<");
    ui::Pedal(s, "walk-right", ids::kOnFootCanvas, ui::BottomLeft(206, 96, pad, pad), ">");
    ui::Pedal(s, "walk-run", ids::kOnFootCanvas, ui::BottomRight(24, 24, 130, 100), "CORRER");
    ui::Pedal(s, "walk-jump", ids::kOnFootCanvas, ui::BottomRight(170, 24, 130, 100), "PULAR");
    onFoot.Add("WalkPad", {{"forwardPad", "#walk-forward/controlemobile"},
                           {"backPad", "#walk-back/controlemobile"},
                           {"leftPad", "#walk-left/controlemobile"},
                           {"rightPad", "#walk-right/controlemobile"},
                           {"runPad", "#walk-run/controlemobile"},
                           {"jumpPad", "#walk-jump/controlemobile"},
                           {"character", "#" + ids::kCharacter + "/CharacterController"}});
    // Between the thumbs' pads, clear of the jump pad inside the safe area.
    ui::Panel(s, "on-foot-help", ids::kOnFootCanvas, ui::Bottom(0, 16, 560, 40), "");
    ui::Label(s, "on-foot-help-text", "on-foot-help", ui::TopLeft(0, 0, 560, 40),
              "W A S D: andar   Shift: correr   Espaço: pular", 18);
}

}  // namespace

Json CameraMask() {
    return MainCameraMask();
}

void BuildPlayer(City& city) {
    StateAndAds(city);
    Hud(city);
    Character(city);
}

}  // namespace citygen
