#pragma once
// Writing glTF 2.0 binary files (.glb): nodes with meshes of several primitives, metallic-
// roughness materials (base colour, emission, an embedded PNG), and keyed animations. The
// same document always gives the same bytes. Positions, rotations and animation keys are given
// in the game's axes (Y up, +Z forward, +X right) and written mirrored on X, as glTF's axes
// have +X to the model's left.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace artkit {

struct GlbMaterial {
    std::string name;
    glm::vec4 baseColor{1};  // linear
    float metallic = 0;
    float roughness = 1;
    glm::vec3 emission{0};  // linear; above 1 is written with KHR_materials_emissive_strength
    bool doubleSided = false;
    bool blend = false;  // see-through
    int image = -1;      // base colour texture: an index into the document's images
};

// Triangles with one material. Normals, colours and uvs are optional (empty) or one per
// position; indices are three a triangle, each triangle wound so that (b - a) x (c - a)
// points out of the surface.
struct GlbPrimitive {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;  // linear, written as normalised bytes
    std::vector<glm::vec2> uvs;     // v up from the image's bottom, as the engine's textures
    std::vector<uint32_t> indices;
    int material = -1;
};

struct GlbNode {
    std::string name;
    int parent = -1;  // an earlier node, or -1 for a root
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    std::vector<GlbPrimitive> primitives;  // empty: a node without a mesh
    // Written as the node's "extras": beyond `drawDistance` metres (0: any) the engine does not
    // draw its parts; `castShadows` false: they cast none.
    float drawDistance = 0;
    bool castShadows = true;
};

struct GlbChannel {
    int node = 0;
    enum class Path { Position, Rotation, Scale } path = Path::Rotation;
    bool step = false;
    std::vector<float> times;
    std::vector<glm::vec4> values;  // xyz, or a quaternion as (x, y, z, w)
};

struct GlbAnimation {
    std::string name;
    std::vector<GlbChannel> channels;
};

struct GlbDocument {
    std::vector<GlbNode> nodes;
    std::vector<GlbMaterial> materials;
    std::vector<GlbAnimation> animations;
    std::vector<std::vector<uint8_t>> images;  // PNG files
    std::string generator = "avenida artkit";
};

std::vector<uint8_t> WriteGlb(const GlbDocument& document);

}  // namespace artkit
