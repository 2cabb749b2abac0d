#pragma once
// A small traffic world built in code: ground, the player's vehicle and marker, AI vehicle
// templates and copies, spawn points, waypoints and obstacles, all with real colliders.

#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/traffic/AIVehicle.hpp"

namespace traffic_test {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

inline constexpr int kAiLayer = 8;
inline constexpr int kPlayerLayer = 9;
inline constexpr int kBarrierLayer = 10;
inline constexpr float kFrame60 = 1.0f / 60;

// The traffic vehicle's build: box 2 x 1.5 x 4.5 standing on its origin, sensor at its nose.
inline constexpr Vec3 kCarSize{2, 1.5f, 4.5f};
inline constexpr Vec3 kSensorLocal{0, 0.6f, 2.4f};

struct VehicleKind {
    std::string name = "car";
    int maxVelocity = 60;
    float hornSeconds = 0.6f;
    bool withHorn = true;
};

class TrafficWorld {
  public:
    TrafficWorld();

    engine::World world;
    // Tagged "Player" (no collider): what vehicles measure their removal distance to.
    SceneObject& player;

    // A static solid box; `layer` 2 is ignored by default ray casts.
    SceneObject& Box(const std::string& name, Vec3 center, Vec3 size, int layer = 0,
                     SceneObject* parent = nullptr);
    // A static trigger box.
    SceneObject& Trigger(const std::string& name, Vec3 center, Vec3 size,
                         SceneObject* parent = nullptr);
    // The ground: a wide slab whose top is at `top`.
    SceneObject& Ground(float top = 0);
    // The player marker, tagged "cuboplayer".
    SceneObject& MarkerAt(Vec3 position);
    // A box on a kinematic body with the given tag: a probe driven through its transform.
    SceneObject& KinematicProbe(const std::string& name, const std::string& tag, Vec3 position,
                                Vec3 size, int layer = 0);
    // A dynamic box without gravity thrown at `velocity`.
    SceneObject& ThrownBox(const std::string& name, Vec3 position, Vec3 velocity);

    // A vehicle template: tag "AI", layer kAiLayer, kinematic body, box, running sound, sensor
    // child with the horn, four wheels; it senses kBarrierLayer, kAiLayer and kPlayerLayer.
    SceneObject& VehicleTemplate(const VehicleKind& kind = {});
    // A copy of `vehicleTemplate` set up as the spawner does.
    game::AIVehicle& Spawn(SceneObject& vehicleTemplate, Vec3 position, Quat rotation,
                           engine::Transform* lookAt, int distanceToDestroy = 100000);
    // Template and copy in one.
    game::AIVehicle& Vehicle(Vec3 position, engine::Transform* lookAt, const VehicleKind& kind = {},
                             Quat rotation = engine::math::Identity());

    void Frames(int n, float dt = kFrame60);

    static std::shared_ptr<engine::AudioClip> Clip(engine::GeneratedSound sound, float seconds);
};

// The horn on a vehicle's sensor object, and its running sound.
engine::AudioSource& HornOf(game::AIVehicle& v);
engine::AudioSource& EngineSoundOf(game::AIVehicle& v);
engine::Rigidbody& BodyOf(game::AIVehicle& v);

}  // namespace traffic_test
