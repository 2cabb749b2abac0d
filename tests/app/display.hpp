#pragma once
// A display for the window tests: the one DISPLAY names, else an Xvfb server this test program
// starts itself (stopped when the program ends), else SDL's offscreen video. When none of them
// works, tests skip with the reason.

#include <string>

namespace app_test {

// True when windows can open; otherwise `why` says what was tried.
bool EnsureDisplay(std::string& why);

}  // namespace app_test
