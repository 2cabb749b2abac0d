// The ground the city stands on: road tiles, crossings and lane lines; the blocks (raised slabs
// whose edge is the kerb); buildings, parks, street lights; the grass around the town and the
// beach and sea to its south. Also the fixed places the other parts put things at.

#include <algorithm>
#include <cmath>

#include "tools/artkit/building_sizes.hpp"
#include "tools/citygen/city.hpp"

namespace citygen {
namespace {

constexpr double kTile = 0.5;  // road tiles and ground are boxes this thick, top at y = 0

std::string Id(const char* what, int a, int b, int c = -1) {
    std::string s = std::string(what) + "-" + std::to_string(a) + "-" + std::to_string(b);
    if (c >= 0) s += "-" + std::to_string(c);
    return s;
}

void Roads(City& city) {
    const Plan& p = city.plan;
    Scene& s = city.scene;
    s.Object("roads");
    const double length = p.pitch() - p.road;
    for (int i = 0; i < p.streets(); ++i)
        for (int j = 0; j < p.streets(); ++j) {
            const V3 c = p.Crossing(i, j);
            Box(city, Id("crossing", i, j), "roads", c + V3{0, -kTile / 2, 0},
                {p.road, kTile, p.road}, mat::kAsphalt, true, 0, false);
            // The tiles north and east of this crossing, with their centre lines.
            if (j + 1 < p.streets()) {
                const V3 mid = c + V3{0, 0, p.pitch() / 2};
                Box(city, Id("road-ns", i, j), "roads", mid + V3{0, -kTile / 2, 0},
                    {p.road, kTile, length}, mat::kAsphalt, true, 0, false);
                Box(city, Id("line-ns", i, j), "roads", mid + V3{0, 0.01, 0},
                    {0.2, 0.02, length - 4}, mat::kLine, false, 0, false);
            }
            if (i + 1 < p.streets()) {
                const V3 mid = c + V3{p.pitch() / 2, 0, 0};
                Box(city, Id("road-ew", i, j), "roads", mid + V3{0, -kTile / 2, 0},
                    {length, kTile, p.road}, mat::kAsphalt, true, 0, false);
                Box(city, Id("line-ew", i, j), "roads", mid + V3{0, 0.01, 0},
                    {length - 4, 0.02, 0.2}, mat::kLine, false, 0, false);
            }
            // A stop line across each lane that comes into the crossing.
            for (int d = 0; d < 4; ++d) {
                int pi = i, pj = j;
                StepFrom(Opposite(d), pi, pj);
                if (!p.Inside(pi, pj)) continue;
                // Before the zebra crossing that lies across the street's end.
                const V3 at = p.OnLane(i, j, d, -(p.half() + 4.2)) + V3{0, 0.01, 0};
                Box(city, Id("stop", i, j, d), "roads", at, {p.half() - 0.3, 0.02, 0.4},
                    mat::kStopLine, false, 90.0 * d, false);
            }
        }
}

void Tree(City& city, const std::string& id, const std::string& parent, V3 base) {
    PlaceModel(city, id, parent, city.rng.Chance(0.6) ? "tree" : "tree_small", base,
               city.rng.Range(0, 360));
}

void Palm(City& city, const std::string& id, const std::string& parent, V3 base) {
    PlaceModel(city, id, parent, "palm", base, city.rng.Range(0, 360));
}

// A street lamp whose arm reaches over the road on heading `yaw`.
void StreetLight(City& city, const std::string& id, const std::string& parent, V3 base,
                 double yaw) {
    PlaceModel(city, id, parent, "streetlamp", base, yaw);
}

void Blocks(City& city) {
    const Plan& p = city.plan;
    Scene& s = city.scene;
    s.Object("blocks");
    const double inner = p.block - 2 * p.pavement;  // the part of a block inside its pavement
    for (int bj = 0; bj < p.blocks; ++bj)
        for (int bi = 0; bi < p.blocks; ++bi) {
            const V3 c = p.BlockCentre(bi, bj);
            const std::string id = Id("block", bi, bj);
            const double slab = p.kerb + kTile;
            Box(city, id, "blocks", c + V3{0, p.kerb - slab / 2, 0}, {p.block, slab, p.block},
                mat::kSidewalk, true, 0, false);
            const V3 top = c + V3{0, p.kerb, 0};
            const BlockUse use = p.Use(bi, bj);
            if (use == BlockUse::Buildings) {
                // Two to four lots across each way; taller towards the middle of the town.
                const int nx = city.rng.Int(1, 4), nz = city.rng.Int(1, 4);
                const double centre = std::hypot(c.x, c.z) / (p.pitch() * p.blocks / 2);
                const double tall = std::clamp(1.4 - centre, 0.35, 1.0);
                for (int a = 0; a < nx; ++a)
                    for (int b = 0; b < nz; ++b) {
                        const double lw = inner / nx, ld = inner / nz;
                        const double w = lw - city.rng.Range(1.5, 4.0);
                        const double d = ld - city.rng.Range(1.5, 4.0);
                        const double h = city.rng.Range(8, 46) * tall;
                        const V3 foot =
                            top + V3{-inner / 2 + lw * (a + 0.5), 0, -inner / 2 + ld * (b + 0.5)};
                        const V3 off = foot - top;
                        const double yaw = std::abs(off.x) > std::abs(off.z)
                                               ? (off.x > 0 ? 90 : 270)
                                               : (off.z > 0 ? 0 : 180);
                        Building(city, id + "-b" + std::to_string(a * 3 + b), "blocks", foot, w, d,
                                 std::max(h, 6.0), yaw);
                    }
            } else if (use == BlockUse::Home) {
                // The square the player starts on: a lawn with trees and a fountain on its
                // west half; the east half, by the street, is where the vehicles park.
                Box(city, id + "-lawn", "blocks", top + V3{-12, 0.01, 0}, {inner / 2, 0.02, inner},
                    mat::kGrass, false, 0, false);
                Post(city, id + "-fountain", "blocks", top + V3{-12, 0, 0}, 6, 0.6, mat::kSign);
                Post(city, id + "-fountain-water", "blocks", top + V3{-12, 0.6, 0}, 5.2, 0.05,
                     mat::kWater, false);
                int n = 0;
                for (double z = -inner / 2 + 4; z < inner / 2 - 2; z += 8)
                    for (double x : {-inner / 2 + 3, -4.0})
                        if (std::abs(z) > 6)
                            Tree(city, id + "-tree" + std::to_string(n++), "blocks",
                                 top + V3{x, 0, z});
            } else if (use == BlockUse::Park) {
                Box(city, id + "-lawn", "blocks", top + V3{0, 0.01, 0}, {inner, 0.02, inner},
                    mat::kGrass, false, 0, false);
                int n = 0;
                for (double x = -inner / 2 + 5; x < inner / 2 - 2; x += 9)
                    for (double z = -inner / 2 + 5; z < inner / 2 - 2; z += 9) {
                        if (city.rng.Chance(0.35)) continue;
                        Tree(city, id + "-tree" + std::to_string(n++), "blocks",
                             top + V3{x + city.rng.Range(-2, 2), 0, z + city.rng.Range(-2, 2)});
                    }
            }
        }
}

bool Ordinary(BlockUse use) {
    return use == BlockUse::Buildings || use == BlockUse::Park;
}

void StreetLights(City& city) {
    const Plan& p = city.plan;
    city.scene.Object("street-lights");
    const double side = p.half() + 1.0;
    int n = 0;
    // One light at the middle of each block face, on alternate sides along a street; the
    // streets at the town's edge have them on the town's side only.
    for (int i = 0; i < p.streets(); ++i)
        for (int j = 0; j + 1 < p.streets(); ++j) {
            double sign = (i + j) % 2 ? 1 : -1;
            if (i == 0) sign = 1;
            if (i == p.blocks) sign = -1;
            const V3 ns = p.Crossing(i, j) + V3{side * sign, p.kerb, p.pitch() / 2};
            const V3 ew = p.Crossing(j, i) + V3{p.pitch() / 2, p.kerb, side * sign};
            // Not in front of the places the player drives into.
            const int near = i + (sign > 0 ? 0 : -1);
            if (Ordinary(p.Use(near, j)))
                StreetLight(city, "light" + std::to_string(n++), "street-lights", ns,
                            sign > 0 ? 270 : 90);
            if (Ordinary(p.Use(j, near)))
                StreetLight(city, "light" + std::to_string(n++), "street-lights", ew,
                            sign > 0 ? 180 : 0);
        }
}

// Grass to the west, north and east, the beach and the sea to the south, and walls at the
// edge of the map.
void Surroundings(City& city) {
    const Plan& p = city.plan;
    Scene& s = city.scene;
    s.Object("surroundings");
    const double lo = p.townMin(), hi = p.townMax(), margin = 60, shore = p.shoreZ();
    const double west = lo - margin, east = hi + margin, north = hi + margin;
    // The ground round the town: a slab to stand on, and on it a plane of 10 x 10 cells, so
    // that the fog, which the renderer works out at the corners of faces, spreads evenly.
    auto ground = [&](const char* id, double x0, double x1, double z0, double z1,
                      const std::string& material) {
        Obj slab = s.Object(id, "surroundings");
        slab.Pos({(x0 + x1) / 2, -kTile / 2, (z0 + z1) / 2})
            .Add("BoxCollider", {{"size", Vec(x1 - x0, kTile, z1 - z0)}});
        Obj top = s.Object(std::string(id) + "-top", id);
        top.Pos({0, kTile / 2, 0}).Scale({(x1 - x0) / 10, 1, (z1 - z0) / 10});
        top.Add("MeshRenderer",
                {{"shape", "plane"}, {"sharedMaterial", material}, {"castShadows", false}});
    };
    ground("grass-west", west, lo, shore, north, mat::kGrass);
    ground("grass-east", hi, east, shore, north, mat::kGrass);
    ground("grass-north", lo, hi, hi, north, mat::kGrass);
    ground("beach", lo, hi, shore, lo, mat::kSand);
    // The sea: a floor 3 m down, the water volume up to 0.4 m below the sand, and its surface.
    const double sea = 150, south = shore - sea;
    Box(city, "sea-floor", "surroundings", {(west + east) / 2, -3.25, shore - sea / 2},
        {east - west, kTile, sea}, mat::kSand, true, 0, false);
    Obj water = Zone(city, "sea", "surroundings", {(west + east) / 2, -3.0, shore - sea / 2},
                     {east - west, 2.6, sea});
    water.Tag("Agua");
    // Its surface: tiles of the art kit's sea, shallow along the beach, rolling with waves.
    s.Object("sea-surface", "surroundings");
    int tile = 0;
    for (double x = west + 50; x < east + 50; x += 100)
        for (int row = 0; row < 2; ++row)
            PlaceModel(city, "sea-tile" + std::to_string(tile++), "sea-surface",
                       row == 0 ? "sea_shore" : "sea", {x, -0.42, shore - 50 - 100 * row}, 0,
                       {{"Water", mat::kSeaWater}});
    // The edge of the map: walls the player's vehicles meet before the void.
    const double wall = 6;
    Box(city, "edge-west", "surroundings", {west - 1, wall / 2, (south + north) / 2},
        {2, wall, north - south}, mat::kConcrete);
    Box(city, "edge-east", "surroundings", {east + 1, wall / 2, (south + north) / 2},
        {2, wall, north - south}, mat::kConcrete);
    Box(city, "edge-north", "surroundings", {(west + east) / 2, wall / 2, north + 1},
        {east - west + 4, wall, 2}, mat::kConcrete);
    Box(city, "edge-south", "surroundings", {(west + east) / 2, wall / 2 - 3, south - 1},
        {east - west + 4, wall, 2}, mat::kConcrete);
    // Palms along the beach: a row by the promenade, and a second, between them, nearer the
    // water.
    int n = 0;
    for (double x = lo + 12; x < hi - 10; x += 26)
        Palm(city, "palm" + std::to_string(n++), "surroundings",
             {x + city.rng.Range(-4, 4), 0, lo - 8 + city.rng.Range(-2, 2)});
    for (double x = lo + 25; x < hi - 10; x += 26)
        Palm(city, "palm" + std::to_string(n++), "surroundings",
             {x + city.rng.Range(-4, 4), 0, lo - 21 + city.rng.Range(-3, 3)});
}

// The places other parts use, from the plan.
void Places(City& city) {
    const Plan& p = city.plan;
    int bi = 0, bj = 0;
    p.Find(BlockUse::Home, bi, bj);
    const V3 home = p.BlockCentre(bi, bj) + V3{0, p.kerb, 0};
    const double edge = p.block / 2;  // from the block's centre to its kerb
    city.start = {home + V3{edge - 15, 0, -8}, 90};
    city.parking[0] = {home + V3{edge - 8, 0, -5}, 90};
    city.motoSpot = {home + V3{edge - 8, 0, -11}, 90};
    p.Find(BlockUse::Dealership, bi, bj);
    const V3 dealer = p.BlockCentre(bi, bj) + V3{0, p.kerb, 0};
    city.parking[1] = {dealer + V3{-edge + 9, 0, 6}, 270};
    city.parking[2] = {dealer + V3{-edge + 9, 0, -4}, 270};
    city.parking[3] = {dealer + V3{-edge + 9, 0, -14}, 270};
    city.parking[4] = {dealer + V3{-edge + 9, 0, 16}, 270};
    // The beach: the jet ski shop by the road, the launch at the water's edge.
    const double beachMid = (p.townMin() + p.shoreZ()) / 2;
    city.beachShop = {{p.StreetAt(p.blocks / 2) + 24, 0, beachMid + 4}, 180};
    city.beachLaunch = {{p.StreetAt(p.blocks / 2) - 6, 0, p.shoreZ() + 5}, 180};
    city.jetInWater = {{p.StreetAt(p.blocks / 2) - 6, -0.5, p.shoreZ() - 12}, 180};
    city.waterReturn = {{p.StreetAt(p.blocks / 2) - 24, 0.2, beachMid + 6}, 90};
    // Whatever falls off the map comes back at home, on free ground across from the parked
    // vehicles (never on a parking place: a walker put back there would land inside the car).
    city.limboReturn = {home + V3{edge - 8, 1.0, 6}, 90};

    // Delivery places and tow pick-ups: kerbside lane points of street segments, drawn with
    // the seed; never in front of the fixed places' own blocks.
    struct Segment {
        int i, j, d;
    };
    std::vector<Segment> segments;
    for (int i = 0; i < p.streets(); ++i)
        for (int j = 0; j < p.streets(); ++j)
            for (int d = 0; d < 4; ++d) {
                int ni = i, nj = j;
                StepFrom(d, ni, nj);
                if (p.Inside(ni, nj)) segments.push_back({i, j, d});
            }
    for (std::size_t k = segments.size(); k > 1; --k)
        std::swap(segments[k - 1],
                  segments[static_cast<std::size_t>(city.rng.Int(0, static_cast<int>(k)))]);
    std::size_t next = 0;
    auto take = [&](double along, double out) {
        const Segment& g = segments[next++ % segments.size()];
        const V3 at = p.OnLane(g.i, g.j, g.d, along) + RightVector(g.d) * out;
        return Place{at, 90.0 * g.d};
    };
    for (int k = 0; k < 38; ++k)
        city.deliveries.push_back(take(p.pitch() * 0.45, 0));
    // The broken-down cars stand on the pavement beside the lane.
    for (int k = 0; k < 9; ++k) {
        Place place = take(p.pitch() * 0.55, p.half() - p.lane() + 1.3);
        place.at.y = p.kerb;
        city.towPickups.push_back(place);
    }
    p.Find(BlockUse::Fuel, bi, bj);
    const V3 fuel = p.BlockCentre(bi, bj) + V3{0, p.kerb, 0};
    city.fuelSpot = {fuel + V3{17.5, 0, -6}, 0};
    p.Find(BlockUse::Jobs, bi, bj);
    const V3 yard = p.BlockCentre(bi, bj) + V3{0, p.kerb, 0};
    city.yardSpot = {yard + V3{14, 0, -2}, 180};
    for (int k = 0; k < 3; ++k)
        city.towDropoffs.push_back({yard + V3{-14 + 9.0 * k, 0, -12}, 0});
}

}  // namespace

void Building(City& city, const std::string& id, const std::string& parent, V3 foot, double w,
              double d, double h) {
    Building(city, id, parent, foot, w, d, h, 0);
}

void Building(City& city, const std::string& id, const std::string& parent, V3 foot, double w,
              double d, double h, double yaw) {
    Rng& rng = city.rng;
    // The art kit's block that fills the lot best without leaving it: the largest footprint,
    // then the storeys nearest the height asked for. Turned a quarter, its width runs along z.
    const bool turned = std::fmod(std::abs(yaw), 180.0) > 45;
    const double across = turned ? d : w, deep = turned ? w : d;
    const artkit::BuildingSpec* best = nullptr;
    double bestScore = -1;
    for (const artkit::BuildingSpec& b : artkit::kBuildings) {
        if (b.width > across || b.depth > deep) continue;
        const double score = b.width * b.depth * 10 - std::abs(b.storeys * artkit::kStorey - h);
        if (score > bestScore) {
            best = &b;
            bestScore = score;
        }
    }
    if (!best) {
        // Too small for any block of the kit (a beach hut): a plain box and roof.
        const std::string facade = mat::BuildingFacade(rng.Int(0, mat::kBuildingFacades));
        Box(city, id, parent, foot + V3{0, h / 2, 0}, {w, h, d}, facade);
        Box(city, id + "-roof", parent, foot + V3{0, h + 0.3, 0}, {w + 0.6, 0.6, d + 0.6},
            mat::kRoof, false);
        return;
    }
    const double bh = best->storeys * artkit::kStorey;
    Obj o = PlaceModel(city, id, parent, best->file, foot, yaw,
                       {{"Facade", mat::BuildingFacade(rng.Int(0, mat::kBuildingFacades))}});
    o.Add("BoxCollider",
          {{"size", Vec(best->width, bh, best->depth)}, {"center", Vec(0, bh / 2, 0)}});
}

void BuildGround(City& city) {
    Places(city);
    Roads(city);
    Blocks(city);
    StreetLights(city);
    Surroundings(city);
}

}  // namespace citygen
