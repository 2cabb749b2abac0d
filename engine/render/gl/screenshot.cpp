#include "engine/render/gl/screenshot.hpp"

#include <stb_image_write.h>

#include <algorithm>

#include "engine/render/gl/gl_api.hpp"

namespace engine::gl {

void ReadBackBuffer(int width, int height, Image& out) {
    out.width = width;
    out.height = height;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<uint8_t>& data = out.rgb;
    data.resize(pixels * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // RGBA is the one format OpenGL ES always reads back; the alpha is dropped below.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
    // GL's rows run bottom up; pictures top down.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (std::size_t y = 0; y < static_cast<std::size_t>(height) / 2; ++y)
        std::swap_ranges(data.begin() + static_cast<long>(row * y),
                         data.begin() + static_cast<long>(row * (y + 1)),
                         data.begin() + static_cast<long>(row * (height - 1 - y)));
    // Pack to RGB in place: each pixel moves toward the front, never over one not yet read.
    for (std::size_t i = 0; i < pixels; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            data[i * 3 + c] = data[i * 4 + c];
    data.resize(pixels * 3);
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
