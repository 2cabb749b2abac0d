#pragma once
// The game's stored settings: 32-bit ints, 32-bit floats and UTF-8 strings by key, kept between
// runs. Keys are case-sensitive. An absent key, or a key read as another type than it was last
// written with, reads 0 or empty. Writing the value a key already holds costs nothing, so
// components may write their keys every frame. There is no delete.
// Where and when the values are saved: engine/settings/settings_store.hpp, docs/settings.md.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class StoredSettings {
  public:
    static bool HasKey(std::string_view key);
    static int32_t GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static std::string GetString(std::string_view key);
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
};

}  // namespace engine
