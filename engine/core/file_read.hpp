#pragma once
// Reading whole data files (scenes, settings, road graphs, scripts) with one clear fault when
// they cannot be read: a folder, a FIFO or a symlink loop is named as such, and a file past its
// size limit is refused before any of it is read.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// What stands in the way of reading `file` as a plain file ("no such file", "a folder, not a
// file", "a FIFO, not a file", "a symlink loop", "permission denied", ...); empty when nothing
// does.
std::string FileFault(const std::filesystem::path& file);
inline constexpr std::string_view kNoSuchFile = "no such file";

// Reads all of `file` when it is a plain file of at most `maxBytes`. False with `error` set:
// "cannot be read (<fault>)" or "is larger than N MB, the limit for <what>".
bool ReadWholeFile(const std::filesystem::path& file, std::string& out, std::string& error,
                   std::size_t maxBytes, std::string_view what = "this file");

}  // namespace engine
