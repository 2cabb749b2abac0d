#pragma once
// Finding the project's data folders (scenes/, config/) and reading the small text files in
// them.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The folder `name` ("scenes", "config") of the project: under AVENIDA_SOURCE_DIR when set,
// else beside the executable or in one of its parent folders, else in the working directory or
// one of its parents. Nothing when none exists.
std::optional<std::filesystem::path> FindProjectFolder(std::string_view name);

// $XDG_CONFIG_HOME/avenida/settings.json (~/.config/avenida/ without it); nothing without a
// home folder.
std::optional<std::filesystem::path> UserSettingsFile();

// Reads a whole file of at most `maxBytes`. False with `error` set ("cannot be read (a folder,
// not a file)", "is larger than ...").
bool ReadTextFile(const std::filesystem::path& file, std::string& out, std::string& error,
                  std::size_t maxBytes = 16u << 20);

}  // namespace engine
