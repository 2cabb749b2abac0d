/*
 * Gives fuzz targets a scratch folder to write into and a format for carrying two byte strings in
 * one input. JoinInput() packs a pair in the layout that SplitInput() takes apart.
 */
#include "tests/fuzz/fuzz_files.hpp"

#include <unistd.h>

#include <fstream>
#include <system_error>

namespace fuzz {
namespace fs = std::filesystem;

fs::path FreshScratch(const char* name) {
    std::error_code ec;
    // A memory-backed folder where there is one: fuzzing writes a file or two per input.
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path folder =
        base / ("avenida-fuzz-" + std::string(name) + "-" + std::to_string(getpid()));
    // Clears what an earlier process with the same id left behind. Errors land in ec and are
    // ignored, so the path is returned even if the folder could not be made.
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    return folder;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Both views point into data and last only as long as it does. Bytes 2 0 0 0 a b c give "ab" and
// "c".
std::pair<std::string_view, std::string_view> SplitInput(const uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    if (size < 4) return {all, {}};
    // Widening before the shifts keeps a high top byte from overflowing int.
    const std::size_t first = std::size_t{data[0]} | std::size_t{data[1]} << 8 |
                              std::size_t{data[2]} << 16 | std::size_t{data[3]} << 24;
    const std::string_view rest = all.substr(4);
    // Arbitrary input can claim any length, so the cut is capped at the bytes present.
    const std::size_t cut = first < rest.size() ? first : rest.size();
    return {rest.substr(0, cut), rest.substr(cut)};
}

std::string JoinInput(std::string_view first, std::string_view second) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<char>((first.size() >> (8 * i)) & 0xFF);
    out.append(first);
    out.append(second);
    return out;
}

}  // namespace fuzz
