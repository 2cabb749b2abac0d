/*
 * Answers from the current world, or from World's constants for the fixed step and the longest
 * frame, and keeps no state of its own.
 */
#include "engine/core/time.hpp"

#include "engine/core/world.hpp"

namespace engine {

float Time::deltaTime() {
    return World::Current().deltaTime();
}
float Time::fixedDeltaTime() {
    return World::kFixedDeltaTime;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    // Microseconds become seconds in double, so 1500000 gives 1.5; time() rounds to float
    // afterwards.
    return static_cast<double>(World::Current().gameTimeUs()) / 1e6;
}
long Time::frameCount() {
    return World::Current().frameCount();
}
float Time::maximumDeltaTime() {
    return World::kMaximumDeltaTime;
}
bool Time::paused() {
    return World::Current().paused();
}
float Time::unscaledDeltaTime() {
    return World::Current().unscaledDeltaTime();
}

}  // namespace engine
