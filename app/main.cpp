// avenida: the game and its command-line tools.
//   avenida play [--headless] [--seconds N] [--seed S] [--scene NAME] [--script FILE]
//                [--screenshot FILE] [--data-dir DIR] [--stats]
// `play` opens the game window (or, without a display, runs the headless runner); with
// --screenshot it renders N seconds of game time and saves the last frame as a PNG; with --script
// it plays the script in the window (its `shot FILE` steps save pictures) or headless; with
// --stats it prints frame times, their split, draw calls and triangles at the end.

#include <cstdio>
#include <string>
#include <vector>

#include "app/command.hpp"
#include "app/headless.hpp"
#include "app/options.hpp"
#include "app/windowed.hpp"

namespace {

int Play(const std::vector<std::string>& args) {
    std::string error;
    auto options = app::ParsePlayOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "avenida play: %s\n", error.c_str());
        return 2;
    }
    if (options->headless && !options->screenshot.empty()) {
        std::fprintf(stderr, "avenida play: --screenshot draws a window; leave out --headless\n");
        return 2;
    }
    if (options->headless) return app::RunHeadless(*options);
    return app::RunWindowed(*options);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string command = args.empty() ? "play" : args.front();
    if (!args.empty()) args.erase(args.begin());
    if (command == "play") return Play(args);
    if (app::CommandFn run = app::FindCommand(command)) return run(args);
    std::string known = "play";
    for (const auto& name : app::CommandNames())
        known += ", " + name;
    std::fprintf(stderr, "avenida: unknown command '%s' (commands: %s)\n", command.c_str(),
                 known.c_str());
    return 2;
}
