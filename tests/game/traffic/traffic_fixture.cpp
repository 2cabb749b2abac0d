/*
 * Builds the worlds the traffic tests run in: plain boxes, triggers and probes, and complete
 * vehicles made in code instead of loaded from a scene file. A vehicle comes about in two stages:
 * VehicleTemplate assembles a template with its sensor and wheels as children, and Spawn makes a
 * live copy and gives it a target and a removal distance. Objects are created in the fixture's
 * world and handed back by reference, so a reference is usable only while the world keeps the
 * object. Nothing moves until Frames, or the test itself, steps the world.
 */
#include "tests/game/traffic/traffic_fixture.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/random.hpp"

namespace traffic_test {

using namespace engine;

// player is created from world, so world must be declared before it in the class. The seed is set
// anew for each fixture, so the random draws of one test do not depend on the tests run before it.
TrafficWorld::TrafficWorld() : player(world.CreateObject("player")) {
    player.SetTag("Player");
    Random::Seed(11);
}

SceneObject& TrafficWorld::Box(const std::string& name, Vec3 center, Vec3 size, int layer,
                               SceneObject* parent) {
    SceneObject& o = world.CreateObject(name, parent);
    o.SetLayer(layer);
    o.transform().SetPosition(center);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
}

SceneObject& TrafficWorld::Trigger(const std::string& name, Vec3 center, Vec3 size,
                                   SceneObject* parent) {
    SceneObject& o = Box(name, center, size, 0, parent);
    o.GetComponent<BoxCollider>()->SetIsTrigger(true);
    return o;
}

// The slab is 1 thick, so its centre lies half a unit below the surface: top 0 gives a box from y
// -1 to 0.
SceneObject& TrafficWorld::Ground(float top) {
    return Box("ground", Vec3(0, top - 0.5f, 0), Vec3(2000, 1, 2000));
}

SceneObject& TrafficWorld::MarkerAt(Vec3 position) {
    SceneObject& o = world.CreateObject("marker");
    o.SetTag("cuboplayer");
    o.transform().SetPosition(position);
    return o;
}

// Being kinematic, it stays where it is put and moves only when a test sets its position, yet it
// still enters and leaves triggers.
SceneObject& TrafficWorld::KinematicProbe(const std::string& name, const std::string& tag,
                                          Vec3 position, Vec3 size, int layer) {
    SceneObject& o = world.CreateObject(name);
    o.SetTag(tag);
    o.SetLayer(layer);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().SetSize(size);
    o.AddComponent<Rigidbody>().SetKinematic(true);
    return o;
}

// Gravity is off so that the box keeps its height on the way to its target.
SceneObject& TrafficWorld::ThrownBox(const std::string& name, Vec3 position, Vec3 velocity) {
    SceneObject& o = world.CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().SetSize(Vec3(1));
    auto& body = o.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(50);
    body.SetVelocity(velocity);
    return o;
}

std::shared_ptr<AudioClip> TrafficWorld::Clip(GeneratedSound sound, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->sound = sound;
    clip->length = seconds;
    return clip;
}

SceneObject& TrafficWorld::VehicleTemplate(const VehicleKind& kind) {
    SceneObject& car = world.CreateTemplate(kind.name);
    car.SetTag("AI");
    car.SetLayer(kAiLayer);
    auto& box = car.AddComponent<BoxCollider>();
    box.SetSize(kCarSize);
    // Raised by half its height so that the underside is level with the pivot; a car placed at y 0
    // then stands on the ground.
    box.SetCenter(Vec3(0, kCarSize.y / 2, 0));
    auto& body = car.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    body.SetMass(1200);
    auto& running = car.AddComponent<AudioSource>();
    running.clip = Clip(GeneratedSound::EngineHum, 1);
    running.loop = true;
    running.playOnAwake = true;
    auto& ai = car.AddComponent<game::AIVehicle>();
    ai.maxVelocity = kind.maxVelocity;
    // One bit per layer, joined with OR: the vehicle reacts to barriers, other vehicles and the
    // player.
    ai.ObjstacleLayer = {LayerMask::Layer(kBarrierLayer).value | LayerMask::Layer(kAiLayer).value |
                         LayerMask::Layer(kPlayerLayer).value};

    SceneObject& sensor = world.CreateTemplate("sensor", &car);
    sensor.transform().SetLocalPosition(kSensorLocal);
    // Without a horn the sensor has no AudioSource, and HornOf must not be called on such a
    // vehicle.
    if (kind.withHorn)
        sensor.AddComponent<AudioSource>().clip = Clip(GeneratedSound::Horn, kind.hornSeconds);
    ai.sensorStartPosition = sensor.transform();
    const Vec3 wheelAt[] = {
        {-0.9f, 0.35f, 1.4f}, {0.9f, 0.35f, 1.4f}, {-0.9f, 0.35f, -1.4f}, {0.9f, 0.35f, -1.4f}};
    for (const Vec3& at : wheelAt) {
        SceneObject& wheel = world.CreateTemplate("wheel", &car);
        wheel.transform().SetLocalPosition(at);
        ai.wheels.push_back(wheel.transform());
    }
    return car;
}

// Target and removal distance are written after the copy is made, so they apply to this vehicle
// and leave the template unchanged for further copies.
game::AIVehicle& TrafficWorld::Spawn(SceneObject& vehicleTemplate, Vec3 position, Quat rotation,
                                     Transform* lookAt, int distanceToDestroy) {
    SceneObject& copy = world.Instantiate(vehicleTemplate, position, rotation);
    auto& ai = *copy.GetComponent<game::AIVehicle>();
    ai.distanceToDestroy = distanceToDestroy;
    ai.LookAt = lookAt;
    return ai;
}

// Makes a new template on each call; to get many vehicles of one kind, build the template once and
// call Spawn.
game::AIVehicle& TrafficWorld::Vehicle(Vec3 position, Transform* lookAt, const VehicleKind& kind,
                                       Quat rotation) {
    return Spawn(VehicleTemplate(kind), position, rotation, lookAt);
}

void TrafficWorld::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i)
        world.Step(dt);
}

// The horn sits on the sensor child and the engine sound on the vehicle itself, so the two sources
// are reached by different routes.
AudioSource& HornOf(game::AIVehicle& v) {
    return *v.sensorStartPosition->gameObject().GetComponent<AudioSource>();
}
AudioSource& EngineSoundOf(game::AIVehicle& v) {
    return *v.GetComponent<AudioSource>();
}
Rigidbody& BodyOf(game::AIVehicle& v) {
    return *v.GetComponent<Rigidbody>();
}

}  // namespace traffic_test
