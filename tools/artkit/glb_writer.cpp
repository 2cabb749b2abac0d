/*
 * Serializes a GlbDocument into the bytes of a binary glTF 2.0 file: a header, a JSON chunk and,
 * when there is data, a binary chunk. WriteGlb builds the JSON for images, materials, nodes and
 * animations in turn, while one Builder gathers their raw data and hands back the indices the JSON
 * refers to. The buffer, its views and its accessors are therefore written to the JSON only after
 * everything else has been added. The scene is mirrored on X on the way out, so positions,
 * normals, rotations, animation keys and triangle winding have to change together.
 */
#include "tools/artkit/glb_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

namespace artkit {
namespace {

using Json = nlohmann::ordered_json;

// Compares exactly, before any rounding, and includes the material: the same shape in another
// material needs a mesh of its own, because a glTF mesh carries its materials.
bool SamePrimitives(const std::vector<GlbPrimitive>& a, const std::vector<GlbPrimitive>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].material != b[i].material || a[i].positions != b[i].positions ||
            a[i].normals != b[i].normals || a[i].colors != b[i].colors || a[i].uvs != b[i].uvs ||
            a[i].indices != b[i].indices)
            return false;
    return true;
}

// The numbers glTF uses for component types and buffer view targets, which are those of GL.
constexpr int kFloat = 5126, kUnsignedByte = 5121, kUnsignedShort = 5123, kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;

// Short, stable numbers: a tenth of a millimetre is finer than anything drawn.
float Quantized(float v, float step) {
    // With a step of 0.0001, 1.23456 becomes 12345.6 steps, rounds to 12346 and comes back as
    // 1.2346.
    const float q = std::round(v / step) * step;
    // Mirroring an x of 0 gives -0. It compares equal to 0, so this replaces it with the plain
    // zero and the two are written alike.
    return q == 0.0f ? 0.0f : q;  // no negative zeros
}

// Holds the one binary buffer and the JSON that describes it. Entries are only ever appended, so
// an index once returned stays valid.
class Builder {
  public:
    // Appends bytes as a new buffer view (aligned to 4 bytes) and returns its index.
    int View(const void* data, std::size_t bytes, int target) {
        // glTF wants accessor data aligned to its component size. After three 16-bit indices (6
        // bytes) two zeros are added, and the next view starts at 8.
        while (m_bin.size() % 4)
            m_bin.push_back(0);
        Json v = {{"buffer", 0}, {"byteOffset", m_bin.size()}, {"byteLength", bytes}};
        // Zero means no target: images and animation data are neither vertices nor indices.
        if (target) v["target"] = target;
        const auto* p = static_cast<const uint8_t*>(data);
        m_bin.insert(m_bin.end(), p, p + bytes);
        m_views.push_back(std::move(v));
        return static_cast<int>(m_views.size() - 1);
    }

    int Accessor(int view, int componentType, std::size_t count, const char* type, bool normalized,
                 Json min = nullptr, Json max = nullptr) {
        Json a = {{"bufferView", view},
                  {"componentType", componentType},
                  {"count", count},
                  {"type", type}};
        if (normalized) a["normalized"] = true;
        // Bounds left at null are omitted from the accessor.
        if (!min.is_null()) a["min"] = std::move(min);
        if (!max.is_null()) a["max"] = std::move(max);
        m_accessors.push_back(std::move(a));
        return static_cast<int>(m_accessors.size() - 1);
    }

    int Vec3s(const std::vector<glm::vec3>& values, bool mirror, float step, bool bounds) {
        std::vector<float> flat;
        flat.reserve(values.size() * 3);
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (glm::vec3 v : values) {
            if (mirror) v.x = -v.x;
            v = {Quantized(v.x, step), Quantized(v.y, step), Quantized(v.z, step)};
            // Taken after mirroring and rounding, so the bounds agree with the values stored. glTF
            // requires them for positions, hence the bounds flag.
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
            flat.insert(flat.end(), {v.x, v.y, v.z});
        }
        const int view = View(flat.data(), flat.size() * sizeof(float), kArrayBuffer);
        if (!bounds) return Accessor(view, kFloat, values.size(), "VEC3", false);
        return Accessor(view, kFloat, values.size(), "VEC3", false, Json::array({lo.x, lo.y, lo.z}),
                        Json::array({hi.x, hi.y, hi.z}));
    }

