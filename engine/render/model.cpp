/*
 * Turns a model file into shared content and engine materials. Model::Load gets the content from
 * LoadModelFile, which answers from a process-wide cache while the file's time and size are
 * unchanged, and otherwise reads and parses it. SetContent then builds one Material for each
 * material in the file. One mutex guards the cache, but a Model's own members have no lock. After
 * a failed load, content() and MaterialAt() still return something callers can use.
 */
#include "engine/render/model.hpp"

#include <map>
#include <mutex>
#include <system_error>

#include "engine/core/asset_read.hpp"
#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

// The limit handed to ReadAsset: 64 shifted left by 20 bits is 67,108,864 bytes (64 MiB).
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

struct CachedFile {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    std::shared_ptr<const ModelContent> content;
};

// A local static is built on first use, so the lock and the map also work for a call made during
// another file's static initialisation.
std::mutex& CacheLock() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, CachedFile>& Cache() {
    static std::map<std::string, CachedFile> files;
    return files;
}

// Takes the shared pointer rather than a plain reference because the texture must share ownership
// of the content.
std::shared_ptr<Material> MakeMaterial(const ModelMaterialInfo& info,
                                       const std::shared_ptr<const ModelContent>& file,
                                       const std::string& modelName) {
    const ModelContent& content = *file;
    auto m = std::make_shared<Material>();
    m->SetName(info.name.empty() ? modelName + " material" : info.name);
    m->color = info.baseColor;
    m->SetFloat("_Metallic", info.metallic);
    // The shader value runs the other way from the file's: a roughness of 0.3 becomes 0.7 here.
    m->SetFloat("_Glossiness", 1.0f - info.roughness);
    m->emission = info.emission;
    m->doubleSided = info.doubleSided;
    // An opaque material drops whatever alpha its base colour carries.
    if (!info.seeThrough) m->color.a = 1.0f;
    // An index of -1, one past the images, or an image without pixels leaves the material with its
    // plain colour.
    if (info.baseColorImage >= 0 && info.baseColorImage < static_cast<int>(content.images.size())) {
        const ModelImage& image = content.images[static_cast<std::size_t>(info.baseColorImage)];
        if (!image.rgba.empty()) {
            auto t = std::make_shared<Texture>();
            t->SetName(m->name() + " texture");
            t->content = TextureContent::Pixels;
            t->width = image.width;
            t->height = image.height;
            // The pixels stay in the file's content, which the texture keeps alive.
            t->pixels = std::shared_ptr<const std::vector<uint8_t>>(file, &image.rgba);
            m->mainTexture = AssetRef<Texture>(std::move(t));
        }
    }
    return m;
}

}  // namespace

std::shared_ptr<const ModelContent> LoadModelFile(const std::filesystem::path& file,
                                                  std::string& error, std::string& warning) {
    error.clear();
    warning.clear();
    // A file the file system can see is read again only when it changed. Inside a phone's app
    // package there is nothing to stat: the file is read through the asset reader each time.
    std::error_code ec;
    // The time and size are taken before the read. If the file changes in between, the entry holds
    // the older stamp and the next call reads the file again.
    const auto written = std::filesystem::last_write_time(file, ec);
    const std::uintmax_t size = ec ? 0 : std::filesystem::file_size(file, ec);
    const bool stated = !ec;
    const std::string key = file.lexically_normal().string();
    if (stated) {
        std::lock_guard<std::mutex> hold(CacheLock());
        auto it = Cache().find(key);
        if (it != Cache().end() && it->second.written == written && it->second.size == size)
            return it->second.content;
    }
    std::string text;
    if (!ReadAsset(file, text, error, kMaxFileBytes, "a model")) return nullptr;
    const auto* first = reinterpret_cast<const uint8_t*>(text.data());
    // Reading and parsing happen outside the lock, so two threads that both miss may each parse
    // the file; the later one replaces the entry, and the earlier content lives on with its
    // holders.
    std::shared_ptr<const ModelContent> content =
        ReadModel(std::span<const uint8_t>(first, text.size()), error, warning);
    // Failures are not cached, so the next call tries the file again.
    if (!content || !stated) return content;
    std::lock_guard<std::mutex> hold(CacheLock());
    Cache()[key] = {written, size, content};
    return content;
}

bool Model::Load(const std::filesystem::path& file) {
    std::string error, warning;
    std::shared_ptr<const ModelContent> content = LoadModelFile(file, error, warning);
    const std::string label = "model '" + name() + "' (" + path + ")";
    if (!content) {
        Log::Error(label + " " + error + "; it draws nothing");
        SetContent(nullptr);
        return false;
    }
    if (!warning.empty()) Log::Info(label + ": " + warning);
    SetContent(std::move(content));
    return true;
}

// Keeps m_materials[i] matched to the content's materials[i], which MaterialAt relies on.
// Rebuilding the list invalidates references MaterialAt returned for the old one.
void Model::SetContent(std::shared_ptr<const ModelContent> content) {
    m_content = std::move(content);
    m_materials.clear();
    if (!m_content) return;
    for (const ModelMaterialInfo& info : m_content->materials)
        m_materials.emplace_back(MakeMaterial(info, m_content, name()));
}

const ModelContent& Model::content() const {
    static const ModelContent kEmpty;
    return m_content ? *m_content : kEmpty;
}

const AssetRef<Material>& Model::MaterialAt(int index) const {
    if (index >= 0 && index < static_cast<int>(m_materials.size()))
        return m_materials[static_cast<std::size_t>(index)];
    if (!m_default) {
        auto m = std::make_shared<Material>();
        m->SetName(name() + " default material");
        m->color = {0.8f, 0.8f, 0.8f, 1.0f};
        m_default = AssetRef<Material>(std::move(m));
    }
    return m_default;
}

}  // namespace engine
