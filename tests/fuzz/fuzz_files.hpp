#pragma once
// Small helpers the fuzz targets share: a private scratch folder per fuzzing process, writing a
// file in it, and splitting one input into two files.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace fuzz {

// An empty folder of this process, made anew on each call (the last input's files removed).
std::filesystem::path FreshScratch(const char* name);

void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// The input's first four bytes (little-endian) give the first part's length; the rest is the
// second part. Short inputs are all first part.
std::pair<std::string_view, std::string_view> SplitInput(const uint8_t* data, std::size_t size);
std::string JoinInput(std::string_view first, std::string_view second);

}  // namespace fuzz
