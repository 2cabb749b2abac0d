// One physics step of the player's vehicles in a city: 5 cars and 1 motorcycle driving down
// streets between 5,000 static buildings and 625 pavements, with their controllers' fixed steps,
// cameras and frame hooks. The city-only case shows what the vehicles add.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/vehicles/car_camera.hpp"
#include "engine/vehicles/car_controller.hpp"
#include "engine/vehicles/motorcycle_controller.hpp"

namespace {

using namespace engine;

constexpr int kBlocks = 25;    // per side
constexpr float kBlock = 50;   // metres, street centre to street centre
constexpr float kStreet = 12;  // metres wide
constexpr int kBuildingsPerBlock = 8;
// 25 blocks of 50 m make a city 1,250 m on a side.
constexpr float kCity = kBlocks * kBlock;

// Adds a box collider without a Rigidbody to the current world, so a world has to exist before the
// first call.
void Box(Vec3 centre, Vec3 size) {
    SceneObject& o = World::Current().CreateObject("building");
    o.transform().SetPosition(centre);
    o.AddComponent<BoxCollider>().SetSize(size);
}

// Ground, pavements and buildings; street x = i * kBlock runs along Z.
void BuildCity() {
    // The slab is 1 m thick with its top at y = 0, and reaches 50 m past the city on each side.
    Box(Vec3(kCity / 2, -0.5f, kCity / 2), Vec3(kCity + 100, 1, kCity + 100));
    // The fixed seed gives the same city on each run, so timings can be compared.
    uint32_t seed = 12345;
    // A linear congruential generator that relies on unsigned wrap-around. Its upper 24 bits fit a
    // float exactly, so the result lies in [0, 1) and does not round up to 1.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const float inner = kBlock - kStreet;
    for (int bx = 0; bx < kBlocks; ++bx)
        for (int bz = 0; bz < kBlocks; ++bz) {
            // Half a street is left free on either side: block 0 spans 6 to 44 m, and the next
            // begins at 56.
            const Vec3 corner(bx * kBlock + kStreet / 2, 0, bz * kBlock + kStreet / 2);
            Box(corner + Vec3(inner / 2, 0.075f, inner / 2), Vec3(inner, 0.15f, inner));
            for (int i = 0; i < kBuildingsPerBlock; ++i) {
                // Footprints are 6 to 14 m and heights 6 to 46 m. The order of the next() calls
                // shapes the city; inside one argument list that order would be unspecified.
                const float w = 6 + next() * 8, d = 6 + next() * 8, h = 6 + next() * 40;
                // Keeps the walls 2 m inside the pavement's edge: with w = 14 the centre falls
                // between 9 and 29, so the walls stay within 2 and 36 of 38 m. Buildings are not
                // tested against each other.
                const float x = 2 + w / 2 + next() * (inner - w - 4);
                const float z = 2 + d / 2 + next() * (inner - d - 4);
                Box(corner + Vec3(x, 0.15f + h / 2, z), Vec3(w, h, d));
            }
        }
}

// The place is relative to the root, so the wheel moves along with its vehicle.
WheelCollider& Wheel(SceneObject& root, Vec3 place, float radius) {
    SceneObject& o = World::Current().CreateObject("wheel", &root);
    o.transform().SetLocalPosition(place);
    auto& w = o.AddComponent<WheelCollider>();
    w.SetRadius(radius);
    w.SetSuspensionDistance(0.25f);
    return w;
}

// Builds a car facing +Z, with left at negative x. The body box spans 0.45 to 1.35 m above the
// root.
CarController& Car(Vec3 at) {
    SceneObject& root = World::Current().CreateObject("car");
    root.transform().SetPosition(at);
    auto& box = root.AddComponent<BoxCollider>();
    box.SetSize(Vec3(1.75f, 0.9f, 4.1f));
    box.SetCenter(Vec3(0, 0.9f, 0));
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(1300);
    body.SetCenterOfMass(Vec3(0, 0.45f, 0.1f));
    auto& c = root.AddComponent<CarController>();
    // The inputs come from code here: Scene sets the throttle once and Driver writes the steering
    // before each step.
    c.keyboardInput = false;
    c.wheelFrontLeft.Reset(&Wheel(root, Vec3(-0.76f, 0.5f, 1.3f), 0.33f));
    c.wheelFrontRight.Reset(&Wheel(root, Vec3(0.76f, 0.5f, 1.3f), 0.33f));
    c.wheelRearLeft.Reset(&Wheel(root, Vec3(-0.76f, 0.5f, -1.3f), 0.33f));
    c.wheelRearRight.Reset(&Wheel(root, Vec3(0.76f, 0.5f, -1.3f), 0.33f));
    return c;
}

MotorcycleController& Bike(Vec3 at) {
    SceneObject& root = World::Current().CreateObject("motorcycle");
    root.transform().SetPosition(at);
    auto& box = root.AddComponent<BoxCollider>();
    box.SetSize(Vec3(0.45f, 0.7f, 1.6f));
    box.SetCenter(Vec3(0, 0.75f, 0));
    root.AddComponent<Rigidbody>().SetMass(250);
    auto& m = root.AddComponent<MotorcycleController>();
    m.keyboardInput = false;
    m.frontWheel.Reset(&Wheel(root, Vec3(0, 0.45f, 0.72f), 0.31f));
    m.rearWheel.Reset(&Wheel(root, Vec3(0, 0.45f, -0.72f), 0.31f));
    return m;
}

// Keeps a vehicle in its lane down street x = lane, back to the start at the city's end.
struct Driver {
    Transform* body;
    float lane;
    // Points at the controller's own steerInput field, so the controller must outlive the driver.
    float* steer;
    const Rigidbody* rigidbody;
    void Step() const {
        Vec3 p = body->position();
        // Only the position is set here: x snaps back to the lane and y rises 5 cm to clear the
        // ground.
        if (p.z > kCity - 20) body->SetPosition(Vec3(lane, p.y + 0.05f, 20));
        const Vec3 f = body->forward();
        // Heading is 0 along +Z and grows towards +x. A vehicle 2 m short of its lane and pointing
        // straight steers 0.3; once it is turned 0.15 rad towards the lane the two terms cancel,
        // so it eases in instead of swinging across.
        const float heading = std::atan2(f.x, f.z);
        *steer = std::clamp((lane - p.x) * 0.15f - heading * 2.0f, -1.0f, 1.0f);
    }
};

struct Scene {
    // Declared before the drivers, so it is built first and destroyed last; they hold pointers
    // into it.
    World world;
    std::vector<Driver> drivers;

