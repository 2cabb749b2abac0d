#include "engine/render/material.hpp"

#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr std::pair<std::string_view, float> kStandardFloats[] = {{"_Metallic", 0.0f},
                                                                  {"_Glossiness", 0.5f}};
constexpr ShaderInfo kShaders[] = {
    {"Standard", kStandardFloats},
    {"Unlit/Color", {}},
    {"Unlit/Texture", {}},
};

}  // namespace

const ShaderInfo* FindShader(std::string_view name) {
    for (const ShaderInfo& s : kShaders)
        if (s.name == name) return &s;
    return nullptr;
}

std::span<const ShaderInfo> KnownShaders() {
    return kShaders;
}

Material::Material() : Material(kDefaultShader) {}

Material::Material(std::string_view shader) {
    if (!SetShader(shader)) SetShader(kDefaultShader);
}

bool Material::SetShader(std::string_view name) {
    if (name == m_shader) return true;
    const ShaderInfo* info = FindShader(name);
    if (!info) {
        Log::Error("material '" + this->name() + "': no shader named '" + std::string(name) +
                   "'; it keeps '" + m_shader + "'");
        return false;
    }
    m_shader = std::string(info->name);
    for (const auto& [property, value] : info->floats)
        if (!HasProperty(property)) m_floats.emplace_back(std::string(property), value);
    return true;
}

bool Material::HasProperty(std::string_view name) const {
    for (const auto& f : m_floats)
        if (f.first == name) return true;
    return false;
}

float Material::GetFloat(std::string_view name) const {
    for (const auto& f : m_floats)
        if (f.first == name) return f.second;
    return 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    for (auto& f : m_floats)
        if (f.first == name) {
            f.second = value;
            return;
        }
    m_floats.emplace_back(std::string(name), value);
}

std::shared_ptr<Material> Material::Clone() const {
    return std::make_shared<Material>(*this);
}

}  // namespace engine
