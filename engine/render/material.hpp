#pragma once
// A material: a shader by name, its float properties ("_Metallic", "_Glossiness"), a colour and
// a main texture. Materials are shared by every renderer that uses them; a renderer that wants
// its own asks for a copy (MeshRenderer::material()).

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// A shader the renderer knows and the float properties it reads, with their defaults.
struct ShaderInfo {
    std::string_view name;
    std::span<const std::pair<std::string_view, float>> floats;
};

// "Standard" (physically based: "_Metallic" 0, "_Glossiness" 0.5), "Unlit/Color",
// "Unlit/Texture", "Water" (lit like "Standard", glossy, its vertices moved by waves). Null for
// an unknown name.
const ShaderInfo* FindShader(std::string_view name);
std::span<const ShaderInfo> KnownShaders();

class Material : public Asset {
  public:
    static constexpr std::string_view kDefaultShader = "Standard";

    Material();  // "Standard" with its defaults
    explicit Material(std::string_view shader);

    const std::string& shader() const { return m_shader; }
    // Switches to a known shader: the properties it reads that the material lacks take their
    // defaults, values already held stay. An unknown name writes one error line and changes
    // nothing (false). Switching to the current shader costs nothing.
    bool SetShader(std::string_view name);

    // The shader's properties and any set by name.
    bool HasProperty(std::string_view name) const;
    float GetFloat(std::string_view name) const;  // 0 when the material has no such property
    void SetFloat(std::string_view name, float value);
    const std::vector<std::pair<std::string, float>>& floats() const { return m_floats; }

    // A new material with the same shader, properties, colour and (shared) texture.
    std::shared_ptr<Material> Clone() const;

    Color color;
    AssetRef<Texture> mainTexture;
    Vec3 emission{0};          // linear light the surface gives off ("Standard"); 0: none
    bool doubleSided = false;  // drawn from both sides (thin sheets: leaves, awnings, signs)

  private:
    std::string m_shader;
    std::vector<std::pair<std::string, float>> m_floats;
};

// Whether two materials draw alike but for their colours: the same shader, main texture, float
// properties, emission and sides. Renderers of such materials share draws.
bool SameLook(const Material& a, const Material& b);
bool IsSeeThrough(const Material& m);  // its colour's alpha is below 1

// What a renderer without a material draws with: a light grey "Standard" surface.
const AssetRef<Material>& DefaultMaterial();

}  // namespace engine
