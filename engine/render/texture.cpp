/*
 * Maps texture content to its scene-file names and computes the colour of a single pixel for the
 * generated patterns.
 */
#include "engine/render/texture.hpp"

namespace engine {

namespace {
constexpr EnumEntry kContentNames[] = {
    {"solid", static_cast<int>(TextureContent::Solid)},
    {"checker", static_cast<int>(TextureContent::Checker)},
    {"stripes", static_cast<int>(TextureContent::Stripes)},
    {"gradient", static_cast<int>(TextureContent::Gradient)},
    {"image", static_cast<int>(TextureContent::Image)},
};

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
}  // namespace

std::span<const EnumEntry> EnumEntriesOf(TextureContent) {
    return kContentNames;
}

Color Texture::PixelAt(int x, int y) const {
    // A size of zero or less counts as 1, which keeps the divisions below valid.
    const int cell = cellSize > 0 ? cellSize : 1;
    switch (content) {
        case TextureContent::Checker:
            // With cells of 8, pixel (10, 3) gives 1 + 0, which is odd, so secondColor.
            return ((x / cell + y / cell) % 2 == 0) ? color : secondColor;
        case TextureContent::Stripes:
            return ((x / cell) % 2 == 0) ? color : secondColor;
        case TextureContent::Gradient:
            // Dividing by height - 1 makes the last row exactly secondColor; a single row stays
            // `color`.
            return Mix(color, secondColor, height > 1 ? float(y) / float(height - 1) : 0.0f);
        case TextureContent::Solid:
        case TextureContent::Image:
        case TextureContent::Pixels:
            break;
    }
    return color;
}

}  // namespace engine
