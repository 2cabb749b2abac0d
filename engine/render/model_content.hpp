#pragma once
// What a glTF 2.0 model file holds, read into the engine's terms: nodes (parents before their
// children) with their meshes' parts, materials, images and animation clips. Positions and
// rotations are already in the game's axes (Y up, +Z forward, +X right); glTF's own are mirrored
// on X when the file is read.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

struct ModelMaterialInfo {
    std::string name;
    Color baseColor;  // linear
    float metallic = 1.0f;
    float roughness = 1.0f;
    Vec3 emission{0};         // linear, strength included
    int baseColorImage = -1;  // index into images, or -1
    bool seeThrough = false;  // alpha blended
    bool doubleSided = false;
};

// An RGBA image, 8 bits a channel, rows from the top.
struct ModelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// One primitive of a node's mesh: triangles drawn with one material (-1: the default one).
struct ModelPart {
    std::shared_ptr<Mesh> mesh;
    int material = -1;
};

struct ModelNode {
    std::string name;
    int parent = -1;  // index of an earlier node, or -1 for a root of the model
    Vec3 position{0};
    Quat rotation = math::Identity();
    Vec3 scale{1};
    std::vector<ModelPart> parts;
    // From the node's "extras": beyond `drawDistance` metres (0: any) its parts are not drawn;
    // `castShadows` false: they cast no shadow (a building's windows and sills).
    float drawDistance = 0;
    bool castShadows = true;
};

// A keyed animation of one node's position, rotation or scale.
enum class ChannelPath { Position, Rotation, Scale };
struct ModelChannel {
    int node = 0;
    ChannelPath path = ChannelPath::Rotation;
    bool step = false;         // hold each key until the next (else linear)
    std::vector<float> times;  // seconds, rising
    std::vector<Vec4> values;  // xyz, or a quaternion as (x, y, z, w)
};

struct ModelClip {
    std::string name;
    float duration = 0;  // seconds: the last key of any channel
    std::vector<ModelChannel> channels;
};

struct ModelContent {
    std::vector<ModelNode> nodes;
    std::vector<ModelMaterialInfo> materials;
    std::vector<ModelImage> images;
    std::vector<ModelClip> clips;

    int FindNode(std::string_view name) const;  // -1 when none has that name
    const ModelClip* FindClip(std::string_view name) const;
    int triangleCount() const;
};

// Reads a glTF 2.0 model from the bytes of a .glb file (or of a .gltf whose buffers and images
// are embedded): nothing on a fault, with `error` saying what is wrong. Files the model points
// to are never read. Primitives other than triangle lists are skipped and named in `warning`.
std::shared_ptr<const ModelContent> ReadModel(std::span<const uint8_t> bytes, std::string& error,
                                              std::string& warning);

}  // namespace engine
