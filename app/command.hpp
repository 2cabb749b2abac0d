#pragma once
// Command-line tools of the avenida program ("check-scenes", "gps-route", ...). Each tool lives
// in its own *_command.cpp and registers itself with one declaration:
//     static const app::CommandRegistration kCommand("gps-route", &RunGpsRoute);

#include <string>
#include <vector>

namespace app {

using CommandFn = int (*)(const std::vector<std::string>& args);

struct CommandRegistration {
    CommandRegistration(const char* name, CommandFn run);
};

// The tool registered under `name`, or null.
CommandFn FindCommand(const std::string& name);
std::vector<std::string> CommandNames();

}  // namespace app
