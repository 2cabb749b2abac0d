#pragma once
// A texture: its size and a simple content, a solid colour, a generated pattern or an image file
// that the desktop app reads. Shared by the materials that use it.

#include <span>
#include <string>

#include "engine/core/asset.hpp"
#include "engine/core/math.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

enum class TextureContent { Solid, Checker, Stripes, Gradient, Image };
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

    // The generated colour of pixel (x, y), origin top left. An image gives `color`: the desktop
    // app draws the file itself.
    Color PixelAt(int x, int y) const;
};

}  // namespace engine
