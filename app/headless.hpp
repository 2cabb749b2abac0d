#pragma once
// The headless runner: no window, fixed steps of 0.02 s as fast as the machine goes, one summary
// line at the end.

#include "app/options.hpp"

namespace app {

int RunHeadless(const PlayOptions& options);

}  // namespace app
