#pragma once
// Building the city scene: the parts, in the order they are made, share the scene being written,
// the plan, the seed's generator, and a few well-known object ids and places.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/citygen/city_plan.hpp"
#include "tools/citygen/rng.hpp"
#include "tools/citygen/scene_file.hpp"

namespace citygen {

// Layers the city uses. The main cameras see every layer but the map icons'; the minimap camera
// sees the town, traffic, the route and the icons.
namespace layer {
inline constexpr int kWorld = 0;
inline constexpr int kSensed = 2;  // traffic light barriers and the player's vehicles' sensor
                                   // plates: ray casts with the default mask (wheels, cameras,
                                   // the traffic's ground snap) pass through them
inline constexpr int kTraffic = 8;
inline constexpr int kPlayerVehicle = 9;
inline constexpr int kPerson = 10;
inline constexpr int kRoute = 11;  // the route drawer's own layer
inline constexpr int kMapIcon = 12;
}  // namespace layer

// What the traffic's sensor rays see. They start 8 cm above the road, below every car's body:
// only the barriers, the traffic itself, the player's sensor plates and people are that low.
inline constexpr double kSensorHeight = 0.08;
inline constexpr double kBarrierHeight = 0.16;

// A fuel station fills and charges once for each of a car's colliders inside its trigger, so
// the trigger spans only the height of a car's body, above the ground: the sensor plate stays
// below it (also while a car dropped 0.3 m up settles) and the "Player" collider and the walk-in
// zone stay above it.
inline constexpr double kFuelZoneBottom = 0.5;
inline constexpr double kFuelZoneTop = 0.95;
inline constexpr double kWalkInZoneBottom = 1.25;  // over the vehicle's origin; people are 1.8 m

// A place on the map: a position and the heading (degrees about Y) something there faces.
struct Place {
    V3 at;
    double yaw = 0;
};

struct City {
    City(Scene& s, Plan p, Rng& r, uint64_t seedUsed)
        : scene(s), plan(std::move(p)), rng(r), seed(seedUsed) {}

    Scene& scene;
    Plan plan;
    Rng& rng;
    uint64_t seed = 1;