    // Stores each channel as a byte: 0.5 gives 127.5 and rounds to 128, and 1.5 is clamped to 255.
    // The accessor is marked normalized so that readers map 0..255 back to 0..1.
    int Colors(const std::vector<glm::vec4>& values) {
        std::vector<uint8_t> bytes;
        bytes.reserve(values.size() * 4);
        for (const glm::vec4& c : values)
            for (int k = 0; k < 4; ++k)
                bytes.push_back(
                    static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255)));
        const int view = View(bytes.data(), bytes.size(), kArrayBuffer);
        return Accessor(view, kUnsignedByte, values.size(), "VEC4", true);
    }

    // Flips v, since glTF measures it from the top of the image: (0.25, 0.9) is written as (0.25,
    // 0.1).
    int Uvs(const std::vector<glm::vec2>& values) {
        std::vector<float> flat;
        for (const glm::vec2& uv : values)
            flat.insert(flat.end(), {Quantized(uv.x, 1e-5f), Quantized(1.0f - uv.y, 1e-5f)});
        const int view = View(flat.data(), flat.size() * sizeof(float), kArrayBuffer);
        return Accessor(view, kFloat, values.size(), "VEC2", false);
    }

    int Indices(const std::vector<uint32_t>& indices, bool flipWinding) {
        // A copy, so the document's own indices keep their order. A flipped triangle 0 1 2 becomes
        // 0 2 1.
        std::vector<uint32_t> order = indices;
        // The mirror on X turns every triangle over; swapping two corners turns it back.
        if (flipWinding)
            for (std::size_t t = 0; t + 2 < order.size(); t += 3)
                std::swap(order[t + 1], order[t + 2]);
        // An empty list has no largest element to read, so it counts as 0.
        const uint32_t largest = order.empty() ? 0 : *std::max_element(order.begin(), order.end());
        if (largest < 65536) {
            std::vector<uint16_t> small(order.begin(), order.end());
            const int view = View(small.data(), small.size() * 2, kElementArrayBuffer);
            return Accessor(view, kUnsignedShort, small.size(), "SCALAR", false);
        }
        const int view = View(order.data(), order.size() * 4, kElementArrayBuffer);
        return Accessor(view, kUnsignedInt, order.size(), "SCALAR", false);
    }

    // Key times are written unrounded. An animation's input needs its minimum and maximum, which
    // an empty list cannot give.
    int Floats(const std::vector<float>& values, bool bounds) {
        const int view = View(values.data(), values.size() * sizeof(float), 0);
        if (!bounds || values.empty())
            return Accessor(view, kFloat, values.size(), "SCALAR", false);
        return Accessor(view, kFloat, values.size(), "SCALAR", false,
                        Json::array({*std::min_element(values.begin(), values.end())}),
                        Json::array({*std::max_element(values.begin(), values.end())}));
    }

    // Writes one accessor of key values: four numbers for a rotation, three for a position or
    // scale, whose w is ignored. Scales pass unmirrored, because a scale along the axes is the
    // same on both sides of the mirror.
    int Keys(const GlbChannel& c) {
        const bool rotation = c.path == GlbChannel::Path::Rotation;
        std::vector<float> flat;
        for (glm::vec4 v : c.values) {
            // Mirrored on X: a position's x, a rotation's y and z.
            if (c.path == GlbChannel::Path::Position) v.x = -v.x;
            if (rotation) {
                v.y = -v.y;
                v.z = -v.z;
            }
            flat.insert(flat.end(),
                        {Quantized(v.x, 1e-6f), Quantized(v.y, 1e-6f), Quantized(v.z, 1e-6f)});
            if (rotation) flat.push_back(Quantized(v.w, 1e-6f));
        }
        const int view = View(flat.data(), flat.size() * sizeof(float), 0);
        return Accessor(view, kFloat, c.values.size(), rotation ? "VEC4" : "VEC3", false);
    }

    std::vector<uint8_t> m_bin;
    Json m_views = Json::array();
    Json m_accessors = Json::array();
};

// Rounds only; a caller that needs the mirror negates x first. Emission colours come through here
// too.
Json Number3(glm::vec3 v, float step) {
    return Json::array({Quantized(v.x, step), Quantized(v.y, step), Quantized(v.z, step)});
}

// Lowest byte first, as the GLB container requires, whatever the host's byte order: 2 becomes 02
// 00 00 00.
void Append32(std::vector<uint8_t>& out, uint32_t v) {
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

}  // namespace

