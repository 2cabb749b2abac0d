#pragma once
// What a script does for the player over many frames, through the player's own controls (the
// "Horizontal" and "Vertical" axes a game controller gives, and the hand brake's Space): walking
// the character to a place, and driving the car the player is in along the GPS route to a place,
// keeping to its lane, waiting at red lights and behind traffic, and stopping on the place. Each
// is a step of an input script that holds the script's clock until it is done.

#include <memory>
#include <string>

#include "engine/core/math.hpp"

namespace engine {
class World;
}

namespace app {

class ScriptTask {
  public:
    virtual ~ScriptTask() = default;
    // One frame's inputs, before the frame. True once done (arrived, or given up with an error
    // line; `failed` says which).
    virtual bool Step(engine::World& world) = 0;
    bool failed = false;
};

// Walks the character to `target` (an active object's position plus `offset`, metres in the
// world), within a metre; gives up after `seconds` of frames.
std::unique_ptr<ScriptTask> WalkTo(std::string target, engine::Vec3 offset, float seconds);

// Drives the car the player is in to `target`, along the GPS's route when the GPS is on for a
// place near it (straight at it otherwise), and stops on it; gives up after `seconds`.
std::unique_ptr<ScriptTask> DriveTo(std::string target, float seconds);

}  // namespace app
