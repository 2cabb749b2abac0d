/*
 * Looks shaders up in a fixed table and keeps each material's shader name beside a list of named
 * floats. The constructors go through SetShader, which adds the defaults the list lacks; SetFloat
 * then overwrites or appends. SameLook compares two materials through these lists, and
 * DefaultMaterial hands every caller the same material.
 */
#include "engine/render/material.hpp"

#include <cmath>

#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr std::pair<std::string_view, float> kStandardFloats[] = {{"_Metallic", 0.0f},
                                                                  {"_Glossiness", 0.5f}};
constexpr std::pair<std::string_view, float> kWaterFloats[] = {{"_Metallic", 0.0f},
                                                               {"_Glossiness", 0.85f}};
// The entries hold views of the float arrays above, and FindShader returns pointers into this
// table; all of it has static storage, so neither dangles.
constexpr ShaderInfo kShaders[] = {
    {"Standard", kStandardFloats},
    {"Unlit/Color", {}},
    {"Unlit/Texture", {}},
    {"Water", kWaterFloats},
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
    // A value already held wins over the new shader's default: a "Standard" material with
    // "_Glossiness" 0.5 still has 0.5 after switching to "Water", not 0.85.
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
    // Overwriting in place keeps names unique, which SameLook relies on: with equal counts,
    // finding each of a's names in b means the two sets match.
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

bool SameLook(const Material& a, const Material& b) {
    if (&a == &b) return true;
    // Of the colour, only being see-through or not counts: alphas 0.3 and 0.5 pass, 0.5 and 1 do
    // not.
    if (!(a.shader() == b.shader() && a.mainTexture == b.mainTexture &&
          glm::length(a.emission - b.emission) < 1e-3f && a.doubleSided == b.doubleSided &&
          IsSeeThrough(a) == IsSeeThrough(b) && a.floats().size() == b.floats().size()))
        return false;
    // Properties a thousandth apart draw alike (a roughness of 0.85 is a glossiness of 0.15).
    for (const auto& [name, value] : a.floats())
        if (!b.HasProperty(name) || std::fabs(b.GetFloat(name) - value) > 1e-3f) return false;
    return true;
}

bool IsSeeThrough(const Material& m) {
    return m.color.a < 0.999f;
}

const AssetRef<Material>& DefaultMaterial() {
    // Built on the first call and then kept, so a change made to it shows on everything that draws
    // with it.
    static const AssetRef<Material> kDefault = [] {
        auto m = std::make_shared<Material>();
        m->SetName("Default");
        m->color = {0.8f, 0.8f, 0.8f, 1.0f};
        return AssetRef<Material>(std::move(m));
    }();
    return kDefault;
}

}  // namespace engine
