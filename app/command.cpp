/*
 * Keeps the table of command-line tools by name, filled by the registration objects and read by
 * the lookups; a name registered twice keeps the later function.
 */
#include "app/command.hpp"

#include <map>

namespace app {
namespace {
// Made on first use, because registrations in other files may be constructed before this file's
// own globals. It is never deleted, so it outlasts them too.
std::map<std::string, CommandFn>& Commands() {
    static auto* commands = new std::map<std::string, CommandFn>();
    return *commands;
}
}  // namespace

CommandRegistration::CommandRegistration(const char* name, CommandFn run) {
    Commands()[name] = run;
}

CommandFn FindCommand(const std::string& name) {
    auto it = Commands().find(name);
    return it == Commands().end() ? nullptr : it->second;
}

std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (auto& [n, fn] : Commands())
        names.push_back(n);
    return names;
}

}  // namespace app
