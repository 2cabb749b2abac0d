/*
 * Turns texture assets into GL textures on demand and keeps them by asset address. Get finds or
 * makes the entry, compares the stored signature with the asset, and calls Fill only when they
 * differ; Fill tries the image file or the supplied pixels and otherwise computes each texel. The
 * three sources all end in Upload with the bottom row first. The entries hold only weak pointers,
 * so the cache does not keep assets alive, and GL names are deleted by hand before an entry is
 * erased. The GL context must be current throughout.
 */
#include "engine/render/gl/texture_cache.hpp"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/asset_read.hpp"
#include "engine/core/log.hpp"
#include "engine/render/gl/gl_api.hpp"

namespace engine::gl {
namespace {

// 64 MiB, passed to ReadAsset as its limit; a size up to this also fits the int that stb_image
// takes.
constexpr std::size_t kMaxImageBytes = 64u << 20;

// Rounds to the nearest step instead of truncating: 0.5 gives 127.5 and so 128. Values outside 0
// to 1 are clamped first.
unsigned char Byte(float v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// `sharp`: magnified texels keep hard edges (generated checkers and stripes).
void Upload(unsigned id, int width, int height, const unsigned char* rgba, bool sharp) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter reads the smaller levels, so they have to be rebuilt after each change
    // of level 0.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sharp ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [key, e] : m_entries)
        glDeleteTextures(1, &e.id);
    m_entries.clear();
    if (m_white) glDeleteTextures(1, &m_white);
    // Zero makes white() create the texture again on its next call, so the cache can be used after
    // Clear.
    m_white = 0;
    m_pixels = {};
}

// Stands in for a null texture: multiplying by white leaves the surface's colour as it was.
unsigned TextureCache::white() {
    if (!m_white) {
        const unsigned char pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &m_white);
        Upload(m_white, 1, 1, pixel, false);
    }
    return m_white;
}

// Pixels are compared by address, not content: writing into the same block does not cause an
// upload, while a new block does.
bool TextureCache::Signature::Matches(const Texture& t) const {
    return width == t.width && height == t.height && cellSize == t.cellSize &&
           content == t.content && color == t.color && secondColor == t.secondColor &&
           imagePath == t.imagePath && pixels == t.pixels.get();
}

unsigned TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture) return white();
    auto it = m_entries.find(texture.get());
    // The same address may be a new asset after the old one went: check the weak pointer.
    if (it != m_entries.end() && it->second.asset.lock() != texture) {
        glDeleteTextures(1, &it->second.id);
        m_entries.erase(it);
        it = m_entries.end();
    }
    if (it == m_entries.end()) {
        Entry e;
        e.asset = texture;
        glGenTextures(1, &e.id);
        it = m_entries.emplace(texture.get(), e).first;
        // No usable texture has this width, so Matches fails below.
        it->second.signature.width = -1;  // forces the first fill
    }
    Entry& e = it->second;
    if (!e.signature.Matches(*texture)) {
        const Texture& t = *texture;
        // Stored before Fill, so an image that fails to load is logged once and not retried on
        // every Get; changing one of these fields tries again.
        e.signature = {t.width, t.height,      t.cellSize,  t.content,
                       t.color, t.secondColor, t.imagePath, t.pixels.get()};
        Fill(e.id, t);
    }
    return e.id;
}

// A source that fails falls through to the PixelAt loop, so the GL texture still gets contents.
void TextureCache::Fill(unsigned id, const Texture& t) {
    if (t.content == TextureContent::Image && FillFromImage(id, t)) return;
    if (t.content == TextureContent::Pixels && FillFromPixels(id, t)) return;
    // A width or height of 0 or less becomes 1, which keeps the buffer from being empty.
    const int w = std::clamp(t.width, 1, Texture::kMaxSize);
    const int h = std::clamp(t.height, 1, Texture::kMaxSize);
    m_pixels.resize(static_cast<std::size_t>(w) * h * 4);
    // GL's first row is the bottom of the picture (v = 0); the texture's y = 0 is its top.
    for (int y = 0; y < h; ++y) {
        // With h = 4, y = 0 is written to row 3 and y = 3 to row 0.
        unsigned char* row = &m_pixels[static_cast<std::size_t>(h - 1 - y) * w * 4];
        for (int x = 0; x < w; ++x) {
            const Color c = t.PixelAt(x, y);
            row[x * 4 + 0] = Byte(c.r);
            row[x * 4 + 1] = Byte(c.g);
            row[x * 4 + 2] = Byte(c.b);
            row[x * 4 + 3] = Byte(c.a);
        }
    }
    const bool sharp = t.content == TextureContent::Checker || t.content == TextureContent::Stripes;
    Upload(id, w, h, m_pixels.data(), sharp);
}

bool TextureCache::FillFromImage(unsigned id, const Texture& t) {
    const std::filesystem::path file = m_imageRoot / t.imagePath;
    std::string bytes, error;
    if (!ReadAsset(file, bytes, error, kMaxImageBytes, "an image")) {
        Log::Error("texture '" + t.name() + "': the image " + t.imagePath + " " + error +
                   "; drawn in its colour instead");
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // This is a global stb_image setting, so it is set before each load; it gives the bottom-up
    // rows GL expects.
    stbi_set_flip_vertically_on_load(1);
    unsigned char* pixels =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("texture '" + t.name() + "': the image " + t.imagePath + " cannot be read (" +
                   stbi_failure_reason() + "); drawn in its colour instead");
        return false;
    }
    // The file's own size is used, not t.width and t.height.
    Upload(id, w, h, pixels, false);
    stbi_image_free(pixels);
    return true;
}

bool TextureCache::FillFromPixels(unsigned id, const Texture& t) {
    // The max keeps a negative width from wrapping to a huge unsigned number.
    const std::size_t rowBytes = static_cast<std::size_t>(std::max(t.width, 0)) * 4;
    if (!t.pixels || t.width < 1 || t.height < 1 || t.width > Texture::kMaxSize ||
        t.height > Texture::kMaxSize || t.pixels->size() != rowBytes * std::size_t(t.height))
        return false;
    // Rows from the top in memory; GL's first row is the bottom (v = 0).
    m_pixels.resize(t.pixels->size());
    // The size check above guarantees that each row copied lies inside both buffers.
    for (int y = 0; y < t.height; ++y)
        std::copy_n(t.pixels->data() + std::size_t(y) * rowBytes, rowBytes,
                    m_pixels.data() + std::size_t(t.height - 1 - y) * rowBytes);
    Upload(id, t.width, t.height, m_pixels.data(), false);
    return true;
}

void TextureCache::Sweep() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.asset.expired()) {
            glDeleteTextures(1, &it->second.id);
            // erase returns the next entry, so only the other branch advances.
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