    explicit Scene(bool vehicles) {
        BuildCity();
        if (!vehicles) return;
        for (int i = 0; i < 5; ++i) {
            // Streets 3, 7, 11, 15 and 19, 3 m off the centre line: x = 153, 353 and so on to 953.
            // The motorcycle takes street 20, so no two vehicles share one.
            const float lane = (3 + i * 4) * kBlock + 3;
            CarController& c = Car(Vec3(lane, 0.1f, 30 + i * 40));
            c.throttleInput = 0.8f;
            drivers.push_back({&c.transform(), lane, &c.steerInput, c.GetComponent<Rigidbody>()});
            if (i == 0) {  // the player's car has its camera
                auto& cam = world.CreateObject("camera").AddComponent<CarCamera>();
                cam.target.Reset(&c.transform());
            }
        }
        const float lane = 20 * kBlock + 3;
        MotorcycleController& m = Bike(Vec3(lane, 0.1f, 60));
        m.throttleInput = 0.8f;
        drivers.push_back({&m.transform(), lane, &m.steerInput, m.GetComponent<Rigidbody>()});
        Warm(150);  // settled and rolling
    }
    void Warm(int frames) {
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    // Steering is written before the step, so the step works with inputs from the current
    // positions.
    void Frame() {
        for (const Driver& d : drivers)
            d.Step();
        world.Step(World::kFixedDeltaTime);
    }
};

void PhysicsStep(benchmark::State& state, bool vehicles) {
    Scene scene(vehicles);
    // The city alone skips the longer warm-up in Scene's constructor, so these are its only
    // untimed steps.
    scene.Warm(5);
    for (auto _ : state)
        scene.Frame();
    state.counters["objects"] = scene.world.objectCount();
    // The vehicles' mean speed at the end (km/h), to show they were driving, not stuck.
    float kmh = 0;
    for (const Driver& d : scene.drivers)
        kmh += math::Magnitude(d.rigidbody->velocity()) * 3.6f;
    // Without drivers there is no mean to take, and the counter is left out.
    if (!scene.drivers.empty()) state.counters["km/h"] = kmh / scene.drivers.size();
}

void BM_FiveCarsAndABike(benchmark::State& state) {
    PhysicsStep(state, true);
}
void BM_CityAlone(benchmark::State& state) {
    PhysicsStep(state, false);
}

BENCHMARK(BM_FiveCarsAndABike)
    ->Name("vehicles/PhysicsStep/5Cars1Motorcycle/City")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CityAlone)->Name("vehicles/PhysicsStep/CityAlone")->Unit(benchmark::kMicrosecond);

}  // namespace
