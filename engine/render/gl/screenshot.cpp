#include "engine/render/gl/screenshot.hpp"

#include <stb_image_write.h>

#include <algorithm>

#include "engine/render/gl/gl_api.hpp"

namespace engine::gl {

void ReadBackBuffer(int width, int height, Image& out) {
    out.width = width;
    out.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    out.rgb.resize(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, out.rgb.data());
    // GL's rows run bottom up; pictures top down.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(out.rgb.begin() + static_cast<long>(row * y),
                         out.rgb.begin() + static_cast<long>(row * (y + 1)),
                         out.rgb.begin() + static_cast<long>(row * (height - 1 - y)));
}

bool WritePng(const std::filesystem::path& file, const Image& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "nothing was drawn";
        return false;
    }
    if (!stbi_write_png(file.c_str(), image.width, image.height, 3, image.rgb.data(),
                        image.width * 3)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine::gl
