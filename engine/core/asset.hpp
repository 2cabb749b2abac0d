#pragma once
// Shared assets (materials, textures, audio clips): owned by whoever holds them, never removed
// under a holder.
// An empty AssetRef used through -> writes one error line and hands out an inert stand-in.

#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

enum class AssetKind { Material, Texture, AudioClip };

// Base of materials, textures and audio clips; a name for scene files and error lines.
class Asset {
  public:
    virtual ~Asset() = default;
    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }

  private:
    std::string m_name;
};

namespace detail {
void ReportEmptyAsset(const void* address, const std::type_info& target);
}

template <class T>
class AssetRef {
  public:
    AssetRef() = default;
    AssetRef(std::nullptr_t) {}
    AssetRef(std::shared_ptr<T> p) : m_asset(std::move(p)) {}

    T* get() const { return m_asset.get(); }
    const std::shared_ptr<T>& shared() const { return m_asset; }
    explicit operator bool() const { return m_asset != nullptr; }
    T* operator->() const { return &Target(); }
    T& operator*() const { return Target(); }
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.m_asset == b.m_asset; }

  private:
    T& Target() const {
        if (m_asset) return *m_asset;
        detail::ReportEmptyAsset(this, typeid(T));
        static T* standIn = new T();
        *standIn = T();  // every use starts from the default: nothing written before reads back
        return *standIn;
    }
    std::shared_ptr<T> m_asset;
};

}  // namespace engine
