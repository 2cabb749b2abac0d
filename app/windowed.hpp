#pragma once
// The game in a window: the real game loop, and the screenshot mode that renders a number of
// seconds of game time in fixed steps and saves the last frame as a PNG.

#include "app/options.hpp"

namespace app {

// Plays in a window. Without a display it says so in one line and runs the headless runner
// instead; the screenshot mode tries SDL's offscreen video before giving up.
int RunWindowed(const PlayOptions& options);

}  // namespace app
