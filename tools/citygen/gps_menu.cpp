// The GPS menu: the HUD's "GPS" button opens a list of places (the jobs, the fuel station, the
// workshop, the dealership, the shops, home, the beach); choosing one switches the GPS on for it.
// Each place is a fixed trip from the player (an ExemploGPS, switched off so that it waits for its
// button rather than starting by itself). The menu also switches the GPS off (a trip to where the
// player already is, which ends at once) and the route's lines on and off.

#include "tools/citygen/city.hpp"
#include "tools/citygen/ui_kit.hpp"

namespace citygen {
namespace {

struct Destination {
    const char* id;
    const char* label;
    V3 at;
};

// Where each place meets the road: a point on the lane beside its way in (home: the hatchback's
// place by the street), within the GPS's arrival distance of the road.
std::vector<Destination> Destinations(const City& city) {
    const Plan& p = city.plan;
    const double lane = p.lane();
    auto block = [&](BlockUse use, int& bi, int& bj) {
        p.Find(use, bi, bj);
        return p.BlockCentre(bi, bj);
    };
    int bi = 0, bj = 0;
    std::vector<Destination> list;
    const V3 yard = block(BlockUse::Jobs, bi, bj);
    list.push_back({"jobs", "Empregos", {yard.x, 0, p.StreetAt(bj) + lane}});
    block(BlockUse::Fuel, bi, bj);
    list.push_back({"fuel", "Posto", {p.StreetAt(bi + 1) - lane, 0, city.fuelSpot.at.z}});
    const V3 workshop = block(BlockUse::Workshop, bi, bj);
    list.push_back({"workshop", "Oficina", {p.StreetAt(bi) + lane, 0, workshop.z}});
    const V3 dealer = block(BlockUse::Dealership, bi, bj);
    list.push_back({"dealer", "Concessionária", {p.StreetAt(bi) + lane, 0, dealer.z}});
    const V3 shops = block(BlockUse::Shops, bi, bj);
    list.push_back({"shops", "Lojas", {p.StreetAt(bi) + lane, 0, shops.z + 10}});
    list.push_back({"home", "Casa", city.parking[0].at});
    list.push_back({"beach", "Praia", {city.beachShop.at.x, 0, p.StreetAt(0) - lane}});
    return list;
}

Json Gps(const std::string& op) {
    return Call("#" + ids::kGps + "/GPS", op);
}

Json Lines(const std::string& op) {
    return Call("#" + ids::kGps + "/RouteDrawer", op);
}

Json TripTo(const std::string& id) {
    return Call("#" + ids::kMarker + "/AtivarGPS", "LigarGPS", "#" + id);
}

}  // namespace

void BuildGpsMenu(City& city) {
    Scene& s = city.scene;
    const std::vector<Destination> places = Destinations(city);
    for (const Destination& d : places) {
        const std::string id = "gps-dest-" + std::string(d.id);
        s.Object(id, "places")
            .Pos(d.at)
            .Add("ExemploGPS", {{"enabled", false},
                                {"origem", "#" + ids::kMarker},
                                {"destino", "#" + id},
                                {"gps", "#" + ids::kGps + "/GPS"}});
    }

    const std::string panel = "gps-menu";
    ui::Button(s, "hud-gps", ids::kHud, ui::TopRight(256, 268, 110, ui::kTouch), "GPS",
               {ui::Show(panel)});
    // Above the HUD, so the menu hides the HUD's buttons it is drawn over.
    ui::Canvas(s, "gps-menu-canvas", "", 12);
    const double w = 260, x0 = 24, x1 = x0 + w + 16;
    const int rows = 6;
    ui::Panel(s, panel, "gps-menu-canvas",
              ui::Centre(0, 0, 2 * w + 48, 48 + rows * ui::kTouchPitch + 8), "GPS: para onde?",
              false);
    auto at = [&](int n) {
        return ui::TopLeft(n % 2 ? x1 : x0, 48 + ui::kTouchPitch * (n / 2), w, ui::kTouch);
    };
    int n = 0;
    for (const Destination& d : places) {
        const std::string id = "gps-dest-" + std::string(d.id);
        ui::Button(s, "gps-menu-" + std::string(d.id), panel, at(n++), d.label,
                   {Call("#" + id + "/ExemploGPS", "LoadGPS"), ui::Hide(panel)}, 20);
    }
    // Off: the GPS does nothing with DesligarGPS itself, so the trip goes to where the player is
    // and ends in the next frame, which switches the GPS and its lines off.
    ui::Button(s, "gps-menu-off", panel, at(n++), "Desligar o GPS",
               {Gps("DesligarGPS"), TripTo(ids::kMarker), ui::Hide(panel)}, 20);
    ui::Button(s, "gps-menu-lines-on", panel, at(n++), "Mostrar as linhas",
               {Lines("AtivarLinhas"), ui::Hide(panel)}, 18);
    ui::Button(s, "gps-menu-lines-off", panel, at(n++), "Esconder as linhas",
               {Lines("DesativarLinhas"), ui::Hide(panel)}, 18);
    ui::Button(s, "gps-menu-close", panel, at(n), "Fechar", {ui::Hide(panel)}, 20);
}

}  // namespace citygen
