#pragma once
// Game time of the current world, in seconds. Inside FixedUpdate and contact hooks deltaTime()
// is the fixed step and time() the fixed step's own time (0.02 s on from the step before);
// elsewhere time() is the frame's.

namespace engine {

class Time {
  public:
    static float deltaTime();
    static float fixedDeltaTime();  // 0.02
    static float time();            // game seconds since the world began (see above)
    static double timeAsDouble();
    static long frameCount();
    static float maximumDeltaTime();  // 0.1: a longer frame is cut to this
    // The world's pause (see World::SetPaused): game time stands still while it holds.
    static bool paused();
    static float unscaledDeltaTime();  // the frame's real length, paused or not
};

}  // namespace engine
