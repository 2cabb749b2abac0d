#pragma once
// Screenshots: the window's back buffer read before the swap, and PNG files of it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::gl {

// RGB pixels, rows from the top of the picture down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    // The pixel at (x, y), origin top left.
    const uint8_t* At(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    3];
    }
};

// Reads `width` x `height` pixels of the default framebuffer's back buffer into `out`.
void ReadBackBuffer(int width, int height, Image& out);

// False with `error` set when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const Image& image, std::string& error);

}  // namespace engine::gl
