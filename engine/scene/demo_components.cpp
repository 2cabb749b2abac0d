/*
 * Makes copies of a template on a timer and writes log lines, so that a scene can show both
 * without game code. Each component does its first work in Start, and Describe publishes its
 * fields and operations under the names that scenes and delayed calls use.
 */
#include "engine/scene/demo_components.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"

namespace engine {

// The interval is also the first delay, so the first copy appears after `every` seconds, not at
// once. "Spawn" must match the name given to Op in Describe.
void DemoSpawner::Start() {
    InvokeRepeating("Spawn", every, every);
}

void DemoSpawner::Spawn() {
    if (spawned >= limit) return;
    SceneObject* original = templateObject.get();
    if (!original) {
        templateObject->name();  // writes the once-only line about the empty reference
        return;
    }
    // Counted before it is used, so the first copy stands one offset away, not on the spawner.
    // With offset (3, 0, 0) the third copy is 9 units along X. The offset is not turned by the
    // spawner's rotation.
    ++spawned;
    const Vec3 at = transform().position() + offset * float(spawned);
    SceneObject& copy = Instantiate(*original, at, transform().rotation());
    copy.SetName(original->name() + " " + std::to_string(spawned));
    Log::Info("DemoSpawner: made '" + copy.name() + "' (" + std::to_string(spawned) + " of " +
              std::to_string(limit) + ")");
}

void DemoSpawner::Describe(TypeBuilder<DemoSpawner>& t) {
    t.Summary("A demo component that copies a template at regular times (the spawn demo).");
    t.Field("template", &DemoSpawner::templateObject)
        .Field("every", &DemoSpawner::every)
        .Field("limit", &DemoSpawner::limit)
        .Field("offset", &DemoSpawner::offset)
        .Field("spawned", &DemoSpawner::spawned)
        .Op("Spawn", &DemoSpawner::Spawn)
        .CalledBy("its own repeating delayed call");
}

void DemoLog::Start() {
    // Without a message nothing is written, even if a target is set.
    if (message.empty()) return;
    const SceneObject* t = target.get();
    Say(t ? message + " (target: '" + t->name() + "' under '" +
                (t->parent() ? t->parent()->name() : std::string("the root")) + "')"
          : message);
}

void DemoLog::Say(std::string_view line) {
    Log::Info(std::string(name()) + ": " + std::string(line));
}

void DemoLog::Describe(TypeBuilder<DemoLog>& t) {
    t.Summary("A demo component that writes log lines (the demo scenes).");
    t.Field("message", &DemoLog::message)
        .Field("target", &DemoLog::target)
        .Op("Say", &DemoLog::Say)
        .Op("SayMessage", &DemoLog::SayMessage)
        .CalledBy("demo scenes that say their stored message (Say is what the shipped demos bind)");
}

namespace {
const engine::Registration<DemoSpawner> kDemoSpawner("DemoSpawner");
const engine::Registration<DemoLog> kDemoLog("DemoLog");
}  // namespace

}  // namespace engine
