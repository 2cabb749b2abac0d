#pragma once
// Two small components for the demo scenes under scenes/: one copies a template at intervals,
// one writes lines to the log. They let a scene show a feature without any game code.

#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

// Copies `templateObject` every `every` seconds, `limit` times, each copy `offset` further
// from this object and named after the template with its number ("Car 2").
class DemoSpawner : public Behaviour {
  public:
    Ref<SceneObject> templateObject;
    float every = 1.0f;  // game seconds
    int limit = 5;
    Vec3 offset{3, 0, 0};
    int spawned = 0;

    void Start() override;
    void Spawn();

    static void Describe(TypeBuilder<DemoSpawner>& t);
};

// Writes `message` once at its first frame (naming `target` when set), and any line given to
// its "Say" operation.
class DemoLog : public Behaviour {
  public:
    std::string message;
    Ref<SceneObject> target;

    void Start() override;
    void Say(std::string_view line);
    void SayMessage() { Say(message); }

    static void Describe(TypeBuilder<DemoLog>& t);
};

}  // namespace engine
