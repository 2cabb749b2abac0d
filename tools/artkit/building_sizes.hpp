#pragma once
// The town's building blocks, shared by the art kit (which draws them) and the city generator
// (which fits them to its lots): footprints in metres (x across the front, z deep) and storeys
// of 3 m. Every block's front, with its door and balconies, faces +Z.

namespace artkit {

struct BuildingSpec {
    const char* file;  // data/models/<file>.glb
    float width, depth;
    int storeys;
};

inline constexpr float kStorey = 3.0f;

inline constexpr BuildingSpec kBuildings[] = {
    {"building_15x15_3", 15, 15, 3},   {"building_15x15_4", 15, 15, 4},
    {"building_15x15_6", 15, 15, 6},   {"building_24x15_4", 24, 15, 4},
    {"building_24x15_6", 24, 15, 6},   {"building_24x15_8", 24, 15, 8},
    {"building_24x24_5", 24, 24, 5},   {"building_24x24_8", 24, 24, 8},
    {"building_24x24_10", 24, 24, 10}, {"building_24x24_12", 24, 24, 12},
    {"building_48x22_6", 48, 22, 6},   {"building_48x22_10", 48, 22, 10},
};
inline constexpr int kBuildingCount = sizeof(kBuildings) / sizeof(kBuildings[0]);

// Buildings up to this many storeys get a tiled, pitched roof; taller ones a flat one.
inline constexpr int kPitchedUpTo = 4;

}  // namespace artkit
