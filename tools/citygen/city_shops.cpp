// Where money is spent: the dealership (25 vehicles driven as the three chooser cars in 25
// paints, a showroom camera, the prize), the car workshop's bay and counter cameras, the sound
// trailer's spot, the motorcycle workshop, the clothing store, the house with its pool, and the
// jet ski shop at the beach with the drivable jet ski.

#include <cmath>

#include "tools/citygen/city.hpp"
#include "tools/citygen/driving_screen.hpp"
#include "tools/citygen/ui_kit.hpp"

namespace citygen {
namespace {

const std::string kCanvas = "shops-canvas";

// The Euler angles that look from `from` at `to`.
V3 LookAt(V3 from, V3 to) {
    const double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
    const double yaw = std::atan2(dx, dz) * 180 / M_PI;
    const double pitch = -std::atan2(dy, std::hypot(dx, dz)) * 180 / M_PI;
    return {pitch, yaw, 0};
}

// A camera that a counter or a screen switches on over the driving view.
Obj FixedCamera(City& city, const std::string& id, const std::string& parent, V3 from, V3 to,
                bool active = false) {
    Obj cam = city.scene.Object(id, parent);
    cam.Active(active).Pos(from).Rot(LookAt(from, to));
    cam.Add("Camera", {{"depth", 3},
                       {"fieldOfView", 55},
                       {"farClipPlane", 600},
                       {"cullingMask", CameraMask()},
                       {"clearColor", Colour(0.55, 0.7, 0.9)}});
    return cam;
}

// A hollow building with an opening of `door` metres in the middle of its west wall.
void Hall(City& city, const std::string& id, V3 centre, double w, double d, double h, double door,
          const std::string& material) {
    Scene& s = city.scene;
    s.Object(id);
    const double t = 0.4;
    Box(city, id + "-n", id, centre + V3{0, h / 2, d / 2}, {w, h, t}, material);
    Box(city, id + "-s", id, centre + V3{0, h / 2, -d / 2}, {w, h, t}, material);
    Box(city, id + "-e", id, centre + V3{w / 2, h / 2, 0}, {t, h, d}, material);
    const double side = (d - door) / 2;
    if (side > 0.1) {
        Box(city, id + "-wn", id, centre + V3{-w / 2, h / 2, door / 2 + side / 2}, {t, h, side},
            material);
        Box(city, id + "-ws", id, centre + V3{-w / 2, h / 2, -door / 2 - side / 2}, {t, h, side},
            material);
    }
    Box(city, id + "-roof", id, centre + V3{0, h + 0.2, 0}, {w + 0.6, 0.4, d + 0.6}, mat::kRoof);
}

// An automatic door across an opening: the leaf slides to the side while anyone is near.
void AutoDoor(City& city, const std::string& id, const std::string& parent, V3 at, double width,
              const std::string& zoneParent) {
    Box(city, id, parent, at + V3{0, 1.3, 0}, {0.2, 2.6, width}, mat::kGlass);
    city.scene.Object(id + "-open", parent).Pos(at + V3{0, 1.3, width});
    Zone(city, id + "-zone", zoneParent, at, {6, 3, width + 2})
        .Add("portaautomatica",
             {{"porta1", "#" + id}, {"posAberto1", "#" + id + "-open"}, {"velocidade", 2.5}});
}

int Price(int vehicle) {
    if (vehicle == 0) return 0;
    if (vehicle == 1) return 9000;
    if (vehicle == 2) return 3500;
    const int raw = 2500 + 2200 * vehicle + 200 * vehicle * vehicle;
    return raw / 100 * 100;
}

const char* KindName(int kind) {
    static const char* const kNames[kCars] = {"Hatch", "Esportivo", "Picape", "SUV", "Sedã"};
    return kNames[kind];
}

void Dealership(City& city) {
    Scene& s = city.scene;
    const V3 d = BlockTop(city, BlockUse::Dealership);
    Hall(city, "showroom", d + V3{12, 0, 0}, 30, 40, 7, 5, mat::Facade(3));
    AutoDoor(city, "showroom-door", "showroom", d + V3{-3, 0, 0}, 5, "showroom");
    Post(city, "showroom-podium", "showroom", d + V3{14, 0, 0}, 7, 0.3, mat::kSign);
    Box(city, "showroom-sign", "showroom", d + V3{-3.4, 8.2, 0}, {0.3, 2, 14}, mat::Paint(1),
        false);
    // The screen shows while the player walks about the showroom; its camera looks at the podium.
    Zone(city, "showroom-zone", "showroom", d + V3{6, 0, 0}, {14, 3, 30})
        .Add("chamarcanvas", {{"Canvas1", "#dealer-screen"},
                              {"nometag", "PERSON"},
                              {"desativaracanvas", "#dealer-close/Button"}});
    const std::string screen = "dealer-screen";
    ui::Group(s, screen, kCanvas, ui::Fill(), false);
    FixedCamera(city, "dealer-cam", screen, d + V3{4, 3.2, -7}, d + V3{14, 0.8, 0}, true);
    const std::string panel = "dealer-panel";
    // Rows under the vehicle's name and price: paging and leaving, then buying or playing with an
    // owned one (they share a place); short enough to end above the walking pads.
    const double pitch = ui::kTouchPitch, paging = 136;
    ui::Panel(s, panel, screen, ui::TopLeft(24, 112, 440, paging + 2 * pitch - 8 + 16),
              "Concessionária");
    ui::Label(s, "dealer-price-label", panel, ui::TopLeft(20, 90, 100, 40), "Preço", 22, "left");
    ui::Label(s, "dealer-price", panel, ui::TopLeft(120, 90, 200, 40), "0", 26, "left");
    ui::Button(s, "dealer-prev", panel, ui::TopLeft(20, paging, 124, ui::kTouch), "< Anterior",
               {Call("#" + ids::kDealer + "/SelectionCar", "Anterior")});
    ui::Button(s, "dealer-next", panel, ui::TopLeft(158, paging, 124, ui::kTouch), "Próximo >",
               {Call("#" + ids::kDealer + "/SelectionCar", "Proximo")});
    ui::Button(s, "dealer-close", panel, ui::TopLeft(296, paging, 124, ui::kTouch), "Sair");
    // The prize: vehicle 7 for watching an ad (at the right, below the menu button).
    ui::Panel(s, "dealer-prize", screen, ui::TopRight(16, 370, 360, 56 + ui::kTouch),
              "Prêmio: o veículo 7");
    ui::Button(s, "dealer-prize-take", "dealer-prize", ui::TopLeft(20, 48, 320, ui::kTouch),
               "Ganhar assistindo um anúncio",
               {Call("#" + ids::kControlAd + "/ControlAd", "PremioCaller", 0.0),
                Call("#" + ids::kDealer + "/SelectionCar", "ganharVeiculo7")},
               16);

    Json veiculos = Json::array(), paineis = Json::array(), comprar = Json::array(),
         semDinheiro = Json::array(), deseja = Json::array(), valores = Json::array(),
         comecar = Json::array(), closeAll = Json::array();
    const Json close = Call("#showroom-zone/chamarcanvas", "todentrof");
    for (int i = 0; i < mat::kPaints; ++i) {
        const std::string n = std::to_string(i);
        const int kind = CarOfVehicle(i);
        const std::string model = "dealer-model" + n;
        // On show inside the showroom: seen through its door from the forecourt at most.
        Obj shown = CarModel(city, model, "showroom", d + V3{14, 0.3, 0}, 235, kind, mat::Paint(i));
        shown.Active(i == 0);
        shown.Fields("ModelRenderer")["drawDistance"] = 45;
        veiculos.push_back("#" + model);
        const std::string group = "dealer-car" + n;
        // In the group's own units: the panel's buy row less the group's 40 from the panel's top.
        const double buy = paging + pitch - 40;
        ui::Group(s, group, panel, ui::TopLeft(0, 40, 440, buy + ui::kTouch), i == 0);
        ui::Label(s, group + "-name", group, ui::TopLeft(20, 8, 400, 36),
                  "Veículo " + std::to_string(i + 1) + ": " + KindName(kind), 22, "left");
        // Buy and start share a place: a vehicle shows one or the other.
        ui::Button(s, "dealer-buy" + n, group, ui::TopLeft(20, buy, 400, ui::kTouch), "Comprar",
                   {ui::Show("dealer-confirm" + n)}, 20);
        // Playing with an owned vehicle: the chooser brings out its car, painted its colour.
        ui::Listeners start = {Call("#" + ids::kDealer + "/SelectionCar", "selecionarcarros"),
                               Call("#" + CarId(kind) + "/SetMaterialManager", "SetColor", i)};
        if (i >= 3)  // the chooser connects the first three buttons itself
            start.push_back(Call("#" + ids::kChooser + "/escolhercarro",
                                 "carro" + std::to_string(kind) + "on"));
        start.push_back(close);
        // Where the car waits: car 0 at home, the others on the forecourt; the HUD says so and
        // the minimap shows it.
        const std::string where = kind == 0 ? "em casa" : "em frente à concessionária";
        start.push_back(Call("#" + ids::kHud + "/TimedNotice", "Show",
                             std::string("Seu ") + KindName(kind) + " espera " + where));
        // Shown by the dealership for owned vehicles only; it never hides one itself.
        ui::Button(
            s, "dealer-start" + n, group, ui::TopLeft(20, buy, 400, ui::kTouch),
            std::string("Jogar com este (") + (kind == 0 ? "em casa" : "aqui na frente") + ")",
            start, 20, false);
        // The question and the notice open over the buy button, which they hide, their own
        // buttons where it was.
        const ui::Rect over = ui::TopLeft(20, buy - 48, 400, 56 + ui::kTouch);
        ui::Panel(s, "dealer-confirm" + n, group, over,
                  "Comprar por " + std::to_string(Price(i)) + "?", false);
        ui::Button(
            s, "dealer-confirm" + n + "-yes", "dealer-confirm" + n,
            ui::TopLeft(20, 48, 170, ui::kTouch), "Sim",
            {Call("#" + ids::kDealer + "/SelectionCar", "ComprarVeiculo" + std::to_string(i + 1)),
             ui::Hide("dealer-confirm" + n)});
        ui::Button(s, "dealer-confirm" + n + "-no", "dealer-confirm" + n,
                   ui::TopLeft(210, 48, 170, ui::kTouch), "Não", {ui::Hide("dealer-confirm" + n)});
        ui::Panel(s, "dealer-nomoney" + n, group, over, "Dinheiro insuficiente", false);
        ui::Button(s, "dealer-nomoney" + n + "-ok", "dealer-nomoney" + n,
                   ui::TopLeft(115, 48, 170, ui::kTouch), "OK", {ui::Hide("dealer-nomoney" + n)});
        paineis.push_back("#" + group);
        comprar.push_back("#dealer-buy" + n);
        comecar.push_back("#dealer-start" + n);
        semDinheiro.push_back("#dealer-nomoney" + n);
        deseja.push_back("#dealer-confirm" + n);
        valores.push_back(Price(i));
        closeAll.push_back("#dealer-nomoney" + n);
        closeAll.push_back("#dealer-confirm" + n);
    }
    // Opening the showroom's screen closes whatever notice was left open.
    s.Get(screen).Add("DESATIVARGAMEOBJECTSAOATIVAR", {{"OBJETOSDESATIVAR", closeAll}});
    s.Object(ids::kDealer)
        .Add("SelectionCar", {{"BotaoProximo", "#dealer-next"},
                              {"BotaoAnterior", "#dealer-prev"},
                              {"Veiculos", veiculos},
                              {"painelbotoes", paineis},
                              {"BotoesComprar", comprar},
                              {"DinheiroInsuficiente", semDinheiro},
                              {"DesejaComrpar", deseja},
                              {"ValorCarros", valores},
                              {"BotaoComeçar", comecar},
                              {"QuantidadeVeiculos", mat::kPaints - 1},
                              {"ValorVeiculos", "#dealer-price/Text"},
                              {"panelganharcarro", "#dealer-prize"},
                              {"ads", "#" + ids::kControlAd + "/ControlAd"}});
    // The chooser: the start buttons of vehicles 1 to 3 are its own buttons; the others' start
    // buttons bring out their car by name (carro3on, carro4on, and so on round).
    Json cars = Json::array();
    for (int k = 0; k < kCars; ++k)
        cars.push_back("#" + CarId(k));
    s.Object(ids::kChooser)
        .Add("escolhercarro",
             {{"Carros", Json::array({"#dealer-start0/Button", "#dealer-start1/Button",
                                      "#dealer-start2/Button"})},
              {"GameCarros", cars}});
    // The car driven last is the current one, and the next run brings it out at home.
    Json drivers = Json::array(), vehicles = Json::array();
    for (int k = 0; k < kCars; ++k) {
        drivers.push_back("#" + CarPart(k, "rig"));
        vehicles.push_back(k);
    }
    s.Get(ids::kChooser)
        .Add("CurrentVehicle", {{"drivers", drivers},
                                {"vehicles", vehicles},
                                {"chooser", "#" + ids::kChooser + "/escolhercarro"},
                                {"startPoint", "#place-car-home/Transform"}});
}

void Workshop(City& city) {
    Scene& s = city.scene;
    const V3 w = BlockTop(city, BlockUse::Workshop);
    // A drive-in bay open to the street, offices behind it.
    const V3 bay = w + V3{-10, 0, 0};
    Hall(city, "workshop", bay + V3{1, 0, 0}, 28, 17, 6.5, 17, mat::Facade(1));
    Building(city, "workshop-office", "workshop", w + V3{17, 0, 0}, 20, 34, 10);
    Box(city, "workshop-sign", "workshop", bay + V3{-13.2, 7.6, 0}, {0.3, 1.6, 12}, mat::Paint(7),
        false);
    Obj zone = Zone(city, "workshop-zone", "workshop", bay, {18, 3, 14});
    for (int k = 0; k < kCars; ++k)
        zone.Add("OffCanvas", {{"Canvas1", "#" + CarPart(k, "ws-prompt")}});
    zone.Add("bloquearsairdocarro");
    FixedCamera(city, "workshop-cam-sound", "workshop", bay + V3{8, 2.4, -5.5}, bay + V3{0, 1, 0});
    FixedCamera(city, "workshop-cam-paint", "workshop", bay + V3{-6, 3.2, 7.5},
                bay + V3{0, 0.8, 0});
    // The sound trailer waits on the forecourt.
    const V3 spot = w + V3{-22, 0, 20};
    Obj parked = s.Object("sound-trailer-parked");
    parked.Pos(spot).Rot({0, 90, 0});
    Box(city, "sound-trailer-parked-bed", "sound-trailer-parked", {0, 0.62, 0}, {1.6, 0.3, 2.4},
        mat::kIron, false);
    Box(city, "sound-trailer-parked-wall", "sound-trailer-parked", {0, 1.6, 0}, {1.7, 1.6, 0.8},
        mat::kSpeaker, false);
    Obj trailerZone = Zone(city, "sound-trailer-zone", "workshop", spot, {8, 3, 8});
    for (int k = 0; k < kCars; ++k)
        trailerZone.Add("chamarcanvasdisable",
                        {{"TAG", "Player"}, {"Canvas1", "#" + CarPart(k, "paredao")}});
    FixedCamera(city, "sound-trailer-cam", "workshop", spot + V3{-6, 3, -5}, spot + V3{0, 1.2, 0});
}

void MotoShopAndClothes(City& city) {
    Scene& s = city.scene;
    const V3 c = BlockTop(city, BlockUse::Shops);
    // The motorcycle workshop: a bay on the west side.
    const V3 bay = c + V3{-18, 0, -12};
    Hall(city, "motoshop", bay + V3{2, 0, 0}, 14, 12, 5, 12, mat::Facade(5));
    Zone(city, "motoshop-zone", "motoshop", bay, {8, 3, 8})
        .Add("chamarcanvasdisable", {{"TAG", "Player"}, {"Canvas1", "#motoshop-prompt"}});
    FixedCamera(city, "motoshop-cam", "motoshop", bay + V3{3, 1.8, -3.5}, bay + V3{0, 0.8, 0});
    // The clothing store: walk in, pick a shirt and shorts, pay on the way out.
    const V3 shop = c + V3{8, 0, 10};
    Hall(city, "clothes", shop, 20, 16, 5, 4, mat::Facade(6));
    AutoDoor(city, "clothes-door", "clothes", shop + V3{-10, 0, 0}, 4, "clothes");
    Zone(city, "clothes-zone", "clothes", shop + V3{2, 0, 0}, {14, 3, 12})
        .Add("chamarcanvas", {{"Canvas1", "#clothes-screen"},
                              {"nometag", "PERSON"},
                              {"desativaracanvas", "#clothes-pay/Button"}});
    s.Object("clothes-store")
        .Add("lojaroupa",
             {{"materialshort", mat::kShorts},
              {"texturasshort", Json::array({"Shorts0", "Shorts1", "Shorts2"})},
              {"quantidadetexturashort", 3},
              {"materialcamisa", mat::kShirt},
              {"texturascamisa", Json::array({"Shirt0", "Shirt1", "Shirt2", "Shirt3"})},
              {"quantidadedetexturacamisa", 4}});
    const std::string panel = "clothes-screen";
    const double pitch = ui::kTouchPitch;
    ui::Panel(s, panel, kCanvas, ui::TopLeft(24, 112, 420, 48 + 3 * pitch - 8 + 16),
              "Loja de roupas", false);
    const char* rows[2][3] = {{"shirt", "Camisa", "camisa"}, {"shorts", "Bermuda", "short"}};
    for (int r = 0; r < 2; ++r) {
        const double y = 48 + pitch * r;
        const std::string id = std::string("clothes-") + rows[r][0];
        ui::Label(s, id, panel, ui::TopLeft(20, y, 150, ui::kTouch), rows[r][1], 20, "left");
        ui::Button(s, id + "-prev", panel, ui::TopLeft(190, y, 100, ui::kTouch), "<",
                   {Call("#clothes-store/lojaroupa", std::string("anterior") + rows[r][2])});
        ui::Button(s, id + "-next", panel, ui::TopLeft(300, y, 100, ui::kTouch), ">",
                   {Call("#clothes-store/lojaroupa", std::string("proximo") + rows[r][2])});
    }
    ui::Button(s, "clothes-pay", panel, ui::TopLeft(20, 48 + 2 * pitch, 380, ui::kTouch),
               "Pagar e sair (500)", {Call("#clothes-store/lojaroupa", "sair")});
}

void House(City& city) {
    Scene& s = city.scene;
    const V3 h = BlockTop(city, BlockUse::House);
    const V3 house = h + V3{0, 0, 10};
    // The house opens to the west; its door works once the house is the player's.
    Hall(city, "house", house, 16, 12, 5.5, 3, mat::Facade(2));
    Box(city, "house-door", "house", house + V3{-8, 1.3, 0}, {0.2, 2.6, 3}, mat::kWood);
    s.Object("house-door-open", "house").Pos(house + V3{-8, 1.3, 3});
    Box(city, "house-bed", "house", house + V3{4, 0.3, 3}, {2, 0.6, 2.4}, mat::Paint(4));
    Box(city, "house-sofa", "house", house + V3{2, 0.4, -4}, {3, 0.8, 1}, mat::Paint(9));
    s.Object("house-entry", "house").Active(false);
    Zone(city, "house-door-zone", "house-entry", house + V3{-8, 0, 0}, {6, 3, 5})
        .Add("portaautomatica",
             {{"porta1", "#house-door"}, {"posAberto1", "#house-door-open"}, {"velocidade", 2.5}});
    s.Object("house-buy-point", "house");
    Box(city, "house-for-sale", "house-buy-point", house + V3{-11, 1.2, 5}, {0.2, 1.2, 2},
        mat::kSign, false);
    Zone(city, "house-buy-zone", "house-buy-point", house + V3{-11, 0, 0}, {5, 3, 12})
        .Add("chamarcanvasdisable", {{"TAG", "PERSON"}, {"Canvas1", "#house-buy-panel"}});
    ui::Panel(s, "house-buy-panel", kCanvas, ui::Top(0, 170, 440, 56 + ui::kTouch),
              "Casa à venda: 50000", false);
    ui::Button(s, "house-buy", "house-buy-panel", ui::TopLeft(100, 48, 240, ui::kTouch), "Comprar",
               {Call("#house-sale/Sistemacomprarcasa", "compracasa0")});
    ui::Panel(s, "house-nomoney", kCanvas, ui::Top(0, 324, 440, 56 + ui::kTouch),
              "Dinheiro insuficiente", false);
    ui::Button(s, "house-nomoney-ok", "house-nomoney", ui::TopLeft(130, 48, 180, ui::kTouch), "OK",
               {ui::Hide("house-nomoney")});
    s.Object("house-sale")
        .Add("Sistemacomprarcasa", {{"cubocomprarcasa", Json::array({"#house-buy-point"})},
                                    {"valores", Json::array({50000})},
                                    {"cubosentrarcasa", Json::array({"#house-entry"})},
                                    {"casas", Json::array({0})},
                                    {"Canvasdinheiroinsufuciente", "#house-nomoney"}});
    // The pool, where the jet ski can be left.
    const V3 pool = h + V3{2, 0, -14};
    Box(city, "pool-edge", "house", pool + V3{0, 0.1, 0}, {13, 0.2, 8}, mat::kSign, false);
    Box(city, "pool-water", "house", pool + V3{0, 0.22, 0}, {12, 0.04, 7}, mat::kWater, false, 0,
        false);
    Box(city, "pool-jetski", "house", pool + V3{0, 0.5, 0}, {0.9, 0.5, 2.4}, mat::Paint(3), false,
        90)
        .Active(false);
    const V3 side = pool + V3{-11, 0, 0};
    Zone(city, "pool-unhitch", "house", side, {7, 3, 9})
        .Active(false)
        .Add("chamarcanvasdisable", {{"TAG", "Player"}, {"Canvas1", "#jet-pool-leave"}});
    Zone(city, "pool-takeback", "house", side, {7, 3, 9})
        .Active(false)
        .Add("chamarcanvasdisable", {{"TAG", "Player"}, {"Canvas1", "#jet-pool-take"}});
}

void JetSki(City& city) {
    Scene& s = city.scene;
    const Place& shop = city.beachShop;
    s.Object("beach-shop");
    Building(city, "jet-hut", "beach-shop", shop.at + V3{8, 0, 0}, 8, 6, 3.5);
    // The jet ski for sale, on its trailer by the hut.
    Obj parked = s.Object("jet-shop-trailer", "beach-shop");
    parked.Pos(shop.at + V3{0, 0, 3}).Rot({0, 90, 0});
    Box(city, "jet-shop-trailer-bed", "jet-shop-trailer", {0, 0.62, 0}, {1.6, 0.3, 2.4}, mat::kIron,
        false);
    Box(city, "jet-shop-trailer-jet", "jet-shop-trailer", {0, 1.05, 0}, {0.9, 0.5, 2.4},
        mat::Paint(3), false);
    // The four points and their screens, each on a canvas the jet ski switches.
    struct Point {
        const char* zone;
        const char* canvas;
        const char* button;
        const char* label;
        bool zoneOn, canvasOn;
        V3 at;
    };
    const V3 here = shop.at + V3{-6, 0, 0};
    const Point points[] = {
        {"jet-buy-point", "jet-canvas-buy", "jet-buy", "Comprar jet ski: 15000", true, true, here},
        {"jet-hitch-point", "jet-canvas-hitch", "jet-hitch", "Engatar o jet ski", false, true,
         here},
        {"jet-unhitch-point", "jet-canvas-store", "jet-store", "Guardar o jet ski", false, false,
         here},
        {"jet-launch-point", "jet-canvas-launch", "jet-launch", "Pôr o jet ski na água", false,
         false, city.beachLaunch.at},
    };
    for (const Point& p : points) {
        ui::Canvas(s, p.canvas, "", 7).Fields("Canvas")["enabled"] = p.canvasOn;
        const std::string panel = std::string(p.button) + "-panel";
        ui::Panel(s, panel, p.canvas, ui::Top(0, 170, 440, 56 + ui::kTouch), "Jet ski", false);
        ui::Button(s, p.button, panel, ui::TopLeft(40, 48, 360, ui::kTouch), p.label, {}, 18);
        Zone(city, p.zone, "beach-shop", p.at, {8, 3, 9})
            .Active(p.zoneOn)
            .Add("chamarcanvasdisable", {{"TAG", "Player"}, {"Canvas1", "#" + panel}});
    }
    const double second = 48 + ui::kTouchPitch;
    ui::Button(s, "jet-custom", "jet-hitch-panel", ui::TopLeft(40, second, 170, ui::kTouch),
               "Ver o jet ski", {Call("#jet-shop/jetsky", "entrarcustomizacao")}, 16);
    ui::Button(s, "jet-custom-back", "jet-hitch-panel", ui::TopLeft(230, second, 170, ui::kTouch),
               "Voltar", {Call("#jet-shop/jetsky", "saircustomizacao")}, 16);
    s.Get("jet-hitch-panel").Fields("UiRect")["size"] = Vec2(440, second + ui::kTouch + 16);
    ui::Panel(s, "jet-nomoney", "jet-canvas-buy", ui::Top(0, 324, 440, 56 + ui::kTouch),
              "Dinheiro insuficiente", false);
    ui::Button(s, "jet-nomoney-ok", "jet-nomoney", ui::TopLeft(130, 48, 180, ui::kTouch), "OK",
               {ui::Hide("jet-nomoney")});
    // The pool's two screens.
    ui::Panel(s, "jet-pool-leave", kCanvas, ui::Top(0, 170, 440, 56 + ui::kTouch), "Piscina",
              false);
    ui::Button(s, "jet-pool-leave-go", "jet-pool-leave", ui::TopLeft(40, 48, 360, ui::kTouch),
               "Deixar o jet ski na piscina", {Call("#jet-shop/jetsky", "desengatarpiscina")});
    ui::Panel(s, "jet-pool-take", kCanvas, ui::Top(0, 170, 440, 56 + ui::kTouch), "Piscina", false);
    ui::Button(s, "jet-pool-take-go", "jet-pool-take", ui::TopLeft(40, 48, 360, ui::kTouch),
               "Levar o jet ski", {Call("#jet-shop/jetsky", "engatarpiscina")});
    FixedCamera(city, "jet-custom-cam", "beach-shop", shop.at + V3{-4, 2.5, -2},
                shop.at + V3{0, 0.8, 3});

    // The jet ski on the water: its own camera and screen come on with it.
    const Place& water = city.jetInWater;
    Obj jet = s.Object("jetski");
    jet.Active(false).Layer(layer::kPlayerVehicle).Pos(water.at).Rot({0, water.yaw, 0});
    jet.Add("Rigidbody", {{"mass", 380}, {"centerOfMass", Vec(0, 0.35, 0)}});
    jet.Add("BoxCollider", {{"size", Vec(1.0, 0.6, 2.8)}, {"center", Vec(0, 0.3, 0)}});
    Box(city, "jetski-hull", "jetski", {0, 0.3, 0}, {1.0, 0.55, 2.8}, mat::Paint(3), false);
    Box(city, "jetski-seat", "jetski", {0, 0.68, -0.3}, {0.45, 0.2, 1.0}, mat::kTyre, false);
    Box(city, "jetski-rider", "jetski", {0, 1.15, -0.2}, {0.45, 0.6, 0.3}, mat::kShirt, false);
    s.Object("jetski-engine", "jetski")
        .Add("AudioSource", {{"clip", "Hum"}, {"loop", true}, {"volume", 0.4}});
    jet.Add("JetSkiController", {{"engineSound", "#jetski-engine/AudioSource"},
                                 {"keyboardInput", true},
                                 {"driverObject", "#jetski"}});
    Obj cam = s.Object("jetski-cam", "jetski");
    cam.Pos({0, 2.4, -6}).Rot({12, 0, 0});
    cam.Add("Camera", {{"depth", 1},
                       {"fieldOfView", 62},
                       {"farClipPlane", 900},
                       {"cullingMask", CameraMask()},
                       {"clearColor", Colour(0.55, 0.7, 0.9)}});
    // Driven as the cars are: pedals under the thumbs (the brake is the reverse jet).
    ui::Canvas(s, "jetski-canvas", "jetski", 6);
    for (const char* pedal : {"throttle", "brake", "left", "right"})
        ui::Pedal(s, std::string("jet-") + pedal, "jetski-canvas", DrivingControlAt(pedal),
                  DrivingLabel(pedal));
    jet.Add("PedalLink", {{"throttlePedal", "#jet-throttle/controlemobile"},
                          {"brakePedal", "#jet-brake/controlemobile"},
                          {"steerLeftPedal", "#jet-left/controlemobile"},
                          {"steerRightPedal", "#jet-right/controlemobile"},
                          {"jetSki", "#jetski/JetSkiController"}});
    ui::Button(s, "jet-leave", "jetski-canvas", DrivingControlAt("exit"), "Sair do jet ski", {},
               16);
    // The speed above the hint (the jet ski burns no fuel); and the player marker rides along,
    // so the minimap, the GPS and the traffic follow the jet ski out to sea.
    ui::Panel(s, "jetski-readout", "jetski-canvas", ui::Bottom(0, 80, 200, 52), "");
    ui::Label(s, "jetski-speed", "jetski-readout", ui::TopLeft(0, 0, 200, 52), "0 km/h", 28);
    s.Get("jetski")
        .Add("SpeedReadout",
             {{"jetSki", "#jetski/JetSkiController"}, {"speedText", "#jetski-speed/Text"}})
        .Add("CarryMarker");
    ui::Panel(s, "jetski-hint", "jetski-canvas", ui::Bottom(0, 24, 520, 44), "");
    ui::Label(s, "jetski-hint-text", "jetski-hint", ui::TopLeft(0, 0, 520, 44),
              "Pedais ou W/S: acelerar e ré   < > ou A/D: virar", 18);

    Json jets = Json::array(), trailers = Json::array(), canvases = Json::array(),
         cameras = Json::array();
    for (int i = 0; i < mat::kPaints; ++i) {
        const int k = CarOfVehicle(i);
        jets.push_back("#" + CarPart(k, "jet"));
        trailers.push_back("#" + CarPart(k, "jet-trailer"));
        canvases.push_back("#" + CarPart(k, "canvas"));
        cameras.push_back("#" + CarPart(k, "rig"));
    }
    s.Object("jet-shop")
        .Add("jetsky", {{"jets", jets},
                        {"carrocinhas", trailers},
                        {"comprarjet", "#jet-buy/Button"},
                        {"desengatarjet", "#jet-store/Button"},
                        {"descerpraia", "#jet-launch/Button"},
                        {"sairdojet", "#jet-leave/Button"},
                        {"engatarjet", "#jet-hitch/Button"},
                        {"cubocomprarjet", "#jet-buy-point"},
                        {"cubodescerpraia", "#jet-launch-point"},
                        {"cubodoengate", "#jet-hitch-point"},
                        {"cubodesengate", "#jet-unhitch-point"},
                        {"carrocinhaloja", "#jet-shop-trailer"},
                        {"DinheiroInsuficiente", "#jet-nomoney"},
                        {"desengatarjetloja", "#jet-unhitch-point"},
                        {"jetpraia", "#jetski"},
                        {"canvascomprarcarro", "#jet-canvas-buy/Canvas"},
                        {"canvasengatar", "#jet-canvas-hitch/Canvas"},
                        {"canvasguardarjet", "#jet-canvas-store/Canvas"},
                        {"canvasdescerpraia", "#jet-canvas-launch/Canvas"},
                        {"precojet", 15000},
                        {"vdrcanvas", canvases},
                        {"cameras", cameras},
                        {"cubodesengatarpiscina", "#pool-unhitch"},
                        {"jetskypiscina", "#pool-jetski"},
                        {"cubosubirjetpiscina", "#pool-takeback"},
                        {"camerajetskycustomizar", "#jet-custom-cam"},
                        {"portaoempregos", "#jobs-gate-closed"}});
}

}  // namespace

void BuildShops(City& city) {
    ui::Canvas(city.scene, kCanvas, "", 7);
    Dealership(city);
    Workshop(city);
    MotoShopAndClothes(city);
    House(city);
    JetSki(city);
}

}  // namespace citygen
