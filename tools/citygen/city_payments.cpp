// Fixed payments on the map, each through the money display's payment operations: toll plazas on
// the two avenues through the middle of town (a booth per direction that charges the player's
// vehicle as it passes), the beach kiosk and the fuel station's shop (small fixed costs, on foot),
// the workshop's service and sound tuning, the taxi stand at home (fixed fares, paid at the
// passenger's stop), a broken-down bus whose driver pays for help, and a quick advert. Each shows
// on screen what it charges or pays; the plazas and the taxi stops are on the minimap.

#include "tools/citygen/city.hpp"
#include "tools/citygen/ui_kit.hpp"

namespace citygen {
namespace {

const std::string kCanvas = "payments-canvas";
const std::string kMoney = "#" + ids::kHud + "/Dinheiro";

Json Pay(const std::string& op) {
    return Call(kMoney, op);
}

void Materials(Scene& s) {
    auto plain = [&](const std::string& name, Json colour) {
        s.Material(name, {{"shader", "Standard"},
                          {"color", std::move(colour)},
                          {"floats", {{"_Metallic", 0.1}, {"_Glossiness", 0.4}}}});
    };
    plain("TollRed", Colour(0.8, 0.08, 0.06));
    plain("TollWhite", Colour(0.92, 0.92, 0.9));
    plain("BusYellow", Colour(0.95, 0.7, 0.1));
    s.Material(mat::Icon("toll"), {{"shader", "Unlit/Color"}, {"color", Colour(0.9, 0.1, 0.1)}});
    s.Material(mat::Icon("taxi"), {{"shader", "Unlit/Color"}, {"color", Colour(1.0, 0.8, 0.0)}});
}

// A disc on the minimap, turned to its camera with the places' icons.
void MapIcon(City& city, const std::string& id, V3 at, const std::string& what) {
    Scene& s = city.scene;
    s.Object(id, "map-icons").Layer(layer::kMapIcon).Pos({at.x, 60, at.z});
    Obj disc = s.Object(id + "-disc", id);
    disc.Layer(layer::kMapIcon).Rot({90, 0, 0}).Scale({7, 0.1, 7});
    disc.Add("MeshRenderer",
             {{"shape", "cylinder"}, {"sharedMaterial", mat::Icon(what)}, {"castShadows", false}});
    s.Get("map-icons").Fields("BillBoardIcones")["icones"].push_back("#" + id + "/Transform");
}

// A plaza across a street, `along` metres from crossing (i, j) in heading d; the other
// direction's booth stands beside it. Traffic drives through: nothing here is solid.
void TollPlaza(City& city, const std::string& id, int i, int j, int d, double along) {
    Scene& s = city.scene;
    const Plan& p = city.plan;
    const V3 here = p.OnLane(i, j, d, along);
    int ni = i, nj = j;
    StepFrom(d, ni, nj);
    const V3 there = p.OnLane(ni, nj, Opposite(d), p.pitch() - along);
    const V3 centre = (here + there) * 0.5;
    const double yaw = 90.0 * d;
    s.Object(id, "tolls").Pos(centre).Rot({0, yaw, 0});
    Box(city, id + "-canopy", id, {0, 5.6, 0}, {p.road + 2, 0.4, 4}, "TollRed", false);
    Box(city, id + "-stripe", id, {0, 5.3, 0}, {p.road + 2, 0.2, 4.05}, "TollWhite", false);
    for (double x : {-(p.half() + 0.7), p.half() + 0.7})
        Post(city, id + (x < 0 ? "-post-l" : "-post-r"), id, {x, 0, 0}, 0.35, 5.5, "TollWhite",
             false);
    Box(city, id + "-island", id, {0, 0.15, 0}, {0.6, 0.3, 7}, "TollWhite", false);
    Box(city, id + "-booth", id, {0, 1.4, 0.8}, {0.55, 2.2, 1.8}, mat::kGlass, false);
    // Raised arms, one a lane.
    for (double x : {-p.lane(), p.lane()})
        Box(city, id + (x < 0 ? "-arm-l" : "-arm-r"), id, {x * 0.55, 2.3, x < 0 ? 1.6 : -1.6},
            {0.12, 2.6, 0.12}, "TollRed", false, 0, false);
    // A booth per direction: the player's vehicle coming through pays.
    const V3 lanes[2] = {here, there};
    const int headings[2] = {d, Opposite(d)};
    for (int n = 0; n < 2; ++n) {
        const std::string booth = id + "-pay" + std::to_string(n);
        Zone(city, booth, "tolls", lanes[n], {p.half() - 0.4, 3, 3}, 90.0 * headings[n])
            .Add("TriggerActions", {{"tag", "Player"},
                                    {"onEnter", Json::array({Pay("PEDAGIO130")})},
                                    {"notice", "#hud-toll"},
                                    {"noticeSeconds", 4}});
    }
    MapIcon(city, "icon-" + id, centre, "toll");
}

void Tolls(City& city) {
    const Plan& p = city.plan;
    city.scene.Object("tolls");
    const int avenue = p.blocks / 2;
    // Near the north and east ends of the two avenues, between the lanes' mid-block stops.
    TollPlaza(city, "toll-north", avenue, p.blocks - 1, 0, 17.5);
    TollPlaza(city, "toll-east", p.blocks - 1, avenue, 1, 17.5);
    ui::Panel(city.scene, "hud-toll", ids::kHud, ui::Top(0, 70, 520, 44), "", false);
    ui::Label(city.scene, "hud-toll-text", "hud-toll", ui::TopLeft(0, 0, 520, 44),
              "Pedágio da avenida: -130", 24);
}

// A panel that shows while the walking player is at a counter; its close button and leaving
// close it.
Obj Counter(City& city, const std::string& id, V3 at, V3 size, const std::string& title,
            double panelHeight) {
    Zone(city, id + "-zone", "payments", at, size)
        .Add("chamarcanvasdisable", {{"TAG", "PERSON"}, {"Canvas1", "#" + id + "-panel"}});
    Obj panel = ui::Panel(city.scene, id + "-panel", kCanvas, ui::Top(0, 170, 440, panelHeight),
                          title, false);
    ui::Button(city.scene, id + "-close", id + "-panel",
               ui::TopLeft(20, panelHeight - 16 - ui::kTouch, 400, ui::kTouch), "Fechar",
               {Call("#" + id + "-zone/chamarcanvasdisable", "canvasof")});
    return panel;
}

void Kiosk(City& city) {
    Scene& s = city.scene;
    const Plan& p = city.plan;
    const double beachMid = (p.townMin() + p.shoreZ()) / 2;
    const V3 at{p.StreetAt(p.blocks / 2) - 44, 0, beachMid + 6};
    Box(city, "kiosk", "payments", at + V3{0, 1.3, 0}, {3, 2.6, 2.4}, mat::Paint(6));
    Box(city, "kiosk-roof", "payments", at + V3{0, 2.8, 0}, {4, 0.3, 3.4}, mat::kWood, false);
    Box(city, "kiosk-counter", "payments", at + V3{0, 0.55, 1.6}, {3, 1.1, 0.6}, mat::kWood);
    const std::string id = "kiosk";
    Counter(city, id, at + V3{0, 0, 4}, {6, 3, 5}, "Quiosque da praia",
            76 + 4 * ui::kTouchPitch + 8);
    ui::Label(s, id + "-note", id + "-panel", ui::TopLeft(20, 44, 400, 30),
              "Preço fixo, pago na hora", 16);
    const char* items[3][3] = {{"kiosk-water", "Água: 2", "AGUA1"},
                               {"kiosk-cover", "Capa de celular: 50", "CAPA50"},
                               {"kiosk-phone", "Celular novo: 400", "CELULAR"}};
    for (int n = 0; n < 3; ++n)
        ui::Button(s, items[n][0], id + "-panel",
                   ui::TopLeft(20, 76 + ui::kTouchPitch * n, 400, ui::kTouch), items[n][1],
                   {Pay(items[n][2])}, 18);
}

void FuelShop(City& city) {
    Scene& s = city.scene;
    const V3 f = BlockTop(city, BlockUse::Fuel);
    // In front of the station's shop (its east face), beside the pumps' forecourt.
    const V3 door = f + V3{-0.5, 0, 13};
    const std::string id = "fuel-shop-counter";
    Counter(city, id, door, {4, 3, 5}, "Loja do posto", 48 + ui::kTouch + 48 + ui::kTouch + 16);
    ui::Button(s, "fuel-shop-can", id + "-panel", ui::TopLeft(20, 48, 400, ui::kTouch),
               "Galão de gasolina: 125", {Pay("GASOLINA"), ui::Show("fuel-can")}, 18);
    ui::Label(s, id + "-note", id + "-panel", ui::TopLeft(20, 48 + ui::kTouch + 4, 400, 40),
              "O galão fica na porta da loja", 16);
    Box(city, "fuel-can", "payments", door + V3{1.2, 0.3, -2}, {0.35, 0.5, 0.2}, mat::kRedLamp,
        false)
        .Active(false);
}

// The workshop's own services, on each car's workshop panel.
void WorkshopServices(City& city) {
    Scene& s = city.scene;
    for (int k = 0; k < kCars; ++k) {
        // The workshop panel's right-hand column, above its leave button (city_car_shops.cpp).
        const std::string panel = CarPart(k, "oficina");
        ui::Button(s, CarPart(k, "ws-service"), panel, ui::TopLeft(292, 48, 260, ui::kTouch),
                   "Revisão: 1500", {Pay("oficina")}, 17);
        ui::Button(s, CarPart(k, "ws-tuning"), panel,
                   ui::TopLeft(292, 48 + ui::kTouchPitch, 260, ui::kTouch), "Regular o som: 1200",
                   {Pay("lojadesom")}, 17);
    }
}

// Where a fare ends: a stop at the kerb that pays once when the player drives up.
struct Stop {
    const char* id;
    const char* place;
    const char* fare;
    const char* op;
    V3 at;
    double yaw;
};

void TaxiStand(City& city) {
    Scene& s = city.scene;
    const Plan& p = city.plan;
    const double lane = p.lane();
    int bi = 0, bj = 0;
    auto blockOf = [&](BlockUse use) {
        p.Find(use, bi, bj);
        return p.BlockCentre(bi, bj);
    };
    // The stand: at the kerb of the street east of home, on its southbound lane.
    const V3 home = blockOf(BlockUse::Home);
    const V3 stand{p.StreetAt(bi + 1) - lane, 0, home.z + 16};
    Box(city, "taxi-sign", "payments", stand + V3{-p.half() - 1.2, 1.6, 0}, {0.15, 3.2, 0.15},
        mat::kPole, false);
    Box(city, "taxi-sign-board", "payments", stand + V3{-p.half() - 1.2, 3.2, 0}, {0.1, 0.8, 1.4},
        "BusYellow", false);
    MapIcon(city, "icon-taxi", stand, "taxi");
    const V3 shops = blockOf(BlockUse::Shops);
    const int shopsJ = bj;
    const V3 fuel = blockOf(BlockUse::Fuel);
    const int fuelJ = bj;
    const V3 house = blockOf(BlockUse::House);
    const int houseJ = bj;
    // Stops on the westbound lane of the street south of each block, off its middle.
    auto southOf = [&](V3 block, int j) { return V3{block.x - 12, 0, p.StreetAt(j) + lane}; };
    const Stop stops[] = {
        {"taxi-beach", "Praia", "3500", "VIAGEMpraia",
         V3{p.StreetAt(p.blocks / 2) + 15, 0, p.StreetAt(0) - lane}, 90},
        {"taxi-shops", "Lojas", "3400", "VIAGEMloja", southOf(shops, shopsJ), 270},
        {"taxi-fuel", "Posto", "3200", "VIAGEMposto", southOf(fuel, fuelJ), 270},
        {"taxi-far", "Casa à venda (longe)", "4900", "VIAGEM4900", southOf(house, houseJ), 270},
    };
    const std::string panel = "taxi-panel";
    Zone(city, "taxi-zone", "payments", stand, {5, 3, 10})
        .Add("chamarcanvas", {{"Canvas1", "#" + panel},
                              {"nometag", "Player"},
                              {"desativaracanvas", "#taxi-close/Button"}});
    // The four fares in two columns, then "not now" and "close".
    const double column = 254, pitch = ui::kTouchPitch;
    ui::Panel(s, panel, kCanvas, ui::Top(0, 150, 2 * column + 52, 80 + 3 * pitch - 8 + 16),
              "Ponto de táxi: corridas", false);
    ui::Label(s, "taxi-note", panel, ui::TopLeft(20, 42, 2 * column + 12, 30),
              "Leve o passageiro; a corrida paga na parada", 16);
    const Json close = Call("#taxi-zone/chamarcanvas", "todentrof");
    int n = 0;
    for (const Stop& stop : stops) {
        const std::string zone = std::string(stop.id) + "-stop";
        ui::Button(
            s, stop.id, panel,
            ui::TopLeft(20 + (column + 12) * (n % 2), 80 + pitch * (n / 2), column, ui::kTouch),
            std::string(stop.place) + ": " + stop.fare,
            {ui::Show(zone), Call("#" + ids::kMarker + "/AtivarGPS", "LigarGPS", "#" + zone),
             close},
            17);
        ++n;
        // The stop, off until its fare is taken; paying switches it off, which closes its panel.
        Obj z = Zone(city, zone, "payments", stop.at, {5, 3, 9}, stop.yaw);
        z.Active(false).Add("chamarcanvasdisable",
                            {{"TAG", "Player"}, {"Canvas1", "#" + zone + "-panel"}});
        Box(city, zone + "-glow", zone, {0, 1.0, 0}, {4, 2.0, 7}, mat::kZone, false, 0, false);
        ui::Panel(s, zone + "-panel", kCanvas, ui::Top(0, 170, 440, 56 + ui::kTouch),
                  std::string("Parada: ") + stop.place, false);
        ui::Button(s, zone + "-pay", zone + "-panel", ui::TopLeft(40, 48, 360, ui::kTouch),
                   std::string("Receber a corrida: ") + stop.fare, {Pay(stop.op), ui::Hide(zone)},
                   19);
    }
    ui::Button(s, "taxi-later", panel, ui::TopLeft(20, 80 + 2 * pitch, column, ui::kTouch),
               "Agora não", {Call("#taxi-zone/chamarcanvas", "todentroNAO")}, 17);
    ui::Button(s, "taxi-close", panel, ui::TopLeft(32 + column, 80 + 2 * pitch, column, ui::kTouch),
               "Fechar", {}, 17);
}

void BrokenBus(City& city) {
    Scene& s = city.scene;
    const Plan& p = city.plan;
    int bi = 0, bj = 0;
    p.Find(BlockUse::Workshop, bi, bj);
    // On the pavement of the workshop block's north side, hazard lights on.
    const V3 c = p.BlockCentre(bi, bj);
    const V3 at{c.x + 8, p.kerb, c.z + p.block / 2 - 1.6};
    s.Object("bus", "payments").Pos(at).Rot({0, 90, 0});
    Box(city, "bus-body", "bus", {0, 1.7, 0}, {2.5, 2.8, 11}, "BusYellow");
    Box(city, "bus-windows", "bus", {0, 2.3, 0}, {2.55, 0.9, 10}, mat::kGlass, false);
    for (double z : {-3.8, 3.8})
        for (double x : {-1.15, 1.15}) {
            Obj w = s.Object("bus-wheel" + std::to_string(int(z)) + (x < 0 ? "l" : "r"), "bus");
            w.Pos({x, 0.5, z}).Rot({0, 0, 90}).Scale({1.0, 0.25, 1.0});
            w.Add("MeshRenderer", {{"shape", "cylinder"}, {"sharedMaterial", mat::kTyre}});
        }
    Box(city, "bus-hazard", "bus", {0, 0.9, -5.55}, {2.2, 0.2, 0.1}, mat::kRedLamp, false, 0,
        false);
    Zone(city, "bus-zone", "bus", {0, 0, 7.5}, {5, 3, 4})
        .Add("chamarcanvasdisable", {{"TAG", "PERSON"}, {"Canvas1", "#bus-panel"}});
    ui::Panel(s, "bus-panel", kCanvas, ui::Top(0, 170, 440, 56 + ui::kTouch), "Ônibus quebrado",
              false);
    ui::Button(s, "bus-help", "bus-panel", ui::TopLeft(40, 48, 360, ui::kTouch),
               "Ajudar o motorista: +300", {Pay("ONIBUSQUEBRADO"), ui::Hide("bus")}, 19);
}

// A short advert for a little money, next to the free-money button (online only).
void QuickAdvert(City& city) {
    Scene& s = city.scene;
    // Beside the free-money button, right of the money (city_player.cpp).
    ui::Button(s, "hud-advert", "hud-online", ui::TopLeft(340, 12, 104, ui::kTouch),
               "+50\n(anúncio curto)",
               {Call("#" + ids::kControlAd + "/ControlAd", "InterCaller"), Pay("ANUNCIO500")}, 14);
}

}  // namespace

void BuildPayments(City& city) {
    Materials(city.scene);
    ui::Canvas(city.scene, kCanvas, "", 7);
    city.scene.Object("payments");
    Tolls(city);
    Kiosk(city);
    FuelShop(city);
    WorkshopServices(city);
    TaxiStand(city);
    BrokenBus(city);
    QuickAdvert(city);
}

}  // namespace citygen