    // Filled by the ground: where the fixed places are.
    Place start;       // the walking player
    Place parking[5];  // the five cars (the hatchback at home, the others on the dealership's
                       // forecourt)
    Place motoSpot;
    Place fuelSpot;  // beside the pumps
    Place yardSpot;  // in the job yard, by the board
    Place beachShop, beachLaunch, jetInWater, limboReturn, waterReturn;
    // Delivery destinations (lane points at the kerb), tow pick-ups and drop-offs.
    std::vector<Place> deliveries, towPickups, towDropoffs;
    // Filled by the vehicles: where each car's back is, metres from its origin (negative).
    std::vector<double> carRears;
};

// The parts, in the order BuildCity runs them.
void BuildMaterials(City& city);
void BuildGround(City& city);
void BuildTraffic(City& city);
void BuildGps(City& city);
void BuildPlayer(City& city);
void BuildVehicles(City& city);
void BuildJobs(City& city);
void BuildShops(City& city);
void BuildWorld(City& city);
void BuildPayments(City& city);  // tolls, counters, fares: after the HUD and the minimap
void BuildBeach(City& city);     // the jet ski's cameras and finish, the beach trailer
void BuildYardBay(City& city);   // the job yard's cargo-trailer bay
void BuildGpsMenu(City& city);   // the HUD's GPS button and its places; after the world's places
void BuildDressing(City& city);  // markings, kerbs, trees, furniture (city_dressing.cpp); last
// The scenery that nothing moves, switches or names is marked static; perspective cameras get
// the sky (city_static.cpp). Run on the finished scene.
void MarkStaticScenery(Scene& scene);
void SkyForCameras(Scene& scene);

// The main cameras' culling mask: every layer but the map icons'.
Json CameraMask();
// The vehicles' shop screens and the screens' shared look live in their own files.
void BuildCarShops(City& city, int k);
void BuildMoto(City& city);
// The driver figure (its head hidden in the driver's-eye view), the boot lid over the car radio.
void BuildCarCabin(City& city, int k, V3 body, V3 bodyAt, V3 cabinAt);

// The seed of the city in scenes/city.json.
inline constexpr uint64_t kDefaultSeed = 1;
// The city scene for a seed, as file text.
std::string CityText(uint64_t seed);
// The menu scene, as file text.
std::string MenuText();

// ---- well-known ids --------------------------------------------------------------------------

namespace ids {
inline const std::string kMarker = "player-marker";         // tagged "cuboplayer"
inline const std::string kTrafficRef = "player-reference";  // tagged "Player", under the marker
inline const std::string kOnFoot = "on-foot";               // conjuntodoplayer
inline const std::string kCharacter = "character";          // the walking player ("PERSON")
inline const std::string kOnFootCanvas = "on-foot-canvas";
inline const std::string kHud = "hud";
inline const std::string kMoney = "hud-money";
inline const std::string kFineNotice = "hud-fine";
inline const std::string kControlAd = "ads-control";
inline const std::string kGps = "gps";
inline const std::string kGpsTarget = "gps-target";  // irgps of every job
inline const std::string kAtivarGps = "gps-switch";  // AtivarGPS, on the marker
inline const std::string kChooser = "chooser";       // escolhercarro
inline const std::string kDealer = "dealer";         // SelectionCar
}  // namespace ids

inline constexpr int kCars = 5;
// Wheel models on every car ("car0-wheel-fl-s0" ... "-s13"); the shops and the catalogue share
// the index.
inline constexpr int kWheelModels = 14;
// The car of chooser index k: "car0" and its parts "car0-canvas", ...
std::string CarId(int k);
std::string CarPart(int k, const std::string& part);
// The chooser car that dealership vehicle i (0-based) drives as.
inline int CarOfVehicle(int vehicle) {
    return vehicle % kCars;
}

// The reset control of a vehicle's driving screen and its ResetVehicle (city_reset.cpp).
void AddResetControl(City& city, const std::string& vehicle, const std::string& canvas,
                     const std::string& rig);

// ---- shared building helpers -----------------------------------------------------------------

// A box of `size` centred at `centre` (local to `parent`), drawn with `material`; solid unless
// `solid` is false. Returned for more components.
Obj Box(City& city, const std::string& id, const std::string& parent, V3 centre, V3 size,
        const std::string& material, bool solid = true, double yaw = 0, bool shadows = true);
// A cylinder standing on `base`, `diameter` wide and `height` tall.
Obj Post(City& city, const std::string& id, const std::string& parent, V3 base, double diameter,
         double height, const std::string& material, bool solid = true);
// The centre of the top of the (first) block of a use.
V3 BlockTop(const City& city, BlockUse use);
// A trigger volume of `size` whose bottom is at `base`, turned by `yaw` degrees.
Obj Zone(City& city, const std::string& id, const std::string& parent, V3 base, V3 size,
         double yaw = 0);
// A building standing on `foot`: the art kit's block that fits the lot best, in a facade colour
// of the seed's choosing (a plain box and roof when none fits).
// `yaw`: the heading its front (door, balconies) faces; 0 faces +Z.
void Building(City& city, const std::string& id, const std::string& parent, V3 foot, double w,
              double d, double h, double yaw);
void Building(City& city, const std::string& id, const std::string& parent, V3 foot, double w,
              double d, double h);
// A two-axle trailer on wheel colliders ("id-wc1" ... "id-wc4"; Carretinha keeps the wheel
// models on them), its bar pointing forward, with rotacaocarretinha to right it again.
Obj TrailerBody(City& city, const std::string& id, Place at, const std::string& bedMaterial);
// A car of the art kit (no physics) in `paint`, for displays and props.
Obj CarModel(City& city, const std::string& id, const std::string& parent, V3 at, double yaw,
             int kind, const std::string& paint, double scale = 1.0);

// An object drawing the art kit's data/models/<file>.glb at `at`, turned `yaw` degrees; the
// model's materials named in `swaps` ({"Facade", "BuildingFacade3"}) are drawn with the scene's
// materials instead (city_models.cpp).
Obj PlaceModel(City& city, const std::string& id, const std::string& parent,
               const std::string& file, V3 at, double yaw = 0,
               std::initializer_list<std::pair<std::string, std::string>> swaps = {});

// The model's nodes named in `nodes` ({"WheelFL", "car0-wheel-fl-s0"}) land on those objects of
// the scene instead of new ones, so the game reaches them by their own ids.
void BindNodes(Obj& placed, std::initializer_list<std::pair<std::string, std::string>> nodes);

// Material names (made by BuildMaterials).
namespace mat {
inline const std::string kAsphalt = "Asphalt", kConcrete = "Concrete", kKerb = "Kerb",
                         kLine = "LaneLine", kStopLine = "StopLine", kGrass = "Grass",
                         kSand = "Sand", kWater = "Water", kTrunk = "Trunk", kLeaves = "Leaves",
                         kPole = "Pole", kLamp = "LampGlow", kRedLamp = "RedLamp",
                         kGreenLamp = "GreenLamp", kLightHead = "LightHead", kTyre = "Tyre",
                         kGlass = "Glass", kRoute = "Route", kZone = "ZoneGlow", kBeacon = "Beacon",
                         kSkin = "Skin", kShirt = "Shirt", kShorts = "Shorts",
                         kSpeaker = "SpeakerBox", kWood = "Wood", kIron = "Iron", kGold = "Gold",
                         kRoof = "Roof", kSign = "Sign", kSidewalk = "Sidewalk",
                         kMarkWhite = "MarkWhite", kSeaWater = "SeaWater";
// The palette's facade colours, which the building models' "Facade" material takes.
inline constexpr int kBuildingFacades = 7;
std::string BuildingFacade(int n);
// Facades and roofs of the buildings, and the 25 paints of the dealership's vehicles.
inline constexpr int kFacades = 8;
inline constexpr int kPaints = 25;
std::string Facade(int n);
std::string Paint(int n);
std::string Icon(const std::string& what);  // an unlit map icon colour
}  // namespace mat

}  // namespace citygen
