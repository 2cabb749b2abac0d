/*
 * Turns a seed into the text of a whole city scene. The seed feeds one random generator, which the
 * plan draws from first; a run of builders then works on a shared City, two passes go over the
 * finished scene, and the scene is written out as text. The helpers before that create named
 * objects under a parent for boxes, posts, trigger zones and cars.
 */
#include "tools/citygen/city.hpp"

#include <cmath>

namespace citygen {

std::string CarId(int k) {
    return "car" + std::to_string(k);
}

// CarPart(2, "DoorL") gives "car2-DoorL".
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
    // Height is halved twice for different reasons: a 3 m post is raised 1.5 to stand on its base,
    // and scaled 1.5 because the mesh is already 2 tall.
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
    // The size goes in the collider, leaving the object unscaled with its origin at the zone's
    // floor; hence the centre raised by half the height.
    o.Add("BoxCollider",
          {{"isTrigger", true}, {"size", Vec(size)}, {"center", Vec(0, size.y / 2, 0)}});
    return o;
}

Obj CarModel(City& city, const std::string& id, const std::string& parent, V3 at, double yaw,
             int kind, const std::string& paint, double scale) {
    // 0 hatchback, 1 sports car, 2 pickup, 3 SUV, 4 saloon: the art kit's models in `paint`.
    static const char* kModels[5] = {"hatchback", "sports", "pickup", "suv", "sedan"};
    // The double remainder keeps negative kinds in range: -1 gives 4, the saloon, and 7 gives 2.
    // This order is not CarKind's, where Sedan is 1.
    Obj root =
        PlaceModel(city, id, parent, kModels[((kind % 5) + 5) % 5], at, yaw, {{"Paint", paint}});
    if (scale != 1.0) root.Scale({scale, scale, scale});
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
    BuildDressing(city);
    MarkStaticScenery(scene);
    SkyForCameras(scene);
    return scene.Text();
}

}  // namespace citygen
