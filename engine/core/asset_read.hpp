#pragma once
// The one way the engine reads the game's data files: scenes and the scene list, the settings
// file, texture images, the interface font, glTF models, road graphs. On a desktop they are
// plain files; an Android build keeps them inside the APK, where only SDL's RWops reach them, so
// it swaps this function's body (docs/android.md) and nothing that calls it changes.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Reads all of `file` (at most `maxBytes`) into `out`. False with `error` set as ReadWholeFile
// sets it: "cannot be read (no such file)", "is larger than N MB, the limit for <what>".
bool ReadAsset(const std::filesystem::path& file, std::string& out, std::string& error,
               std::size_t maxBytes, std::string_view what = "a data file");

}  // namespace engine
