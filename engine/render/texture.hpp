#pragma once
// A texture: its size and a simple content, a solid colour, a generated pattern or an image file
// that the desktop app reads. Shared by the materials that use it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

// Pixels: an image already decoded in memory (a model file's texture); scene files cannot name it.
enum class TextureContent { Solid, Checker, Stripes, Gradient, Image, Pixels };
std::span<const EnumEntry> EnumEntriesOf(TextureContent);

class Texture : public Asset {
  public:
    static constexpr int kMaxSize = 8192;  // pixels, each side

    int width = 1;  // pixels, 1 to kMaxSize
    int height = 1;
    TextureContent content = TextureContent::Solid;
    Color color;                    // solid colour, first pattern colour, gradient top
    Color secondColor{0, 0, 0, 1};  // second pattern colour, gradient bottom
    int cellSize = 8;               // pixels per checker cell or stripe
    std::string imagePath;          // Image: a file relative to the project folder
    // Pixels: RGBA, 8 bits a channel, width * height * 4 bytes, rows from the top.
    std::shared_ptr<const std::vector<uint8_t>> pixels;

    // The generated colour of pixel (x, y), origin top left. An image or decoded pixels give
    // `color`: the desktop app draws them itself.
    Color PixelAt(int x, int y) const;
};

}  // namespace engine
