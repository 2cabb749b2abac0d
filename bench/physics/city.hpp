#pragma once
// The benchmark's city: ground tiles, 5,000 static boxes on the blocks between the streets, and
// traffic boxes that drive along the streets. Plain data, so that both physics set-ups build
// exactly the same world and move the traffic the same way.

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace physics_bench {

using engine::Quat;
using engine::Vec3;

struct CityBox {
    Vec3 center;
    Vec3 size;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    float length;
};

class City {
  public:
    // `cars` traffic boxes; the same seed gives the same city.
    explicit City(int cars, uint64_t seed = 1);

    static constexpr int kBlocks = 25;    // per side
    static constexpr float kBlock = 50;   // metres, street centre to street centre
    static constexpr float kStreet = 12;  // metres wide
    static constexpr int kBuildingsPerBlock = 8;
    static constexpr Vec3 kCarSize{2, 1.5f, 4.5f};  // its box sits on the car's origin
    static constexpr int kRaysPerCar = 5;

    const std::vector<CityBox>& tiles() const { return m_tiles; }
    const std::vector<CityBox>& buildings() const { return m_buildings; }
    int carCount() const { return static_cast<int>(m_cars.size()); }

    // Where car `i` stands at `step` (its origin, on the ground) and which way it faces.
    void CarPose(int i, long step, Vec3& position, Quat& rotation) const;
    // The rays one car casts each frame: four short ones (length 5) from its nose, forward, 22
    // degrees to each side and back over its roof, and one down (length 50) from 0.5 above its
    // origin, as a traffic car does to stick to the ground.
    void CarRays(Vec3 position, Quat rotation, Ray out[kRaysPerCar]) const;

  private:
    struct Car {
        Vec3 start;
        Vec3 direction;
        float speed;  // m/s
    };
    std::vector<CityBox> m_tiles;
    std::vector<CityBox> m_buildings;
    std::vector<Car> m_cars;
};

}  // namespace physics_bench