std::vector<uint8_t> WriteGlb(const GlbDocument& doc) {
    Builder b;
    Json root;
    root["asset"] = {{"version", "2.0"}, {"generator", doc.generator}};
    // Set by a material brighter than 1, so that the extension is declared at the root only when
    // it is used.
    bool emissiveStrength = false;

    Json images = Json::array();
    for (const std::vector<uint8_t>& png : doc.images)
        images.push_back(
            {{"bufferView", b.View(png.data(), png.size(), 0)}, {"mimeType", "image/png"}});

    Json materials = Json::array();
    for (const GlbMaterial& m : doc.materials) {
        Json pbr = {{"baseColorFactor",
                     Json::array({m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a})},
                    {"metallicFactor", m.metallic},
                    {"roughnessFactor", m.roughness}};
        // An image's index serves as a texture index, because the textures written below are one
        // per image in the same order.
        if (m.image >= 0) pbr["baseColorTexture"] = {{"index", m.image}};
        Json j = {{"name", m.name}, {"pbrMetallicRoughness", pbr}};
        const float peak = std::max({m.emission.r, m.emission.g, m.emission.b});
        if (peak > 0) {
            // emissiveFactor may not exceed 1, so brighter light is split into colour and
            // strength: (4, 2, 0) becomes (1, 0.5, 0) with strength 4. A peak of 0.5 divides by 1
            // and needs no extension.
            const float strength = std::max(peak, 1.0f);
            j["emissiveFactor"] = Number3(m.emission / strength, 1e-6f);
            if (strength > 1.0f) {
                j["extensions"] = {
                    {"KHR_materials_emissive_strength", {{"emissiveStrength", strength}}}};
                emissiveStrength = true;
            }
        }
        if (m.blend) j["alphaMode"] = "BLEND";
        if (m.doubleSided) j["doubleSided"] = true;
        materials.push_back(std::move(j));
    }

    Json meshes = Json::array();
    Json nodes = Json::array();
    std::vector<int> meshOf;  // each node's mesh, -1 for none
    for (const GlbNode& n : doc.nodes) {
        Json node = {{"name", n.name}};
        const glm::vec3 t{-n.position.x, n.position.y, n.position.z};
        if (t != glm::vec3(0)) node["translation"] = Number3(t, 1e-5f);
        const glm::quat r = glm::normalize(n.rotation);
        // A w near 1 or -1 means no rotation, as a quaternion and its negative turn alike. Turns
        // below roughly a twentieth of a degree are dropped. Mirroring on X keeps x and w and
        // negates y and z.
        if (std::fabs(r.w) < 0.9999999f)
            node["rotation"] = Json::array({Quantized(r.x, 1e-7f), Quantized(-r.y, 1e-7f),
                                            Quantized(-r.z, 1e-7f), Quantized(r.w, 1e-7f)});
        if (n.scale != glm::vec3(1)) node["scale"] = Number3(n.scale, 1e-6f);
        // Written only where a node departs from the defaults, a distance of 0 and shadows cast.
        if (n.drawDistance > 0 || !n.castShadows) {
            Json extras = Json::object();
            if (n.drawDistance > 0) extras["drawDistance"] = n.drawDistance;
            if (!n.castShadows) extras["castShadows"] = false;
            node["extras"] = extras;
        }
        // Nodes of the same shape (a car's left wheels) share one mesh, so they draw together.
        const GlbNode* same = nullptr;
        // Only nodes before this one are searched, since their entries in meshOf already exist.
        // Each search starts from the first node, so the work grows with the square of the node
        // count.
        for (const GlbNode& earlier : doc.nodes) {
            if (&earlier == &n) break;
            if (!n.primitives.empty() && SamePrimitives(earlier.primitives, n.primitives)) {
                same = &earlier;
                break;
            }
        }
        if (same) {
            // The matching node has primitives, so its entry is a real mesh and not -1.
            node["mesh"] = meshOf[static_cast<std::size_t>(same - doc.nodes.data())];
        } else if (!n.primitives.empty()) {
            Json primitives = Json::array();
            for (const GlbPrimitive& p : n.primitives) {
                // The mirror flag here and on the normals goes with the flipped winding of the
                // indices. Changing one alone would turn faces inside out.
                Json attributes = {{"POSITION", b.Vec3s(p.positions, true, 1e-4f, true)}};
                if (!p.normals.empty())
                    attributes["NORMAL"] = b.Vec3s(p.normals, true, 1e-5f, false);
                if (!p.uvs.empty()) attributes["TEXCOORD_0"] = b.Uvs(p.uvs);
                if (!p.colors.empty()) attributes["COLOR_0"] = b.Colors(p.colors);
                Json prim = {{"attributes", attributes}, {"indices", b.Indices(p.indices, true)}};
                if (p.material >= 0) prim["material"] = p.material;
                primitives.push_back(std::move(prim));
            }
            meshes.push_back({{"name", n.name}, {"primitives", primitives}});
            node["mesh"] = meshes.size() - 1;
        }
        // Each node adds exactly one entry, shared mesh or none, which keeps meshOf in step with
        // doc.nodes.
        meshOf.push_back(node.contains("mesh") ? node["mesh"].get<int>() : -1);
        nodes.push_back(std::move(node));
    }
    // A second pass, because a child may stand before its parent in the document. The children
    // array is made with the first child, as glTF does not allow an empty one.
    for (std::size_t i = 0; i < doc.nodes.size(); ++i) {
        const int parent = doc.nodes[i].parent;
        if (parent >= 0) {
            Json& children = nodes[static_cast<std::size_t>(parent)]["children"];
            if (children.is_null()) children = Json::array();
            children.push_back(i);
        }
    }
    Json sceneNodes = Json::array();
    for (std::size_t i = 0; i < doc.nodes.size(); ++i)
        if (doc.nodes[i].parent < 0) sceneNodes.push_back(i);

    Json animations = Json::array();
    for (const GlbAnimation& a : doc.animations) {
        Json samplers = Json::array(), channels = Json::array();
        for (const GlbChannel& c : a.channels) {
            // Each channel gets its own sampler, pushed first, so the channel's sampler index is
            // the last one in the array.
            samplers.push_back({{"input", b.Floats(c.times, true)},
                                {"interpolation", c.step ? "STEP" : "LINEAR"},
                                {"output", b.Keys(c)}});
            const char* path = c.path == GlbChannel::Path::Position   ? "translation"
                               : c.path == GlbChannel::Path::Rotation ? "rotation"
                                                                      : "scale";
            channels.push_back(
                {{"sampler", samplers.size() - 1}, {"target", {{"node", c.node}, {"path", path}}}});
        }
        animations.push_back({{"name", a.name}, {"channels", channels}, {"samplers", samplers}});
    }

    if (emissiveStrength) root["extensionsUsed"] = Json::array({"KHR_materials_emissive_strength"});
    root["scene"] = 0;
    root["scenes"] = Json::array({{{"nodes", sceneNodes}}});
    root["nodes"] = nodes;
    // Empty lists are left out altogether, since glTF requires at least one element in these
    // arrays.
    if (!meshes.empty()) root["meshes"] = meshes;
    if (!materials.empty()) root["materials"] = materials;
    if (!images.empty()) {
        root["images"] = images;
        Json textures = Json::array();
        for (std::size_t i = 0; i < images.size(); ++i)
            textures.push_back({{"source", i}});
        root["textures"] = textures;
    }
    if (!animations.empty()) root["animations"] = animations;
    // Padded before the length is recorded, so the buffer's byteLength and the chunk's length are
    // the same multiple of 4.
    while (b.m_bin.size() % 4)
        b.m_bin.push_back(0);
    if (!b.m_bin.empty()) {
        root["buffers"] = Json::array({{{"byteLength", b.m_bin.size()}}});
        root["bufferViews"] = b.m_views;
        root["accessors"] = b.m_accessors;
    }

    std::string json = root.dump();
    // Padding is spaces, which JSON permits after the document; zeros would not parse.
    while (json.size() % 4)
        json.push_back(' ');
    std::vector<uint8_t> out;
    // The 8 is the chunk's own length and type. With 200 bytes of JSON and 1000 of data the total
    // is 12 + 8 + 200 + 1008 = 1228. Without data the chunk is left out.
    const std::size_t binChunk = b.m_bin.empty() ? 0 : 8 + b.m_bin.size();
    const std::size_t total = 12 + 8 + json.size() + binChunk;
    out.reserve(total);
    Append32(out, 0x46546C67);  // "glTF"
    Append32(out, 2);
    Append32(out, static_cast<uint32_t>(total));
    Append32(out, static_cast<uint32_t>(json.size()));
    Append32(out, 0x4E4F534A);  // JSON
    out.insert(out.end(), json.begin(), json.end());
    if (binChunk) {
        Append32(out, static_cast<uint32_t>(b.m_bin.size()));
        Append32(out, 0x004E4942);  // BIN
        out.insert(out.end(), b.m_bin.begin(), b.m_bin.end());
    }
    return out;
}

}  // namespace artkit
