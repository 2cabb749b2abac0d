// The job yard's cargo-trailer bay: a car stopped on the marked bay takes a small cargo trailer
// behind it (trabalho), the hatchback at its own tow bar, the sports car and the pickup where the
// bay leaves the trailer behind them. The trailer rides along until its own "Soltar a carga"
// button sends it away. The SUV and the saloon take none.

#include "tools/citygen/city.hpp"
#include "tools/citygen/driving_screen.hpp"
#include "tools/citygen/ui_kit.hpp"

namespace citygen {
namespace {

const std::string kTemplate = "cargo-trailer";

Json TemplatePart(Scene& s, const std::string& id, V3 at, V3 size, const std::string& material,
                  const char* shape = "box", V3 euler = {}) {
    Obj o = s.Template(id, kTemplate);
    o.Pos(at).Rot(euler).Scale(size);
    o.Add("MeshRenderer", {{"shape", shape}, {"sharedMaterial", material}});
    return o.ref();
}

// The trailer as copied: a bed with a crate and two wheels, and its own button to let it go. Its
// position and rotation are the hatchback's tow bar's (the copy's place under car 0).
void CargoTrailerTemplate(City& city, double hatchRear) {
    Scene& s = city.scene;
    s.Template(kTemplate).Pos({0, 0, hatchRear - 1.7});
    TemplatePart(s, kTemplate + "-bed", {0, 0.6, 0}, {1.5, 0.25, 2.2}, mat::kIron);
    TemplatePart(s, kTemplate + "-crate", {0, 1.05, -0.1}, {1.2, 0.65, 1.6}, mat::kWood);
    TemplatePart(s, kTemplate + "-bar", {0, 0.5, 1.45}, {0.1, 0.1, 0.9}, mat::kIron);
    for (double x : {-0.85, 0.85})
        TemplatePart(s, kTemplate + (x < 0 ? "-wl" : "-wr"), {x, 0.3, 0}, {0.58, 0.1, 0.58},
                     mat::kTyre, "cylinder", {0, 0, 90});
    Obj canvas = s.Template(kTemplate + "-canvas", kTemplate);
    canvas.Add("Canvas", {{"sortOrder", 6}});
    Obj button = s.Template(kTemplate + "-release", kTemplate + "-canvas");
    const ui::Rect r = DrivingControlAt("cargo-release");
    button
        .Add("UiRect", {{"anchor", Vec2(r.ax, r.ay)},
                        {"pivot", Vec2(r.ax, r.ay)},
                        {"position", Vec2(r.x, r.y)},
                        {"size", Vec2(r.w, r.h)}})
        .Add("Button", {{"onClick", Json::array({ui::Hide(kTemplate)})}})
        .Add("Text", {{"text", "Soltar a carga"},
                      {"fontSize", 15},
                      {"color", Colour(0.08, 0.09, 0.11)},
                      {"alignment", "center"}});
}

}  // namespace

void BuildYardBay(City& city) {
    Scene& s = city.scene;
    const std::vector<double>& rears = city.carRears;
    const V3 yard = BlockTop(city, BlockUse::Jobs);
    // The bay, marked on the ground in the yard's north-east corner; a car stops on it facing
    // north.
    const V3 bay = yard + V3{18, 0, 14};
    Box(city, "cargo-bay", "job-yard", bay + V3{0, 0.02, 0}, {3.2, 0.02, 7}, mat::kZone, false, 0,
        false);
    CargoTrailerTemplate(city, rears[0]);
    Json positions = Json::array(), rotations = Json::array(), players = Json::array();
    for (int k = 0; k < kCars; ++k) {
        // Behind a car standing on the bay's middle: the trailer's middle 1.7 m past its back.
        positions.push_back(Vec(bay + V3{0, 0.03, rears[static_cast<std::size_t>(k)] - 1.7}));
        rotations.push_back(Vec(0, 0, 0));
        players.push_back("#" + CarId(k) + "/Transform");
    }
    const std::string panel = "cargo-bay-panel";
    Zone(city, "cargo-bay-zone", "job-yard", bay, {3.5, 3, 7})
        .Add("chamarcanvasdisable", {{"TAG", "Player"}, {"Canvas1", "#" + panel}});
    ui::Panel(s, panel, "jobs-canvas", ui::Top(0, 170, 440, 56 + ui::kTouch + 16),
              "Carretinha de carga", false);
    ui::Button(s, "cargo-bay-take", panel, ui::TopLeft(40, 56, 360, ui::kTouch),
               "Levar uma carretinha", {Call("#cargo-bay-zone/chamarcanvasdisable", "canvasof")},
               19);
    s.Get("jobs").Add("trabalho", {{"carrocinha", "#" + kTemplate},
                                   {"posiçoesparacarrocinha", positions},
                                   {"rotacao", rotations},
                                   {"players", players},
                                   {"destinos", Json::array({"#cargo-bay-take/Button"})}});
}

}  // namespace citygen
