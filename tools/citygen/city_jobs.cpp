// Work: the job yard with its board (three delivery jobs and the tow job), the delivery triggers
// and their completion screens, the 38 delivery places and the tow job's places and cars, the
// fuel station, and a trailer that hitches to whichever car drives up to it.
//
// A job's start button also switches the GPS on for the job's target; the target carries a
// route button of its own (see the GPS part) for when the player wants the route again.

#include "tools/citygen/city.hpp"
#include "tools/citygen/driving_screen.hpp"
#include "tools/citygen/ui_kit.hpp"

namespace citygen {
namespace {

// The id is also spelled out as "#jobs/..." in the button calls below, so changing it here means
// changing those strings too.
const std::string kJobs = "jobs";
// Parent of the board, delivery, tow and fuel screens. The trailer's screens hang on the cars' and
// joints' canvases instead.
const std::string kCanvas = "jobs-canvas";
// An int, because std::to_string prints it on the station's panel: 2 reads "2", where a double
// would read "2.000000".
constexpr int kRefillLitresPerSecond = 2;  // the fuel station's pumps

// The same call as the target's own route button makes. It is a separate entry in a button's call
// list, so a button that begins a new leg of a job has to include it beside the job's call.
Json Gps() {
    return Call("#" + ids::kMarker + "/AtivarGPS", "LigarGPS", "#" + ids::kGpsTarget);
}

// Makes one empty object per place, named prefix plus index, and returns references in the same
// order: entry 4 of the delivery list is "#delivery-place4" and stands at places[4]. An empty
// input gives an empty array. The parents have no offset, so the places' world positions can be
// used as they are.
Json Places(const std::string& prefix, const std::vector<Place>& places, Scene& s,
            const std::string& parent) {
    Json list = Json::array();
    for (std::size_t n = 0; n < places.size(); ++n) {
        const std::string id = prefix + std::to_string(n);
        s.Object(id, parent).Pos(places[n].at).Rot({0, places[n].yaw, 0});
        list.push_back("#" + id);
    }
    return list;
}

// A delivery trigger: inactive until its job places it; its screen shows while the player's
// car is inside and closes when the job switches the trigger off.
void DeliveryTrigger(City& city, const std::string& id, const std::string& title) {
    Scene& s = city.scene;
    // The first delivery place only serves as a starting position, but reading it needs
    // city.deliveries filled, so the ground has to be built before the jobs.
    Obj zone = Zone(city, id, kJobs, city.deliveries[0].at, {8, 4, 10});
    zone.Active(false).Add("chamarcanvasdisable",
                           {{"TAG", "Player"}, {"Canvas1", "#" + id + "-panel"}});
    // A child of the zone, so its position is relative to it, and it moves, appears and vanishes
    // with the trigger.
    Box(city, id + "-glow", id, {0, 1.0, 0}, {6, 2.0, 8}, mat::kZone, false, 0, false);
    ui::Panel(s, id + "-panel", kCanvas, ui::Top(0, 170, 440, 170), title, false);
}

// Lays out the yard around c, the middle of the Jobs block at pavement height. Buttons name job
// components that Deliveries and Tow add later; they are text references, so only the spelling has
// to agree, not the order of building.
void Board(City& city) {
    Scene& s = city.scene;
    const Plan& p = city.plan;
    int bi = 0, bj = 0;
    p.Find(BlockUse::Jobs, bi, bj);
    const V3 c = p.BlockCentre(bi, bj) + V3{0, p.kerb, 0};
    // Puts the fence 1 m inside the kerb on each side.
    const double half = p.block / 2 - 1;
    s.Object("job-yard");
    // The lot reaches from z = 10 to z = 26, which leaves the job board's sign at z = 9.6 standing
    // just in front of its south edge.
    Building(city, "job-office", "job-yard", c + V3{-12, 0, 18}, 30, 16, 9);
    // A fence round the yard with a gate on the street side (south).
    const double gate = 9;
    Box(city, "yard-fence-n", "job-yard", c + V3{0, 1.0, half}, {2 * half, 2.0, 0.3}, mat::kIron);
    Box(city, "yard-fence-w", "job-yard", c + V3{-half, 1.0, 0}, {0.3, 2.0, 2 * half}, mat::kIron);
    Box(city, "yard-fence-e", "job-yard", c + V3{half, 1.0, 0}, {0.3, 2.0, 2 * half}, mat::kIron);
    // Length of the fence on each side of the gate. With half = 30 it is 30 - 4.5 = 25.5, so the
    // west piece runs from -30 to -4.5 and the east one from 4.5 to 30, leaving exactly the 9 m
    // gap.
    const double side = half - gate / 2;
    Box(city, "yard-fence-sw", "job-yard", c + V3{-half + side / 2, 1.0, -half}, {side, 2.0, 0.3},
        mat::kIron);
    Box(city, "yard-fence-se", "job-yard", c + V3{half - side / 2, 1.0, -half}, {side, 2.0, 0.3},
        mat::kIron);
    // The gate slides open for the player, on foot or driving.
    const V3 closed = c + V3{0, 1.1, -half}, open = c + V3{gate, 1.1, -half};
    // Opening moves the gate one gate width east, from -4.5..4.5 to 4.5..13.5, along the line of
    // the south-east fence. The box starts at the same point that is passed as posicaoFechado, so
    // the two must stay equal.
    Box(city, "yard-gate", "job-yard", closed, {gate, 2.2, 0.25}, mat::kGold);
    // Reaches 7 m to either side of the fence line, so the gate answers from the street as well as
    // from inside the yard.
    Zone(city, "yard-gate-zone", "job-yard", c + V3{0, 0, -half}, {gate + 2, 3, 14})
        .Add("abrirportaolateral", {{"posicaoaberto", Vec(open)},
                                    {"posicaoFechado", Vec(closed)},
                                    {"portao", "#yard-gate"},
                                    {"velocidade", 0.06}});
    // The board: its screen shows while the player's car is in front of it.
    Box(city, "job-board-sign", "job-yard", c + V3{-12, 2.5, 9.6}, {8, 3, 0.3}, mat::kSign);
    // Covers z = -0.5 to 8.5, the ground just south of the sign. The close button and the offers
    // all call back into this component, so the zone's id and the call below belong together.
    Zone(city, "job-board-zone", "job-yard", c + V3{-12, 0, 4}, {12, 3, 9})
        .Add("chamarcanvas", {{"Canvas1", "#jobs-board"},
                              {"nometag", "Player"},
                              {"desativaracanvas", "#jobs-board-close/Button"}});
    // Shown while the jet ski or the sound trailer is hitched: no jobs with a trailer behind.
    Box(city, "jobs-gate-closed", "job-yard", c + V3{-12, 1.0, -1}, {12, 2.0, 0.4}, mat::kRedLamp)
        .Active(false);

    const std::string board = "jobs-board";
    // Two columns of offers, the close button below them.
    const double column = 320, pitch = ui::kTouchPitch;
    // The width is two columns, the 12 between them and a margin of 20 at each side: 640 + 12 + 40
    // = 692. The height holds three rows of offers and the close button's row.
    ui::Panel(s, board, kCanvas, ui::TopLeft(24, 112, 2 * column + 52, 56 + 4 * pitch), "Empregos",
              false);
    // Shared by the close button and each offer, so that taking a job also closes the board.
    const Json close = Call("#job-board-zone/chamarcanvas", "todentrof");
    // One row of the board: the button's object id, its text, and the call that starts the job.
    struct Offer {
        const char* id;
        const char* label;
        Json call;
    };
    // The three trabalhocaminhao offers start one component through three different methods. The
    // prices are plain text: 700 and 400 are repeated as preco and precoentrega in Deliveries, and
    // have to be changed in both places.
    const Offer offers[] = {
        {"job-car", "Entrega com reboque (Hatch): 700", Call("#jobs/trabalharcarro", "trabalhar")},
        {"job-box", "Caminhão baú (Picape): 2500", Call("#jobs/trabalhocaminhao", "trabalharbau")},
        {"job-wood", "Carroceria de madeira (Picape): 2500",
         Call("#jobs/trabalhocaminhao", "trabalharCARROCERIA")},
        {"job-iron", "Caçamba de gás (Picape): 2500",
         Call("#jobs/trabalhocaminhao", "trabalharcacamba")},
        {"job-eggs", "Ovos (Picape): 400 por entrega", Call("#jobs/trabalhodoovo", "trabalhar")},
        {"job-tow", "Guincho (Picape): 2500", Call("#jobs/TRABALHOGUINCHO", "trabalharguincho")},
    };
    int n = 0;
    for (const Offer& o : offers) {
        // Offers fill the rows from left to right: n = 3 is column 1, row 1, at x = 20 + 332 = 352
        // and y = 48 + pitch.
        ui::Button(
            s, o.id, board,
            ui::TopLeft(20 + (column + 12) * (n % 2), 48 + pitch * (n / 2), column, ui::kTouch),
            o.label, {o.call, Gps(), close}, 16);
        ++n;
    }
    // Takes the fourth row, 8 lower than an offer there would be. A seventh offer would land on
    // this button, so adding one means moving it and enlarging the panel.
    ui::Button(s, "jobs-board-close", board,
               ui::TopLeft(20, 56 + 3 * pitch, 2 * column + 12, ui::kTouch), "Fechar");
}

void Deliveries(City& city) {
    Scene& s = city.scene;
    s.Object("delivery-places");
    // The three delivery jobs share this one list, so an index means the same place in each of
    // them.
    const Json places = Places("delivery-place", city.deliveries, s, "delivery-places");
    DeliveryTrigger(city, "delivery-car", "Entrega com reboque");
    DeliveryTrigger(city, "delivery-truck", "Entrega de caminhão");
    DeliveryTrigger(city, "delivery-eggs", "Entrega de ovos");
    // Each finishing button calls the component that holds its trigger as CUBOENTREGA; the pairs
    // must be kept matched when a trigger is added or renamed.
    ui::Button(s, "delivery-car-done", "delivery-car-panel", ui::TopLeft(40, 56, 360, ui::kTouch),
               "Entregar a carga", {Call("#jobs/trabalharcarro", "completarentrega")}, 20);
    ui::Button(s, "delivery-truck-done", "delivery-truck-panel",
               ui::TopLeft(40, 56, 360, ui::kTouch), "Entregar a carga",
               {Call("#jobs/trabalhocaminhao", "completarentrega")}, 20);
    // The group covers the whole 440 x 170 panel from its corner, so the buttons in it keep panel
    // coordinates. It gives trabalhodoovo a single object, botoes, for both buttons.
    ui::Group(s, "delivery-eggs-buttons", "delivery-eggs-panel", ui::TopLeft(0, 0, 440, 170),
              false);
    // Going on starts another trip, hence the GPS call; stopping has none. The two buttons span 30
    // to 215 and 225 to 410, centred in the 440 wide panel.
    ui::Button(s, "delivery-eggs-next", "delivery-eggs-buttons",
               ui::TopLeft(30, 56, 185, ui::kTouch), "Próxima entrega",
               {Call("#jobs/trabalhodoovo", "continuartrabalho"), Gps()}, 18);
    ui::Button(s, "delivery-eggs-stop", "delivery-eggs-buttons",
               ui::TopLeft(225, 56, 185, ui::kTouch), "Encerrar",
               {Call("#jobs/trabalhodoovo", "completarentregaeparar")}, 18);

    Obj j = s.Get(kJobs);
    // This job uses the parts of car 0, while the truck, egg and tow jobs use those of car 2. The
    // ids are written out, so reordering the cars means changing them here.
    j.Add("trabalharcarro",
          {{"posicoesentregar", places},
           {"CUBOENTREGA", "#delivery-car"},
           {"cargas", Json::array({"#car0-cargo0", "#car0-cargo1", "#car0-cargo2"})},
           {"irgps", "#" + ids::kGpsTarget},
           {"carretinha", "#car0-job-trailer"},
           {"preco", 700}});
    // Holds the loads and bodies for all three truck offers. It is given no price field, so the
    // board's 2500 is not set from here.
    j.Add("trabalhocaminhao", {{"posicoesentregar", places},
                               {"CUBOENTREGA", "#delivery-truck"},
                               {"soms", "#car2-sound"},
                               {"irgps", "#" + ids::kGpsTarget},
                               {"cargabau", "#car2-load-box"},
                               {"cargagas", "#car2-load-gas"},
                               {"cargablocos", "#car2-load-blocks"},
                               {"chassisbau", "#car2-body-box"},
                               {"chassismadeira", "#car2-body-wood"},
                               {"chassisferro", "#car2-body-iron"}});
    j.Add("trabalhodoovo", {{"posicoesentregar", places},
                            {"CUBOENTREGA", "#delivery-eggs"},
                            {"soms", "#car2-sound"},
                            {"irgps", "#" + ids::kGpsTarget},
                            {"caixasdeovo", "#car2-eggs"},
                            {"precoentrega", 400},
                            {"botoes", "#delivery-eggs-buttons"}});
}

// The tow job has two legs, each with its own trigger, panel and button: fetch the car at a
// pick-up place, then bring it to the yard.
void Tow(City& city) {
    Scene& s = city.scene;
    s.Object("tow-places");
    const Json pickups = Places("tow-pickup-place", city.towPickups, s, "tow-places");
    const Json dropoffs = Places("tow-dropoff-place", city.towDropoffs, s, "tow-places");
    Json waiting = Json::array();
    // The three cars start on the same spot, which works because they are inactive. Their order
    // matches cargascarros below: tow-car1 stands beside car2-towed1 in the lists, so both lists
    // must keep the same length and order.
    for (int n = 0; n < 3; ++n) {
        const std::string id = "tow-car" + std::to_string(n);
        CarModel(city, id, "tow-places", city.towPickups[0].at, city.towPickups[0].yaw, n,
                 mat::Paint(10 + n))
            .Active(false);
        waiting.push_back("#" + id);
    }
    Obj pickup = Zone(city, "tow-pickup", kJobs, city.towPickups[0].at, {9, 4, 11});
    pickup.Active(false).Add("chamarcanvasdisable",
                             {{"TAG", "Player"}, {"Canvas1", "#tow-pickup-panel"}});
    Obj dropoff = Zone(city, "tow-dropoff", kJobs, city.towDropoffs[0].at, {8, 4, 9});
    dropoff.Active(false).Add("chamarcanvasdisable",
                              {{"TAG", "Player"}, {"Canvas1", "#tow-dropoff-panel"}});
    Box(city, "tow-dropoff-glow", "tow-dropoff", {0, 1.0, 0}, {6, 2.0, 7}, mat::kZone, false, 0,
        false);
    ui::Panel(s, "tow-pickup-panel", kCanvas, ui::Top(0, 170, 440, 170), "Carro quebrado", false);
    // Loading the car ends the first leg, so the GPS is called again for the second.
    ui::Button(s, "tow-load", "tow-pickup-panel", ui::TopLeft(40, 56, 360, ui::kTouch),
               "Guinchar o carro", {Call("#jobs/TRABALHOGUINCHO", "guinchar"), Gps()}, 20);
    ui::Panel(s, "tow-dropoff-panel", kCanvas, ui::Top(0, 170, 440, 170), "Pátio do guincho",
              false);
    ui::Button(s, "tow-deliver", "tow-dropoff-panel", ui::TopLeft(40, 56, 360, ui::kTouch),
               "Entregar o carro", {Call("#jobs/TRABALHOGUINCHO", "completarentrega")}, 20);
    // Here posicoesentregar gets the yard's drop-offs, not the street places the delivery jobs
    // use; the street places for this job go in posicaobuscar. All four job components share the
    // one GPS target as irgps.
    s.Get(kJobs).Add(
        "TRABALHOGUINCHO",
        {{"posicoesentregar", dropoffs},
         {"posicaobuscar", pickups},
         {"CUBOENTREGA", "#tow-dropoff"},
         {"cubobuscar", "#tow-pickup"},
         {"soms", "#car2-sound"},
         {"irgps", "#" + ids::kGpsTarget},
         {"carrosguinchar", waiting},
         {"cargascarros", Json::array({"#car2-towed0", "#car2-towed1", "#car2-towed2"})},
         {"canvasguinchando", "#hud-towing"}});
}

void FuelStation(City& city) {
    Scene& s = city.scene;
    const Plan& p = city.plan;
    int bi = 0, bj = 0;
    p.Find(BlockUse::Fuel, bi, bj);
    const V3 f = p.BlockCentre(bi, bj) + V3{0, p.kerb, 0};
    s.Object("fuel-station");
    Building(city, "fuel-shop", "fuel-station", f + V3{-14, 0, 0}, 24, 36, 6);
    // The z + 10 in the id turns -10 and 10 into 0 and 20, which keeps minus signs out of names
    // such as "fuel-post-8-0".
    for (double x : {8.0, 27.0})
        for (double z : {-10.0, 10.0})
            Post(city, "fuel-post-" + std::to_string(int(x)) + "-" + std::to_string(int(z + 10)),
                 "fuel-station", f + V3{x, 0, z}, 0.5, 5.2, mat::kSign);
    // Centred at 5.4 and 0.4 thick, its underside is at 5.2, exactly the height of the posts.
    Box(city, "fuel-canopy", "fuel-station", f + V3{17.5, 5.4, 0}, {22, 0.4, 24}, mat::Paint(0),
        false);
    int n = 0;
    for (double x : {12.0, 23.0})
        for (double z : {-5.0, 5.0})
            Box(city, "fuel-pump" + std::to_string(n++), "fuel-station", f + V3{x, 0.8, z},
                {0.8, 1.6, 1.2}, mat::kRedLamp);
    // The pumps' trigger: a car's body is its only part inside (one stay report a step).
    Zone(city, "fuel-zone", "fuel-station", f + V3{17.5, kFuelZoneBottom, 0},
         {16, kFuelZoneTop - kFuelZoneBottom, 22})
        .Add("testegasolina", {{"refillSpeed", kRefillLitresPerSecond}});
    // Same floor area as the pumps' trigger, but starting at the ground; it only handles the
    // panel, so its height can change without touching the refilling.
    Zone(city, "fuel-info-zone", "fuel-station", f + V3{17.5, 0, 0}, {16, 3, 22})
        .Add("OffCanvas", {{"Canvas1", "#fuel-info"}});
    ui::Panel(s, "fuel-info", kCanvas, ui::Top(0, 170, 520, 100), "Posto", false);
    // The station's own rates: litres a second, money a second while filling, money a litre
    // left empty on leaving.
    ui::Label(s, "fuel-info-text", "fuel-info", ui::TopLeft(0, 38, 520, 56),
              "Parado aqui: " + std::to_string(kRefillLitresPerSecond) +
                  " litros por segundo, 10 por segundo\nao sair, 5 por litro que faltar no tanque",
              17);
}

}  // namespace

// Builds a trailer with its origin on the ground and +z towards the towing car. It stands outside
// the unnamed namespace so that other parts can build trailers with it, and returns the root
// object for them to add to.
Obj TrailerBody(City& city, const std::string& id, Place at, const std::string& bedMaterial) {
    Scene& s = city.scene;
    Obj t = s.Object(id);
    t.Layer(layer::kPlayerVehicle).Pos(at.at).Rot({0, at.yaw, 0});
    // The centre of mass lies 0.4 m below the middle of the body's collider, which makes the
    // trailer harder to tip over.
    t.Add("Rigidbody", {{"mass", 320}, {"centerOfMass", Vec(0, 0.45, 0)}});
    t.Add("BoxCollider", {{"size", Vec(1.7, 0.5, 3.0)}, {"center", Vec(0, 0.85, 0)}});
    Box(city, id + "-bed", id, {0, 0.85, 0}, {1.7, 0.5, 3.0}, bedMaterial, false);
    // Runs from z = 1.45, just inside the bed's front edge at 1.5, to 2.55, the point where
    // Trailer places its joints.
    Box(city, id + "-bar", id, {0, 0.6, 2.0}, {0.12, 0.1, 1.1}, mat::kIron, false);
    Json carretinha = Json::object();
    // Wheels 1 and 2 are the front pair, left then right; 3 and 4 the rear pair. The pairs sit
    // close around the middle, so the trailer can pitch about them.
    const double xs[4] = {-0.85, 0.85, -0.85, 0.85}, zs[4] = {0.25, 0.25, -0.25, -0.25};
    for (int w = 0; w < 4; ++w) {
        const std::string n = std::to_string(w + 1);
        s.Object(id + "-wc" + n, id)
            .Pos({xs[w], 0.55, zs[w]})
            .Add("WheelCollider", {{"radius", 0.3},
                                   {"suspensionDistance", 0.2},
                                   {"suspensionSpring", 12000},
                                   {"suspensionDamper", 1400}});
        // The pivot is what the Carretinha component gets; the tyre is a child carrying the
        // quarter turn that lays the cylinder's axis along the axle. Turning the pivot therefore
        // leaves that quarter turn intact. Its height, 0.3, equals the wheel's radius, so the tyre
        // touches the ground.
        const std::string pivot = id + "-wheel" + n;
        s.Object(pivot, id).Pos({xs[w], 0.3, zs[w]});
        Obj tyre = s.Object(pivot + "-tyre", pivot);
        tyre.Rot({0, 0, 90}).Scale({0.6, 0.08, 0.6});
        tyre.Add("MeshRenderer", {{"shape", "cylinder"}, {"sharedMaterial", mat::kTyre}});
        // The keys come out as Roda1 to Roda4 and Collider1 to Collider4; a wheel and its collider
        // share a number.
        carretinha["Roda" + n] = "#" + pivot + "/Transform";
        carretinha["Collider" + n] = "#" + id + "-wc" + n + "/WheelCollider";
    }
    t.Add("Carretinha", carretinha);
    // Keeps the starting heading, for the component that the "Desvirar" button calls.
    t.Add("rotacaocarretinha", {{"rotacaoinicial", Vec(0, at.yaw, 0)}});
    return t;
}

namespace {

// A two-wheeled trailer in the yard; each car hitches it with its own joint.
void Trailer(City& city) {
    Scene& s = city.scene;
    // Heading 180 points the bar south, towards the gate; the 0.05 sets it down from just above
    // the slab.
    TrailerBody(city, "trailer", {city.yardSpot.at + V3{-6, 0.05, 8}, 180}, mat::kWood);
    // A child of the trailer, reaching from 0.3 to 5.3 m ahead of its origin, so it surrounds the
    // bar and follows wherever the trailer is left.
    Zone(city, "trailer-zone", "trailer", {0, 0, 2.8}, {4, 3, 5});
    // Both lists have one entry per car and are filled completely before the loop below, because
    // each car's engatar is given the whole of them.
    Json hitches = Json::array();
    Json zeros = Json::array();
    for (int k = 0; k < kCars; ++k) {
        hitches.push_back("#" + CarPart(k, "hitch") + "/Transform");
        zeros.push_back(Vec(0, 0, 0));
    }
    // One inactive joint per car, each already bound to that car's body. Hitching is therefore
    // just switching the right joint object on, and unhitching switching it off.
    for (int k = 0; k < kCars; ++k) {
        const std::string joint = "trailer-joint" + std::to_string(k);
        s.Object(joint, "trailer")
            .Active(false)
            .Pos({0, 0.5, 2.55})
            .Add("Joint", {{"connectedBody", "#" + CarId(k) + "/Rigidbody"}});
        // Each car's own hitch screen, on that car's driving screen; the unhitch button comes on
        // with the joint, wherever the car has towed the trailer to.
        const std::string panel = CarPart(k, "trailer-panel");
        ui::Panel(s, panel, CarPart(k, "canvas"),
                  ui::TopLeft(24, 112, 300, 56 + 2 * ui::kTouchPitch), "Reboque", false);
        ui::Button(s, CarPart(k, "trailer-hitch"), panel, ui::TopLeft(20, 48, 260, ui::kTouch),
                   "Engatar", {ui::Show(joint)});
        ui::Button(s, CarPart(k, "trailer-upright"), panel,
                   ui::TopLeft(20, 48 + ui::kTouchPitch, 260, ui::kTouch), "Desvirar",
                   {Call("#trailer/rotacaocarretinha", "Setemprego")});
        // Hangs under the joint object, so showing or hiding the joint does the same to this
        // canvas and its button.
        ui::Canvas(s, joint + "-canvas", joint, 6);
        ui::Button(s, CarPart(k, "trailer-unhitch"), joint + "-canvas",
                   DrivingControlAt("trailer-unhitch"), "Desengatar", {ui::Hide(joint)}, 16);
        // Adds one component per car to the same zone, each with that car's own panel.
        s.Get("trailer-zone")
            .Add("chamarcanvasdisable", {{"TAG", "Player"}, {"Canvas1", "#" + panel}});
        // Goes on the car itself, so the cars have to be in the scene before the jobs are built.
        s.Get(CarId(k)).Add("engatar",
                            {{"engatecarro", hitches},
                             {"carrocinha", "#" + joint + "/Joint"},
                             {"posicao", zeros},
                             {"engatar1", "#" + CarPart(k, "trailer-hitch") + "/Button"}});
    }
}

}  // namespace

// The canvas and the jobs object come first, because the steps after them parent objects to both
// and add components to the latter. The plan's places must already have been worked out by
// BuildGround.
void BuildJobs(City& city) {
    Scene& s = city.scene;
    ui::Canvas(s, kCanvas, "", 7);
    s.Object(kJobs);
    Board(city);
    Deliveries(city);
    Tow(city);
    FuelStation(city);
    Trailer(city);
}

}  // namespace citygen
