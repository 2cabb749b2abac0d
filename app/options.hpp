#pragma once
// The options of `avenida play`, read from the command line.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct PlayOptions {
    bool headless = false;
    float seconds = 0;  // 0: until the player quits (headless: 10)
    unsigned long long seed = 1;
    std::string scene;       // empty: the first scene of the list
    std::string script;      // input script for the headless runner
    std::string screenshot;  // PNG path: render, save, exit
    std::string dataDir;     // where stored settings live; empty: the default folder
    bool stats = false;      // print frame times, their split, draw calls and triangles at the end
};

// Parses `args` (the words after "play"); on a bad option returns nothing and sets `error`.
std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args,
                                            std::string& error);

}  // namespace app
