#pragma once
// GL textures for the engine's Texture assets: made on first use from the texture's generated
// content or its image file, made again when the texture's fields change, let go when the asset
// is gone.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.hpp"

namespace engine::gl {

class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Image paths are relative to this folder (the project's).
    void SetImageRoot(std::filesystem::path root) { m_imageRoot = std::move(root); }

    // The GL texture of `texture`; a white one for null.
    unsigned Get(const std::shared_ptr<Texture>& texture);
    unsigned white();
    // Lets go of textures whose assets are gone; call now and then (at most once a frame).
    void Sweep();
    // Lets go of every texture; the next Get makes each again.
    void Clear();
    std::size_t size() const { return m_entries.size(); }

  private:
    // The fields that decide the pixels, to notice a change.
    struct Signature {
        int width = 0, height = 0, cellSize = 0;
        TextureContent content = TextureContent::Solid;
        Color color, secondColor;
        std::string imagePath;
        const void* pixels = nullptr;
        // Compares in place: no copy of the path every frame.
        bool Matches(const Texture& t) const;
    };
    struct Entry {
        std::weak_ptr<Texture> asset;
        Signature signature;
        unsigned id = 0;
    };
    void Fill(unsigned id, const Texture& t);
    bool FillFromImage(unsigned id, const Texture& t);
    bool FillFromPixels(unsigned id, const Texture& t);

    std::filesystem::path m_imageRoot;
    std::unordered_map<const Texture*, Entry> m_entries;
    std::vector<unsigned char> m_pixels;  // reused when filling
    unsigned m_white = 0;
};

}  // namespace engine::gl
