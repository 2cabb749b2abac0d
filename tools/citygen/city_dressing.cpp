// The dressing of the streets, built after everything else: kerbs round every block, white edge
// lines on the streets, zebra crossings at the lights (the stop lines stand before them), trees
// along the town's two middle streets, benches and bins on the beach promenade, bus stops, the
// parking bays at home and at the dealership, cones at the workshop, signs. All of it is
// scenery: no colliders, nothing the game refers to.

#include <cmath>

#include "tools/citygen/city.hpp"

namespace citygen {
namespace {

std::string Id(const char* what, int a, int b, int c = -1) {
    std::string s = std::string(what) + "-" + std::to_string(a) + "-" + std::to_string(b);
    if (c >= 0) s += "-" + std::to_string(c);
    return s;
}

// A paint strip lying on the road: `length` along heading `yaw`, `width` across.
void Strip(City& city, const std::string& id, const std::string& parent, V3 centre, double width,
           double length, double yaw, const std::string& material) {
    Box(city, id, parent, centre + V3{0, 0.012, 0}, {width, 0.02, length}, material, false, yaw,
        false);
}

void Kerbs(City& city) {
    const Plan& p = city.plan;
    city.scene.Object("kerbs");
    for (int bj = 0; bj < p.blocks; ++bj)
        for (int bi = 0; bi < p.blocks; ++bi) {
            const V3 c = p.BlockCentre(bi, bj);
            const double edge = p.block / 2, w = 0.3, h = p.kerb + 0.02;
            for (int side = 0; side < 4; ++side) {
                // The kerb's outer face a centimetre outside the block's slab, its top flush
                // with the pavement.
                const V3 out = Heading(side);
                const V3 at = c + out * (edge - w / 2 + 0.01) + V3{0, h / 2 - 0.01, 0};
                const V3 size = side % 2 ? V3{w, h, p.block + 0.02} : V3{p.block + 0.02, h, w};
                Box(city, Id("kerb", bi, bj, side), "kerbs", at, size, mat::kKerb, false, 0, false);
            }
        }
}

// Edge lines a little off each kerb, along every street segment.
void EdgeLines(City& city) {
    const Plan& p = city.plan;
    city.scene.Object("edge-lines");
    const double length = p.pitch() - p.road - 2, off = p.half() - 0.45;
    for (int i = 0; i < p.streets(); ++i)
        for (int j = 0; j < p.streets(); ++j) {
            const V3 c = p.Crossing(i, j);
            for (int s = 0; s < 2; ++s) {
                const double side = s ? 1 : -1;
                if (j + 1 < p.streets())
                    Strip(city, Id("edge-ns", i, j, s), "edge-lines",
                          c + V3{side * off, 0, p.pitch() / 2}, 0.12, length, 0, mat::kMarkWhite);
                if (i + 1 < p.streets())
                    Strip(city, Id("edge-ew", i, j, s), "edge-lines",
                          c + V3{p.pitch() / 2, 0, side * off}, 0.12, length, 90, mat::kMarkWhite);
            }
        }
}

bool HasEntry(const Plan& p, int i, int j, int d) {
    StepFrom(Opposite(d), i, j);
    return p.Inside(i, j);
}

// A zebra crossing across each street that meets a crossing with lights, between its stop line
// and the crossing.
void Zebras(City& city) {
    const Plan& p = city.plan;
    city.scene.Object("zebras");
    for (int i = 0; i < p.streets(); ++i)
        for (int j = 0; j < p.streets(); ++j) {
            int approaches = 0;
            for (int d = 0; d < 4; ++d)
                approaches += HasEntry(p, i, j, d);
            if (approaches < 3) continue;
            for (int d = 0; d < 4; ++d) {
                if (!HasEntry(p, i, j, d)) continue;
                const V3 at = p.Crossing(i, j) - Heading(d) * (p.half() + 2.05) + V3{0, 0.012, 0};
                PlaceModel(city, Id("zebra", i, j, d), "zebras", "zebra", at, 90.0 * d);
            }
        }
}

bool Ordinary(BlockUse use) {
    return use == BlockUse::Buildings || use == BlockUse::Park;
}

// Trees on the pavements of the town's middle streets, between the street lamps.
void StreetTrees(City& city) {
    const Plan& p = city.plan;
    city.scene.Object("street-trees");
    const int middle = p.blocks / 2;
    const double kerbSide = p.half() + 1.4;
    int n = 0;
    for (int j = 0; j < p.blocks; ++j)
        for (double side : {-1.0, 1.0}) {
            // Along north-south street `middle` and east-west street `middle`.
            const int bi = middle + (side > 0 ? 0 : -1);
            for (double along : {-20.0, -10.0, 10.0, 20.0}) {
                if (Ordinary(p.Use(bi, j))) {
                    const V3 at =
                        p.Crossing(middle, j) + V3{side * kerbSide, p.kerb, p.pitch() / 2 + along};
                    const char* model = (n + 1) % 3 ? "tree" : "tree_small";
                    PlaceModel(city, "street-tree" + std::to_string(n++), "street-trees", model, at,
                               city.rng.Range(0, 360));
                }
                if (Ordinary(p.Use(j, bi))) {
                    const V3 at =
                        p.Crossing(j, middle) + V3{p.pitch() / 2 + along, p.kerb, side * kerbSide};
                    const char* model = (n + 1) % 3 ? "tree" : "tree_small";
                    PlaceModel(city, "street-tree" + std::to_string(n++), "street-trees", model, at,
                               city.rng.Range(0, 360));
                }
            }
        }
}

// The beach promenade along the town's south edge: benches facing the sea, bins between them.
void Promenade(City& city) {
    const Plan& p = city.plan;
    city.scene.Object("promenade");
    const double z = p.townMin() - 3.5;
    int n = 0;
    for (double x = p.townMin() + 20; x < p.townMax() - 15; x += 32, ++n) {
        PlaceModel(city, "bench" + std::to_string(n), "promenade", "bench", {x, 0, z}, 180);
        PlaceModel(city, "bin" + std::to_string(n), "promenade", "bin", {x + 3, 0, z + 0.5});
    }
}

// Street furniture at a few places: bus stops, signs, parking bays, cones.
void Furniture(City& city) {
    const Plan& p = city.plan;
    Scene& s = city.scene;
    s.Object("furniture");
    // Bus stops on the pavements of the middle street, north and south of the home block.
    const int middle = p.blocks / 2;
    const double kerbSide = p.half() + 1.6;
    for (int k = 0; k < 2; ++k) {
        const int j = k ? p.blocks - 2 : 1;
        const V3 at = p.Crossing(middle, j) + V3{-kerbSide - 0.8, p.kerb, p.pitch() / 2 + 24};
        PlaceModel(city, "bus-stop" + std::to_string(k), "furniture", "busstop", at, 90);
    }
    // Parking bays under the cars at home and on the dealership's forecourt, and the home's
    // parking sign.
    auto bays = [&](const std::string& id, const Place& place) {
        PlaceModel(city, id, "furniture", "parkingbays", place.at + V3{0, 0.012, 0}, place.yaw);
    };
    bays("bays-home", city.parking[0]);
    bays("bays-dealer", city.parking[2]);
    bays("bays-dealer2", city.parking[4]);
    PlaceModel(city, "sign-parking", "furniture", "sign_parking",
               city.parking[0].at + V3{2.5, 0, 5.5}, 270);
    // Cones round the workshop's forecourt.
    int bi = 0, bj = 0;
    p.Find(BlockUse::Workshop, bi, bj);
    const V3 shop = p.BlockCentre(bi, bj) + V3{0, p.kerb, 0};
    int n = 0;
    for (double z : {-9.0, -7.0, 7.0, 9.0})
        PlaceModel(city, "cone" + std::to_string(n++), "furniture", "cone", shop + V3{-25.5, 0, z});
    // Stop signs at the corners of the town, where two streets meet without lights.
    const int corners[4][2] = {{0, 0}, {0, p.blocks}, {p.blocks, 0}, {p.blocks, p.blocks}};
    for (int c = 0; c < 4; ++c) {
        const int i = corners[c][0], j = corners[c][1];
        const double sx = i == 0 ? 1 : -1, sz = j == 0 ? 1 : -1;
        const V3 at = p.Crossing(i, j) + V3{sx * (p.half() + 1.0), p.kerb, sz * (p.half() + 1.2)};
        PlaceModel(city, "sign-stop" + std::to_string(c), "furniture", "sign_stop", at,
                   sz > 0 ? 180 : 0);
    }
}

}  // namespace

void BuildDressing(City& city) {
    Kerbs(city);
    EdgeLines(city);
    Zebras(city);
    StreetTrees(city);
    Promenade(city);
    Furniture(city);
}

}  // namespace citygen
