// World glue: the places the tow services and resets put the player at, the limbo under the map,
// water resets, the minimap camera in the top right corner with its icons, and beach props that
// come out while the player drives by the beach.

#include "tools/citygen/city.hpp"

namespace citygen {
namespace {

void Markers(City& city) {
    Scene& s = city.scene;
    s.Object("places");
    s.Object("place-home", "places")
        .Pos(city.motoSpot.at + V3{0, 0.3, 0})
        .Rot({0, city.motoSpot.yaw, 0});
    s.Object("place-car-home", "places")
        .Pos(city.parking[0].at + V3{0, 0.03, 0})
        .Rot({0, city.parking[0].yaw, 0});
    s.Object("place-fuel", "places")
        .Pos(city.fuelSpot.at + V3{0, 0.3, 0})
        .Rot({0, city.fuelSpot.yaw, 0});
    s.Object("place-water-return", "places")
        .Pos(city.waterReturn.at)
        .Rot({0, city.waterReturn.yaw, 0});
    s.Object("place-limbo", "places").Pos(city.limboReturn.at).Rot({0, city.limboReturn.yaw, 0});
}

// Below the whole map: whatever falls through is put back at home.
void Limbo(City& city) {
    Obj limbo = Zone(city, "limbo", "", {0, -80, -100}, {2000, 50, 2000});
    std::vector<std::pair<std::string, std::string>> falling;
    for (int k = 0; k < kCars; ++k)
        falling.push_back({CarId(k), "carro" + std::to_string(k + 1)});
    falling.push_back({"moto", "moto"});
    falling.push_back({ids::kCharacter, "PERSON"});
    for (const auto& [object, tag] : falling)
        limbo.Add(
            "CAIRNOLIMBO",
            {{"player", "#" + object}, {"lugarpraguinchar", "#place-limbo"}, {"tagobj", tag}});
    // The walking player who wades into the sea comes back to the beach.
    city.scene.Get(ids::kCharacter)
        .Add("Cairemagua", {{"carro", "#" + ids::kCharacter + "/Transform"},
                            {"localircarro", "#place-water-return/Transform"}});
}

void Minimap(City& city) {
    Scene& s = city.scene;
    Obj cam = s.Object("minimap");
    cam.Pos({city.start.at.x, 332, city.start.at.z}).Rot({90, 0, 0});
    cam.Add("Camera",
            {{"depth", 5},
             {"orthographic", true},
             {"orthographicSize", 80},
             {"nearClipPlane", 1},
             {"farClipPlane", 420},
             {"viewport", {{"x", 0.79}, {"y", 0.025}, {"width", 0.19}, {"height", 0.338}}},
             {"cullingMask", Json::array({layer::kWorld, layer::kTraffic, layer::kPlayerVehicle,
                                          layer::kRoute, layer::kMapIcon})},
             {"clearColor", Colour(0.1, 0.22, 0.12)}});
    cam.Add("minimapa", {{"marcador", "#" + ids::kMarker + "/Transform"}});
    // Icons of the places, turned to the minimap camera every frame.
    const Plan& p = city.plan;
    struct Icon {
        const char* what;
        BlockUse use;
    };
    const Icon icons[] = {{"fuel", BlockUse::Fuel},         {"dealer", BlockUse::Dealership},
                          {"workshop", BlockUse::Workshop}, {"jobs", BlockUse::Jobs},
                          {"house", BlockUse::House},       {"shops", BlockUse::Shops},
                          {"home", BlockUse::Home}};
    s.Object("map-icons");
    Json list = Json::array();
    auto add = [&](const std::string& what, V3 at) {
        const std::string id = "icon-" + what;
        s.Object(id, "map-icons").Layer(layer::kMapIcon).Pos({at.x, 60, at.z});
        Obj disc = s.Object(id + "-disc", id);
        disc.Layer(layer::kMapIcon).Rot({90, 0, 0}).Scale({10, 0.1, 10});
        disc.Add(
            "MeshRenderer",
            {{"shape", "cylinder"}, {"sharedMaterial", mat::Icon(what)}, {"castShadows", false}});
        list.push_back("#" + id + "/Transform");
    };
    for (const Icon& i : icons) {
        int bi = 0, bj = 0;
        p.Find(i.use, bi, bj);
        add(i.what, p.BlockCentre(bi, bj));
    }
    add("beach", city.beachShop.at);
    s.Get("map-icons")
        .Add("BillBoardIcones", {{"icones", list}, {"cameraMinimapa", "#minimap/Transform"}});
}

// Umbrellas and towels on the sand, switched on while the player's vehicle is at the beach.
void BeachProps(City& city) {
    Scene& s = city.scene;
    const Plan& p = city.plan;
    s.Object("beach-props").Active(false);
    const double z = (p.townMin() + p.shoreZ()) / 2 - 6;
    for (int n = 0; n < 10; ++n) {
        const double x = p.townMin() + 30 + n * (p.townMax() - p.townMin() - 60) / 9;
        if (std::abs(x - city.beachShop.at.x) < 14 || std::abs(x - city.beachLaunch.at.x) < 8)
            continue;
        const std::string id = "umbrella" + std::to_string(n);
        Post(city, id, "beach-props", {x, 0, z}, 0.08, 2.4, mat::kSign, false);
        Obj top = s.Object(id + "-top", "beach-props");
        top.Pos({x, 2.4, z}).Scale({3, 0.5, 3});
        top.Add("MeshRenderer", {{"shape", "sphere"}, {"sharedMaterial", mat::Paint(n * 2 % 25)}});
        Box(city, id + "-towel", "beach-props", {x + 1.2, 0.02, z + 0.5}, {1, 0.02, 2},
            mat::Paint((n * 5 + 3) % 25), false, 0, false);
    }
    Zone(city, "beach-zone", "", {0, 0, (p.townMin() + p.shoreZ()) / 2},
         {p.townMax() - p.townMin(), 4, p.beachDepth + 16})
        .Add("AIOtimization", {{"objects", Json::array({"#beach-props"})}});
}

}  // namespace

void BuildWorld(City& city) {
    Markers(city);
    Limbo(city);
    Minimap(city);
    BeachProps(city);
}

}  // namespace citygen
