#include "tools/citygen/city.hpp"

#include <cmath>

namespace citygen {

std::string CarId(int k) {
    return "car" + std::to_string(k);
}

std::string CarPart(int k, const std::string& part) {
    return CarId(k) + "-" + part;
}

Obj Box(City& city, const std::string& id, const std::string& parent, V3 centre, V3 size,
        const std::string& material, bool solid, double yaw, bool shadows) {
    Obj o = city.scene.Object(id, parent);
    o.Pos(centre).Rot({0, yaw, 0}).Scale(size);
    Json renderer = {{"shape", "box"}, {"sharedMaterial", material}};
    if (!shadows) renderer["castShadows"] = false;
    o.Add("MeshRenderer", renderer);
    if (solid) o.Add("BoxCollider");
    return o;
}

Obj Post(City& city, const std::string& id, const std::string& parent, V3 base, double diameter,
         double height, const std::string& material, bool solid) {
    // The unit cylinder is 1 across and 2 tall, centred on its object.
    Obj o = city.scene.Object(id, parent);
    o.Pos(base + V3{0, height / 2, 0}).Scale({diameter, height / 2, diameter});
    o.Add("MeshRenderer", {{"shape", "cylinder"}, {"sharedMaterial", material}});
    if (solid) o.Add("BoxCollider", {{"size", Vec(1, 2, 1)}});
    return o;
}

V3 BlockTop(const City& city, BlockUse use) {
    int bi = 0, bj = 0;
    city.plan.Find(use, bi, bj);
    return city.plan.BlockCentre(bi, bj) + V3{0, city.plan.kerb, 0};
}

Obj Zone(City& city, const std::string& id, const std::string& parent, V3 base, V3 size,
         double yaw) {
    Obj o = city.scene.Object(id, parent);
    o.Pos(base).Rot({0, yaw, 0});
    o.Add("BoxCollider",
          {{"isTrigger", true}, {"size", Vec(size)}, {"center", Vec(0, size.y / 2, 0)}});
    return o;
}

namespace {
struct CarShape {
    V3 body, bodyAt, cabin, cabinAt;
    double wheelX, wheelZ;
};
// 0 hatchback, 1 sports car, 2 pickup, 3 SUV, 4 saloon.
CarShape ShapeOf(int kind) {
    switch (kind) {
        case 1:
            return {{1.8, 0.55, 4.3}, {0, 0.7, 0}, {1.5, 0.42, 1.9}, {0, 1.17, -0.3}, 0.8, 1.4};
        case 2:
            return {{1.95, 0.8, 5.1}, {0, 0.9, 0}, {1.85, 0.75, 1.9}, {0, 1.67, 0.9}, 0.86, 1.65};
        case 3:
            return {{1.9, 0.85, 4.6}, {0, 0.95, 0}, {1.8, 0.7, 2.9}, {0, 1.72, -0.3}, 0.84, 1.5};
        case 4:
            return {{1.8, 0.6, 4.7}, {0, 0.75, 0}, {1.6, 0.5, 2.3}, {0, 1.3, -0.15}, 0.8, 1.55};
        default:
            return {{1.75, 0.7, 4.0}, {0, 0.8, 0}, {1.6, 0.55, 2.2}, {0, 1.42, -0.2}, 0.78, 1.3};
    }
}
}  // namespace

Obj CarModel(City& city, const std::string& id, const std::string& parent, V3 at, double yaw,
             int kind, const std::string& paint, double scale) {
    Obj root = city.scene.Object(id, parent);
    root.Pos(at).Rot({0, yaw, 0});
    if (scale != 1.0) root.Scale({scale, scale, scale});
    const CarShape s = ShapeOf(kind);
    Box(city, id + "-body", id, s.bodyAt, s.body, paint, false);
    Box(city, id + "-cabin", id, s.cabinAt, s.cabin, mat::kGlass, false);
    int n = 0;
    for (double x : {-s.wheelX, s.wheelX})
        for (double z : {-s.wheelZ, s.wheelZ}) {
            Obj w = city.scene.Object(id + "-wheel" + std::to_string(n++), id);
            w.Pos({x, 0.33, z}).Rot({0, 0, 90}).Scale({0.66, 0.12, 0.66});
            w.Add("MeshRenderer", {{"shape", "cylinder"}, {"sharedMaterial", mat::kTyre}});
        }
    return root;
}

std::string CityText(uint64_t seed) {
    Scene scene("Avenida's city, written by tools/citygen (seed " + std::to_string(seed) +
                "); regenerate it rather than editing it by hand: see docs/city.md.");
    Rng rng(seed);
    City city{scene, MakePlan(rng), rng, seed};
    BuildMaterials(city);
    BuildGround(city);
    BuildTraffic(city);
    BuildGps(city);
    BuildPlayer(city);
    BuildVehicles(city);
    BuildJobs(city);
    BuildShops(city);
    BuildWorld(city);
    BuildPayments(city);
    BuildBeach(city);
    BuildYardBay(city);
    BuildGpsMenu(city);
    return scene.Text();
}

}  // namespace citygen
