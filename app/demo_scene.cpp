/*
 * Defines two small components and a scene made of them, and puts that scene at the front of the
 * world's list. InstallDemoScene also wraps the world's scene preparer: the new one answers for
 * the demo with BuildDemo and hands other scenes to the one that was there before.
 */
#include "app/demo_scene.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace app {
namespace {

// Writes one line per second of game time: shows that the world's clock and routines run.
class Heartbeat : public engine::Behaviour {
  public:
    void Start() override { StartRoutine(Beat()); }
    static void Describe(engine::TypeBuilder<Heartbeat>& t) {
        t.Summary(
            "A demo component that logs each second of game time (the world built in code without "
            "a scene list).");
        t.PlacedBy("the world the program builds in code when the project has no scene list");
    }

  private:
    engine::Routine Beat() {
        // The loop has no end, but each wait suspends the routine and lets the frame go on. The
        // number counts finished waits, so the first line comes after one second, not at the
        // start.
        for (int second = 1;; ++second) {
            co_await engine::Wait(1.0f);
            engine::Log::Info("heartbeat: " + std::to_string(second) + " s of game time");
        }
    }
};

// Turns its object slowly, so the world has something moving in it.
class Spinner : public engine::Behaviour {
  public:
    float degreesPerSecond = 45.0f;
    void Update() override {
        // Scaling by the frame's time keeps the speed the same at any frame rate: at 45 degrees
        // per second a frame of 1/60 s turns 0.75 degrees, and a full turn takes 8 seconds.
        transform().Rotate(engine::math::kUp, degreesPerSecond * engine::Time::deltaTime());
    }
    static void Describe(engine::TypeBuilder<Spinner>& t) {
        t.Summary(
            "A demo component that turns its object (the world built in code without a scene "
            "list).");
        t.PlacedBy("the world the program builds in code when the project has no scene list");
        t.Field("degreesPerSecond", &Spinner::degreesPerSecond);
    }
};

const engine::Registration<Heartbeat> kHeartbeat("Heartbeat");
const engine::Registration<Spinner> kSpinner("Spinner");

void BuildDemo(engine::World& world) {
    world.CreateObject("Clock").AddComponent<Heartbeat>();
    engine::SceneObject& ground = world.CreateObject("Ground");
    ground.transform().SetLocalScale({50, 1, 50});
    engine::SceneObject& sign = world.CreateObject("Sign");
    sign.transform().SetPosition({0, 2, 5});
    sign.AddComponent<Spinner>();
}

}  // namespace

void InstallDemoScene(engine::World& world) {
    auto& scenes = world.scenes();
    // The empty file name marks the scene as built in code; the preparer below tests for it.
    scenes.list.insert(scenes.list.begin(), engine::SceneInfo{"demo", "", 0});
    // A copy, which the lambda then holds by value: a reference would dangle after this function
    // returns, and reading the member at call time would find the new preparer and call itself.
    auto previous = scenes.preparer;
    scenes.preparer =
        [previous](const engine::SceneInfo& info) -> std::optional<engine::SceneBuild> {
        // Both tests are needed, so that a scene named "demo" that has a file still goes to the
        // earlier preparer.
        if (info.name == "demo" && info.file.empty()) return engine::SceneBuild(&BuildDemo);
        if (previous) return previous(info);
        return std::nullopt;
    };
}

}  // namespace app
