/*
 * Generates the benchmark's city from a seed and answers where each car is at a given step. The
 * constructor draws tiles, buildings and cars once, and nothing changes afterwards. CarPose
 * computes a pose from the car's start and the step number alone, and CarRays turns such a pose
 * into five rays, so two set-ups asking for the same step get the same input.
 */
#include "bench/physics/city.hpp"

#include <cmath>

#include "engine/core/random.hpp"

namespace physics_bench {

using namespace engine;

City::City(int cars, uint64_t seed) {
    Pcg32 rng(seed);
    const float extent = kBlocks * kBlock;
    // Centred at y -0.5 and 1 thick, the tiles have their top at y 0, where the buildings and cars
    // stand.
    for (int x = 0; x < kBlocks; ++x)
        for (int z = 0; z < kBlocks; ++z)
            m_tiles.push_back(
                {Vec3((x + 0.5f) * kBlock, -0.5f, (z + 0.5f) * kBlock), Vec3(kBlock, 1, kBlock)});
    // Buildings and props fill each block, clear of the streets on the block's edges.
    const float interior = kBlock - kStreet;
    for (int x = 0; x < kBlocks; ++x)
        for (int z = 0; z < kBlocks; ++z)
            for (int i = 0; i < kBuildingsPerBlock; ++i) {
                const Vec3 size(rng.Range(3.0f, 14.0f), rng.Range(3.0f, 40.0f),
                                rng.Range(3.0f, 14.0f));
                // Keeps the whole box between the streets. With size.x 14 in block 0 the centre
                // lies between 13 and 37, so the box stays within 6 and 44. Buildings may still
                // overlap one another.
                const float cx =
                    x * kBlock + kStreet / 2 + rng.Range(size.x / 2, interior - size.x / 2);
                const float cz =
                    z * kBlock + kStreet / 2 + rng.Range(size.z / 2, interior - size.z / 2);
                m_buildings.push_back({Vec3(cx, size.y / 2, cz), size});
            }
    // Each car drives one street line (along x or z) in one lane, at 8 to 14 m/s.
    for (int i = 0; i < cars; ++i) {
        const bool alongX = rng.Range(0, 2) == 0;
        const float street = rng.Range(0, kBlocks) * kBlock;
        const float sign = rng.Range(0, 2) == 0 ? 1.0f : -1.0f;
        // The sign also sets the driving direction, so opposite traffic keeps to opposite sides of
        // the centre line. At 4.5 a car 2 wide reaches 5.5, inside the half street of 6.
        const float lane = sign * rng.Range(1.5f, 4.5f);
        const float along = rng.Range(0.0f, extent);
        Car car;
        car.start = alongX ? Vec3(along, 0, street + lane) : Vec3(street + lane, 0, along);
        car.direction = alongX ? Vec3(sign, 0, 0) : Vec3(0, 0, sign);
        car.speed = rng.Range(8.0f, 14.0f);
        m_cars.push_back(car);
    }
}

void City::CarPose(int i, long step, Vec3& position, Quat& rotation) const {
    const Car& c = m_cars[static_cast<std::size_t>(i)];
    const float extent = kBlocks * kBlock;
    // Computed from the start rather than added up, so steps may be asked for in any order. At 10
    // m/s, step 100 is 20 m along.
    position = c.start + c.direction * (c.speed * 0.02f * static_cast<float>(step));
    // Round the city: leaving on one side comes back on the other.
    position.x = std::fmod(std::fmod(position.x, extent) + extent, extent);
    // fmod keeps the sign of its input, hence the added extent: -3 becomes 1247 and 1260 becomes
    // 10.
    position.z = std::fmod(std::fmod(position.z, extent) + extent, extent);
    rotation = math::LookRotation(c.direction, math::kUp);
}

void City::CarRays(Vec3 position, Quat rotation, Ray out[kRaysPerCar]) const {
    const Vec3 forward = rotation * math::kForward;
    // Starts 2.35 ahead of the origin, 0.1 beyond the car's front face, so the ray begins outside
    // its own box.
    const Vec3 nose = position + forward * (kCarSize.z / 2 + 0.1f) + Vec3(0, 0.75f, 0);
    out[0] = {nose, forward, 5};
    out[1] = {nose, math::AngleAxis(22, math::kUp) * forward, 5};
    out[2] = {nose, math::AngleAxis(-22, math::kUp) * forward, 5};
    // Starts at 1.7, which is 0.2 above the roof, so it passes over the car's own box.
    out[3] = {position + Vec3(0, kCarSize.y + 0.2f, 0), -forward, 5};
    out[4] = {position + Vec3(0, 0.5f, 0), Vec3(0, -1, 0), 50};
}

}  // namespace physics_bench
