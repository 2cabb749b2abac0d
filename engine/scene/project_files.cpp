/*
 * Locates the project's folders and the user's settings file from the environment, the
 * executable's place and the working directory, and passes file reads on to ReadAsset. Lookups
 * that fail give an empty result, not an error message.
 */
#include "engine/scene/project_files.hpp"

#include "engine/core/asset_read.hpp"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

// The root folder is its own parent, which ends the climb; a relative path ends by becoming empty.
// The error_code form makes a folder that cannot be examined count as absent instead of throwing.
std::optional<fs::path> SearchUp(fs::path start, std::string_view name) {
    std::error_code ec;
    for (fs::path dir = start; !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / name, ec)) return dir / name;
        if (dir == dir.parent_path()) break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> FindProjectFolder(std::string_view name) {
    std::error_code ec;
    if (const char* source = std::getenv("AVENIDA_SOURCE_DIR"); source && *source) {
        const fs::path candidate = fs::path(source) / name;
        if (fs::is_directory(candidate, ec)) return candidate;
    }
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        if (auto found = SearchUp(exe.parent_path(), name)) return found;
    const fs::path cwd = fs::current_path(ec);
    if (!ec)
        if (auto found = SearchUp(cwd, name)) return found;
    return std::nullopt;
}

std::optional<fs::path> UserSettingsFile() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored and HOME is used instead. The file itself is not
    // checked for existence.
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "avenida" / "settings.json";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".config" / "avenida" / "settings.json";
    return std::nullopt;
}

bool ReadTextFile(const fs::path& file, std::string& out, std::string& error,
                  std::size_t maxBytes) {
    return ReadAsset(file, out, error, maxBytes, "a data file");
}

}  // namespace engine
