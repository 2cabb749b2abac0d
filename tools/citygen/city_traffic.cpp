// Traffic: the controller and its spawn points, the waypoints of every lane (an entry before each
// crossing, an exit after it; an entry leads straight on, right and left, never back), a set of
// lights at every crossing where three or four streets meet, and three vehicle templates.
//
// The barriers of red lights are low slabs (16 cm) on the sensed layer, and the traffic's sensor
// rays start 8 cm above the road: the player's car drives over a red light's barrier (its body
// is higher, its wheel rays skip the layer) while the traffic stops in front of it. The player's
// vehicles carry a sensor plate of their own at that height, so the traffic sees them too.

#include "tools/artkit/vehicle_sizes.hpp"
#include "tools/citygen/city.hpp"

namespace citygen {
namespace {

constexpr double kEntryAt = 9;      // entry waypoints, before a crossing's centre
constexpr double kExitAt = 9;       // exit waypoints, after it
constexpr double kBarrierAt = 6.5;  // stop lines (barriers), before the centre
// A light's whole cycle, every approach green once, in seconds: from kCycle to kCycle + 4, so a
// red lasts at most some 20 s and the town's lights do not all change at once.
constexpr double kCycle = 20;
// The fine trigger lies past the stop line, from kFineFrom past it to the edge of the crossing:
// a car that stops with its nose a little over the line is never fined, and traffic crossing
// on green never touches it.
constexpr double kFineFrom = 0.6;

std::string Waypoint(const char* kind, int i, int j, int d) {
    return std::string("wp-") + kind + "-" + std::to_string(i) + "-" + std::to_string(j) + "-" +
           std::to_string(d);
}

bool HasExit(const Plan& p, int i, int j, int d) {
    StepFrom(d, i, j);
    return p.Inside(i, j);
}

bool HasEntry(const Plan& p, int i, int j, int d) {
    return HasExit(p, i, j, Opposite(d));
}

void Waypoints(City& city) {
    const Plan& p = city.plan;
    Scene& s = city.scene;
    s.Object("waypoints");
    for (int i = 0; i < p.streets(); ++i)
        for (int j = 0; j < p.streets(); ++j)
            for (int d = 0; d < 4; ++d) {
                if (HasExit(p, i, j, d)) {
                    int ni = i, nj = j;
                    StepFrom(d, ni, nj);
                    Obj o = s.Object(Waypoint("exit", i, j, d), "waypoints");
                    o.Pos(p.OnLane(i, j, d, kExitAt)).Rot(Facing(d));
                    o.Add("BoxCollider", {{"isTrigger", true},
                                          {"size", Vec(4.6, 3, 6)},
                                          {"center", Vec(0, 1.5, 0)}});
                    o.Add("AIWaypoint",
                          {{"nextWaypoint",
                            Json::array({"#" + Waypoint("entry", ni, nj, d) + "/Transform"})}});
                }
                if (HasEntry(p, i, j, d)) {
                    Json next = Json::array();
                    for (int turn : {d, RightOf(d), LeftOf(d)})
                        if (HasExit(p, i, j, turn))
                            next.push_back("#" + Waypoint("exit", i, j, turn) + "/Transform");
                    Obj o = s.Object(Waypoint("entry", i, j, d), "waypoints");
                    o.Pos(p.OnLane(i, j, d, -kEntryAt)).Rot(Facing(d));
                    o.Add("BoxCollider", {{"isTrigger", true},
                                          {"size", Vec(4.6, 3, 4)},
                                          {"center", Vec(0, 1.5, 0)}});
                    o.Add("AIWaypoint", {{"nextWaypoint", next}});
                }
            }
}

// One light per approach, green in turn; each with its barrier, lamps on a post at the corner,
// and a fine trigger hung under its red lamp so that only running the red is fined.
void Crossing(City& city, int i, int j) {
    const Plan& p = city.plan;
    Scene& s = city.scene;
    const std::string id = "lights-" + std::to_string(i) + "-" + std::to_string(j);
    Obj crossing = s.Object(id, "crossings");
    crossing.Pos(p.Crossing(i, j));
    Json lights = Json::array();
    for (int d = 0; d < 4; ++d) {
        if (!HasEntry(p, i, j, d)) continue;
        const std::string l = id + "-" + std::to_string(d);
        const V3 back = Heading(d) * -1.0, right = RightVector(d);
        const V3 stop = back * kBarrierAt + right * p.lane();
        Obj barrier = s.Object(l + "-barrier", id);
        barrier.Layer(layer::kSensed).Pos(stop + V3{0, kBarrierHeight / 2, 0}).Rot(Facing(d));
        barrier.Add("BoxCollider", {{"size", Vec(p.half() - 0.4, kBarrierHeight, 0.4)}});
        // The light stands on the pavement at the corner, facing the approach: the art kit's
        // traffic light, whose red and green lamps land on the objects the lights switch. The
        // amber lamp stays dark.
        const V3 post = back * (p.half() + 1.2) + right * (p.half() + 1.0) + V3{0, p.kerb, 0};
        const double facing = 90.0 * d + 180;
        Obj light = PlaceModel(city, l + "-post", id, "trafficlight", post, facing);
        BindNodes(
            light,
            {{"LampRed", l + "-red"}, {"LampAmber", l + "-amber"}, {"LampGreen", l + "-green"}});
        s.Object(l + "-amber", l + "-post").Active(false);
        const V3 redAt{0, 3.58, 0.235}, greenAt{0, 3.02, 0.235};  // the model's lamp nodes
        s.Object(l + "-red", l + "-post").Pos(redAt);
        // The fine trigger past the stop line, in the red lamp's frame.
        const double fineNear = kBarrierAt - kFineFrom, fineFar = p.half() + 0.2;
        const V3 fineAt = back * ((fineNear + fineFar) / 2) + right * p.lane();
        const V3 local = Unturn(fineAt - post, facing) - redAt;
        Obj fine = Zone(city, l + "-fine", l + "-red", local,
                        {p.half() - 0.4, 3, fineNear - fineFar}, 90.0 * d - facing);
        fine.Add("Multa", {{"fineAmount", 150},
                           {"fineNotice", "#" + ids::kFineNotice + "/Text"},
                           {"noticeSeconds", 3}});
        s.Object(l + "-green", l + "-post").Pos(greenAt);
        lights.push_back({{"collider", barrier.ref("BoxCollider")},
                          {"green", "#" + l + "-green"},
                          {"red", "#" + l + "-red"}});
    }
    const double cycle = kCycle + ((i * 3 + j) % 5);
    crossing.Add("TrafficLights", {{"trafficLights", lights},
                                   {"time", Round(cycle / static_cast<double>(lights.size()))}});
}

void Crossings(City& city) {
    const Plan& p = city.plan;
    city.scene.Object("crossings");
    for (int i = 0; i < p.streets(); ++i)
        for (int j = 0; j < p.streets(); ++j) {
            int approaches = 0;
            for (int d = 0; d < 4; ++d)
                approaches += HasEntry(p, i, j, d);
            if (approaches >= 3) Crossing(city, i, j);
        }
}

struct AiKind {
    const char* id;
    int maxVelocity;
    double length, height;
    double colour[3];
    artkit::CarKind model;
};

void VehicleTemplate(City& city, const AiKind& k) {
    Scene& s = city.scene;
    const std::string id = k.id;
    const std::string paint =
        s.Material(id + "-paint", {{"shader", "Standard"},
                                   {"color", Colour(k.colour[0], k.colour[1], k.colour[2])},
                                   {"floats", {{"_Metallic", 0.4}, {"_Glossiness", 0.6}}}});
    Obj car = s.Template(id);
    car.Tag("AI").Layer(layer::kTraffic);
    Json wheels = Json::array();
    car.Add("BoxCollider",
            {{"size", Vec(1.9, k.height, k.length)}, {"center", Vec(0, k.height / 2, 0)}});
    car.Add("Rigidbody", {{"isKinematic", true}, {"mass", 1200}});
    car.Add("AudioSource",
            {{"clip", "Hum"}, {"loop", true}, {"playOnAwake", true}, {"volume", 0.2}});
    // The sensor origin, just in front of the box, low enough to see the barriers.
    Obj sensor = s.Template(id + "-sensor", id);
    sensor.Pos({0, kSensorHeight, k.length / 2 + 0.15});
    sensor.Add("AudioSource", {{"clip", "Horn"}, {"volume", 0.6}});
    // Drawn by the art kit's model in the kind's paint; its wheels land on the pivots the
    // vehicle spins, and its brake lamps on a switched-off object (the traffic shows none).
    const artkit::CarSpec& spec = artkit::SpecOf(k.model);
    car.Add("ModelRenderer",
            {{"model", s.Model(spec.file)},
             {"materialOverrides", Json::array({{{"name", "Paint"}, {"material", paint}}})}});
    s.Template(id + "-brake-lamps", id).Active(false);
    const char* nodes[4] = {"WheelRL", "WheelFL", "WheelRR", "WheelFR"};
    Json& bindings = car.Fields("ModelRenderer")["nodeObjects"];
    bindings = Json::array({{{"node", "BrakeLamps"}, {"object", "#" + id + "-brake-lamps"}}});
    int n = 0;
    for (double x : {-spec.track / 2, spec.track / 2})
        for (double z : {artkit::RearAxleZ(spec), artkit::FrontAxleZ(spec)}) {
            const std::string w = id + "-wheel" + std::to_string(n);
            Obj pivot = s.Template(w, id);
            pivot.Pos({x, spec.wheelRadius, z});
            bindings.push_back({{"node", nodes[n++]}, {"object", "#" + w}});
            wheels.push_back(pivot.ref("Transform"));
        }
    car.Add("AIVehicle", {{"maxVelocity", k.maxVelocity},
                          {"sensorStartPosition", sensor.ref("Transform")},
                          {"ObjstacleLayer", Json::array({layer::kSensed, layer::kTraffic,
                                                          layer::kPlayerVehicle, layer::kPerson})},
                          {"wheels", wheels},
                          {"mask", Json::array({layer::kWorld})}});
}

void Spawner(City& city) {
    const Plan& p = city.plan;
    Scene& s = city.scene;
    const AiKind kinds[] = {
        {"ai-sedan", 45, 4.4, 1.5, {0.7, 0.7, 0.72}, artkit::CarKind::Sedan},
        {"ai-taxi", 50, 4.3, 1.5, {0.95, 0.75, 0.05}, artkit::CarKind::Hatchback},
        {"ai-van", 40, 5.0, 2.1, {0.85, 0.85, 0.85}, artkit::CarKind::Van}};
    const double chances[] = {0.45, 0.3, 0.25};
    Json entries = Json::array();
    for (int k = 0; k < 3; ++k) {
        VehicleTemplate(city, kinds[k]);
        entries.push_back({{"vehicleTemplate", std::string("#") + kinds[k].id},
                           {"chanceInstantiate", chances[k]}});
    }
    Obj traffic = s.Object("traffic");
    // Dense around the player: spawned from just out of sight, gone beyond a few blocks.
    traffic.Add("AIController", {{"vehiclesToInstantiate", entries},
                                 {"minDistanceToInstantiate", 35},
                                 {"distanceToDestroy", 140},
                                 {"timeToIntantiate", 4},
                                 {"timeToCheck", 1},
                                 {"maxVehicles", 24}});
    // A spawn point in about two lanes in five, mid-way between two crossings.
    int n = 0;
    for (int i = 0; i < p.streets(); ++i)
        for (int j = 0; j < p.streets(); ++j)
            for (int d = 0; d < 4; ++d) {
                if (!HasExit(p, i, j, d) || (i * 7 + j * 5 + d * 3) % 5 > 1) continue;
                int ni = i, nj = j;
                StepFrom(d, ni, nj);
                Obj o = s.Object("spawn" + std::to_string(n++), "traffic");
                o.Pos(p.OnLane(i, j, d, p.pitch() / 2)).Rot(Facing(d));
                o.Add("BoxCollider",
                      {{"isTrigger", true}, {"size", Vec(4, 2, 6.5)}, {"center", Vec(0, 1, 0)}});
                o.Add("AIInstantiate",
                      {{"nextWaypoint", "#" + Waypoint("entry", ni, nj, d) + "/Transform"}});
            }
}

}  // namespace

void BuildTraffic(City& city) {
    Scene& s = city.scene;
    s.Clip("Hum", {{"sound", "engineHum"}, {"length", 2.0}});
    s.Clip("Horn", {{"sound", "horn"}, {"length", 0.6}});
    Waypoints(city);
    Crossings(city);
    Spawner(city);
}

}  // namespace citygen
