// Reading glTF 2.0 files through tinygltf, checking everything tinygltf leaves to its caller:
// every accessor lies inside its buffer, every index inside its vertices, the nodes form a
// forest, and images are of a sane size. Nothing outside the given bytes is ever read.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include <stb_image.h>
#include <tiny_gltf.h>

#include "engine/render/model_content.hpp"

namespace engine {
namespace {

// These limits bound what one model may cost. ReadModel tests the file size before parsing, View
// the elements of each accessor, ReadPrimitive the running vertex total, ReadNodes the node count,
// and DecodeImage the image sides.
constexpr std::size_t kMaxFileBytes = 64u << 20;
// Also keeps the arithmetic in View small: with strides of at most 252 bytes, the last element
// starts no more than about 1.06 billion bytes after the first.
constexpr std::size_t kMaxElements = 4u << 20;  // per accessor
constexpr std::size_t kMaxVertices = 4u << 20;  // for the whole model
constexpr std::size_t kMaxNodes = 1u << 16;
constexpr int kMaxImageSide = 4096;

constexpr uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr uint32_t kChunkJson = 0x4E4F534A;
constexpr uint32_t kChunkBin = 0x004E4942;

// Puts the value together byte by byte, lowest first, so neither the alignment of p nor the
// machine's byte order matters: 02 00 00 00 gives 2. The caller must have four bytes at p.
uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The container of a .glb: a 12-byte header and chunks, each inside the file. tinygltf reads
// it too; checking it here first keeps malformed lengths away from it.
bool CheckGlbContainer(std::span<const uint8_t> bytes, std::string& error) {
    // Twenty bytes are the 12-byte header plus the 8-byte header of the first chunk, so the reads
    // below and the first pass of the loop stay inside the file.
    if (bytes.size() < 20) {
        error = "the .glb file is too short for its header";
        return false;
    }
    if (ReadU32(bytes.data() + 4) != 2) {
        error = "the .glb file is not glTF version 2";
        return false;
    }
    const uint32_t total = ReadU32(bytes.data() + 8);
    // The stated length may be shorter than the data, in which case the bytes after it are not
    // looked at. It may not be longer, because the loop trusts it as its end.
    if (total > bytes.size() || total < 20) {
        error = "the .glb header's length does not match the file";
        return false;
    }
    std::size_t at = 12;
    int chunk = 0;
    while (at + 8 <= total) {
        const uint32_t length = ReadU32(bytes.data() + at);
        const uint32_t type = ReadU32(bytes.data() + at + 4);
        // Written as a subtraction so that a huge length cannot wrap the sum. The loop condition
        // guarantees at + 8 <= total, so the right side does not go below zero.
        if (length > total - at - 8) {
            error = "a .glb chunk runs past the end of the file";
            return false;
        }
        if (chunk == 0 && type != kChunkJson) {
            error = "the .glb file's first chunk is not JSON";
            return false;
        }
        // Only the first two chunks have a fixed type. Third and later chunks may be of any type,
        // but their lengths are still checked.
        if (chunk == 1 && type != kChunkBin) {
            error = "the .glb file's second chunk is not binary data";
            return false;
        }
        // Moves to the next chunk header, at most to total. A tail of fewer than 8 bytes cannot
        // hold a header and ends the loop without an error.
        at += 8 + std::size_t(length);
        ++chunk;
    }
    if (chunk == 0) {
        error = "the .glb file has no JSON chunk";
        return false;
    }
    return true;
}

// Images are decoded here, not by tinygltf, so that their size is checked before decoding.
bool DecodeImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    int w = 0, h = 0, channels = 0;
    // Reads only the image's header, so width and height are known before any memory is taken for
    // pixels. A tiny file can declare an enormous picture.
    if (size <= 0 || !stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
        *err = "image " + std::to_string(index) + " is not a PNG or JPEG image";
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        *err = "image " + std::to_string(index) + " is larger than " +
               std::to_string(kMaxImageSide) + " pixels a side";
        return false;
    }
    // The flip flag is global state inside stb_image, so it is set before each decode instead of
    // relying on what other code left there.
    stbi_set_flip_vertically_on_load(0);  // rows from the top, as the file stores them
    // The last argument asks for four channels whatever the file holds. The variable channels
    // receives the file's own count, which is why component is set to 4 below. With both sides at
    // most 4096, the result is at most 64 MB.
    unsigned char* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
    if (!pixels) {
        *err = "image " + std::to_string(index) + " cannot be decoded";
        return false;
    }
    image->width = w;
    image->height = h;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    // The pixels are copied into the image's vector before stb_image's own buffer is freed; the
    // two steps cannot be swapped.
    image->image.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(pixels);
    return true;
}

// Models are self-contained: no file they name is opened. Every name "exists", so that tinygltf
// asks to read it and hears why it may not.
bool AnyFileExists(const std::string&, void*) {
    return true;
}
std::string SamePath(const std::string& path, void*) {
    return path;
}
bool NoFileRead(std::vector<unsigned char>*, std::string* err, const std::string&, void*) {
    // Appends to the text, since err may already hold other messages, and ends with a newline
    // because ReadModel cuts the text at the first one.
    if (err) *err += "a model file may not name other files; embed its buffers and images\n";
    return false;
}
bool NoFileWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// An accessor's elements, checked to lie inside their buffer.
struct ElementView {
    // Points into a buffer of the tinygltf model and owns nothing, so a view must not outlive that
    // model. Only View fills it, and Float and Index rely on its checks.
    const uint8_t* base = nullptr;
    std::size_t stride = 0;
    std::size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;
};

// Bytes in one component. Zero marks a type this reader does not handle, and View turns it into an
// error, so later code does not meet a zero size.
int ComponentBytes(int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

int ComponentsOf(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        default:
            return 0;  // matrices are not read
    }
}

// Builds one ModelContent from a parsed model. Its members fill up as it goes and are not reset,
// so one Reader serves one Read call. It keeps references to the model and to both message
// strings, which must outlive it.
class Reader {
  public:
    Reader(const tinygltf::Model& m, std::string& error, std::string& warning)
        : m_model(m), m_error(error), m_warning(warning) {}

    std::shared_ptr<const ModelContent> Read();

  private:
    // Keeps the first message: when View has already said what is wrong, the caller's more general
    // Fail after it changes nothing. Returning false lets a check end with "return Fail(...)".
    bool Fail(std::string what) {
        if (m_error.empty()) m_error = std::move(what);
        return false;
    }
    // Adds a message only if the text does not contain it yet, so a thousand skipped primitives
    // give one warning.
    void Warn(const std::string& what) {
        if (m_warning.find(what) == std::string::npos)
            m_warning += (m_warning.empty() ? "" : "; ") + what;
    }

    bool View(int accessor, const char* what, ElementView& out);
    float Float(const ElementView& v, std::size_t i, int c) const;
    uint32_t Index(const ElementView& v, std::size_t i) const;

    bool ReadMaterials();
    bool ReadImages();
    bool ReadMesh(int mesh, std::vector<ModelPart>& out);
    bool ReadPrimitive(const tinygltf::Primitive& p, const std::string& where, MeshData& out);
    bool ReadNodes();
    bool ReadClips();

    const tinygltf::Model& m_model;
    std::string& m_error;
    std::string& m_warning;
    std::shared_ptr<ModelContent> m_out = std::make_shared<ModelContent>();
    std::map<int, std::vector<ModelPart>> m_meshes;  // glTF mesh -> parts, shared by its nodes
    // Filled by ReadNodes and used by ReadClips to find the nodes that the animations move.
    std::vector<int> m_nodeIndex;                    // glTF node -> our node, -1 if not used
    // Vertices counted over all primitives so far. ReadPrimitive adds to it before making its
    // vertices, so the limit is met before the memory is taken.
    std::size_t m_vertices = 0;
};

// Checks an accessor, its buffer view and its buffer in turn, then describes the elements in out.
// On failure, out is left as it was and the error is set. Float and Index do no bounds checks of
// their own, so each read has to go through here first.
bool Reader::View(int accessor, const char* what, ElementView& out) {
    const std::string at = std::string(what) + " accessor " + std::to_string(accessor);
    if (accessor < 0 || accessor >= static_cast<int>(m_model.accessors.size()))
        return Fail(std::string(what) + " names accessor " + std::to_string(accessor) +
                    ", which does not exist");
    const tinygltf::Accessor& a = m_model.accessors[static_cast<std::size_t>(accessor)];
    if (a.sparse.isSparse) return Fail(at + " is sparse, which is not supported");
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m_model.bufferViews.size()))
        return Fail(at + " has no buffer view");
    const tinygltf::BufferView& bv = m_model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (bv.buffer < 0 || bv.buffer >= static_cast<int>(m_model.buffers.size()))
        return Fail(at + "'s buffer view has no buffer");
    const std::vector<unsigned char>& data =
        m_model.buffers[static_cast<std::size_t>(bv.buffer)].data;
    const int componentBytes = ComponentBytes(a.componentType);
    const int components = ComponentsOf(a.type);
    if (componentBytes == 0 || components == 0)
        return Fail(at + " has a component type or element type that is not supported");
    if (a.count > kMaxElements) return Fail(at + " has more than 4194304 elements");
    const std::size_t element = std::size_t(componentBytes) * std::size_t(components);
    // A byteStride of 0 means the elements are tightly packed, so three floats step by 12 bytes.
    // Interleaved data gives its own, larger stride.
    const std::size_t stride = bv.byteStride ? bv.byteStride : element;
    if (stride < element || stride > 252) return Fail(at + " has a byte stride that does not fit");
    // Tests the offset first, so that the subtraction after it cannot wrap below zero.
    if (bv.byteOffset > data.size() || bv.byteLength > data.size() - bv.byteOffset)
        return Fail(at + "'s buffer view runs past the end of its buffer");
    if (a.count > 0) {
        // The end of the last element, without padding after it. For three float triples at offset
        // 12 with stride 32 it is 12 + 64 + 12 = 88. The guard above matters because count - 1
        // would wrap for an empty accessor.
        const std::size_t last = a.byteOffset + stride * (a.count - 1) + element;
        if (a.byteOffset > bv.byteLength || last > bv.byteLength)
            return Fail(at + " runs past the end of its buffer view");
    }
    out.base = data.data() + bv.byteOffset + a.byteOffset;
    out.stride = stride;
    out.count = a.count;
    out.componentType = a.componentType;
    out.components = components;
    out.normalized = a.normalized;
    return true;
}

// Copies through memcpy because the bytes in a glTF buffer need not be aligned for T. The value is
// taken in the machine's byte order, which must be little-endian to agree with glTF.
template <class T>
T Load(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Component c of element i as a float. i must be below v.count and c below v.components.
float Reader::Float(const ElementView& v, std::size_t i, int c) const {
    const uint8_t* p =
        v.base + v.stride * i + std::size_t(c) * std::size_t(ComponentBytes(v.componentType));
    switch (v.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            const float f = Load<float>(p);
            // A NaN or an infinity in the file becomes 0, so one bad number cannot spread through
            // positions, normals or keys.
            return std::isfinite(f) ? f : 0.0f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return v.normalized ? float(*p) / 255.0f : float(*p);
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            // Normalized signed values divide by the largest positive one, so -128 would give
            // about -1.008; the max brings it back to -1. The 16-bit case below does the same for
            // -32768.
            return v.normalized ? std::max(float(int8_t(*p)) / 127.0f, -1.0f) : float(int8_t(*p));
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return v.normalized ? float(Load<uint16_t>(p)) / 65535.0f : float(Load<uint16_t>(p));
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return v.normalized ? std::max(float(Load<int16_t>(p)) / 32767.0f, -1.0f)
                                : float(Load<int16_t>(p));
        default:
            return 0.0f;
    }
}

uint32_t Reader::Index(const ElementView& v, std::size_t i) const {
    const uint8_t* p = v.base + v.stride * i;
    switch (v.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return *p;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return Load<uint16_t>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return Load<uint32_t>(p);
        default:
            // Larger than any vertex count allowed here, so an index of another type would fail
            // the range check in ReadPrimitive.
            return std::numeric_limits<uint32_t>::max();
    }
}

// Replaces NaN and infinity before clamping, since std::clamp hands a NaN back unchanged.
float Finite(double v, float fallback) {
    return std::isfinite(v) ? static_cast<float>(v) : fallback;
}

bool Reader::ReadMaterials() {
    // Adds one entry per glTF material, in the file's order, so the material numbers in primitives
    // can be used as indices into our list without a mapping.
    for (const tinygltf::Material& m : m_model.materials) {
        ModelMaterialInfo& info = m_out->materials.emplace_back();
        info.name = m.name;
        const auto& pbr = m.pbrMetallicRoughness;
        if (pbr.baseColorFactor.size() == 4)
            info.baseColor = {std::clamp(Finite(pbr.baseColorFactor[0], 1), 0.0f, 1.0f),
                              std::clamp(Finite(pbr.baseColorFactor[1], 1), 0.0f, 1.0f),
                              std::clamp(Finite(pbr.baseColorFactor[2], 1), 0.0f, 1.0f),
                              std::clamp(Finite(pbr.baseColorFactor[3], 1), 0.0f, 1.0f)};
        info.metallic = std::clamp(Finite(pbr.metallicFactor, 1), 0.0f, 1.0f);
        info.roughness = std::clamp(Finite(pbr.roughnessFactor, 1), 0.0f, 1.0f);
        if (pbr.baseColorTexture.index >= 0) {
            const int t = pbr.baseColorTexture.index;
            if (t >= static_cast<int>(m_model.textures.size()))
                return Fail("material " + std::to_string(m_out->materials.size() - 1) +
                            " names texture " + std::to_string(t) + ", which does not exist");
            // A material names a texture, and the texture names an image. Only the image's number
            // is kept, and it fits our own list because ReadImages keeps the file's order.
            const int source = m_model.textures[static_cast<std::size_t>(t)].source;
            if (source < 0 || source >= static_cast<int>(m_model.images.size()))
                return Fail("texture " + std::to_string(t) + " has no image");
            info.baseColorImage = source;
        }
        // The colour factor is held to 0..1, so brighter light comes from this extension: a factor
        // of 0.5 with a strength of 10 gives an emission of 5. Without the extension the factor is
        // used as it is.
        float strength = 1.0f;
        if (auto e = m.extensions.find("KHR_materials_emissive_strength"); e != m.extensions.end())
            if (e->second.Has("emissiveStrength"))
                strength = std::clamp(
                    Finite(e->second.Get("emissiveStrength").GetNumberAsDouble(), 1), 0.0f, 100.0f);
        if (m.emissiveFactor.size() == 3)
            info.emission = Vec3{std::clamp(Finite(m.emissiveFactor[0], 0), 0.0f, 1.0f),
                                 std::clamp(Finite(m.emissiveFactor[1], 0), 0.0f, 1.0f),
                                 std::clamp(Finite(m.emissiveFactor[2], 0), 0.0f, 1.0f)} *
                            strength;
        // Only BLEND counts as see-through; a MASK material is treated like an opaque one.
        info.seeThrough = m.alphaMode == "BLEND";
        info.doubleSided = m.doubleSided;
    }
    return true;
}

bool Reader::ReadImages() {
    for (const tinygltf::Image& image : m_model.images) {
        // An entry is added even for an image that stays empty. Skipping it would shift the
        // numbers that materials hold in baseColorImage.
        ModelImage& out = m_out->images.emplace_back();
        // Decoded by DecodeImage: RGBA, 8 bits. Anything else (an image tinygltf could not
        // decode) stays empty and the material draws without it.
        if (image.width > 0 && image.height > 0 && image.component == 4 && image.bits == 8 &&
            image.image.size() == std::size_t(image.width) * std::size_t(image.height) * 4) {
            out.width = image.width;
            out.height = image.height;
            out.rgba = image.image;
        }
    }
    return true;
}

// Turns one triangle list into out: checks the attributes, collects the indices, then writes
// mirrored vertices. With normals the vertices stay shared between triangles; without them each
// triangle gets its own three.
bool Reader::ReadPrimitive(const tinygltf::Primitive& p, const std::string& where, MeshData& out) {
    auto attribute = [&](const char* name) {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
    };
    const int position = attribute("POSITION");
    if (position < 0) return Fail(where + " has no POSITION");
    ElementView pos;
    if (!View(position, (where + " POSITION").c_str(), pos)) return false;
    if (pos.components != 3 || pos.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
        return Fail(where + " POSITION is not three floats");
    m_vertices += pos.count;
    if (m_vertices > kMaxVertices) return Fail("the model has more than 4194304 vertices");

    ElementView normal, uv, color;
    const int normalAt = attribute("NORMAL"), uvAt = attribute("TEXCOORD_0"),
              colorAt = attribute("COLOR_0");
    const bool hasNormal = normalAt >= 0, hasUv = uvAt >= 0, hasColor = colorAt >= 0;
    // View runs first, and the tests after it only look at the view when it succeeded. The count
    // must equal that of the positions, because vertexAt reads every attribute with the same
    // index.
    if (hasNormal && (!View(normalAt, (where + " NORMAL").c_str(), normal) ||
                      normal.components != 3 || normal.count != pos.count))
        return Fail(where + " NORMAL is not one direction per vertex");
    if (hasUv && (!View(uvAt, (where + " TEXCOORD_0").c_str(), uv) || uv.components != 2 ||
                  uv.count != pos.count))
        return Fail(where + " TEXCOORD_0 is not one pair per vertex");
    if (hasColor && (!View(colorAt, (where + " COLOR_0").c_str(), color) || color.components < 3 ||
                     color.count != pos.count))
        return Fail(where + " COLOR_0 is not one colour per vertex");

    std::vector<uint32_t> indices;
    if (p.indices >= 0) {
        ElementView iv;
        if (!View(p.indices, (where + " indices").c_str(), iv)) return false;
        // Of the component types View lets through, this leaves the three unsigned ones that Index
        // can read.
        if (iv.components != 1 || iv.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
            iv.componentType == TINYGLTF_COMPONENT_TYPE_BYTE ||
            iv.componentType == TINYGLTF_COMPONENT_TYPE_SHORT)
            return Fail(where + " indices are not unsigned integers");
        indices.resize(iv.count);
        for (std::size_t i = 0; i < iv.count; ++i) {
            indices[i] = Index(iv, i);
            // Checked here once for each index, so that vertexAt and the index list written below
            // can use them without another test.
            if (indices[i] >= pos.count) return Fail(where + " has an index past its last vertex");
        }
    } else {
        // Without an index list the vertices are taken in order, three to a triangle. Numbering
        // them 0, 1, 2 and so on lets both branches below work from indices alone.
        indices.resize(pos.count);
        for (std::size_t i = 0; i < pos.count; ++i)
            indices[i] = static_cast<uint32_t>(i);
    }
    // Drops an incomplete last triangle: 8 indices become 6. The loops below step by three and
    // read t + 2, so they need a multiple of three.
    indices.resize(indices.size() / 3 * 3);

    // glTF's axes are right-handed with +X to the model's left; the game's +X is to the right.
    // Mirroring X keeps the model's front along +Z and its left on the left; it also turns
    // the triangles' winding, which the index swap below restores.
    auto vertexAt = [&](std::size_t i) {
        Vertex v;
        v.position = {-Float(pos, i, 0), Float(pos, i, 1), Float(pos, i, 2)};
        if (hasNormal) {
            const Vec3 n{-Float(normal, i, 0), Float(normal, i, 1), Float(normal, i, 2)};
            const float length = glm::length(n);
            // Scaled to length 1, since integer or careless data may not be. A normal too short to
            // have a direction points up instead of dividing by almost zero.
            v.normal = length > 1e-6f ? n / length : Vec3{0, 1, 0};
        }
        // glTF's v runs down from the image's top; the engine's up from its bottom.
        if (hasUv) v.uv = {Float(uv, i, 0), 1.0f - Float(uv, i, 1)};
        // Three-component colours get an alpha of 1. With no COLOR_0 at all, the vertex keeps its
        // default white, which leaves the material's colour unchanged.
        if (hasColor)
            v.color = {Float(color, i, 0), Float(color, i, 1), Float(color, i, 2),
                       color.components == 4 ? Float(color, i, 3) : 1.0f};
        return v;
    };
    if (hasNormal) {
        out.vertices.reserve(pos.count);
        for (std::size_t i = 0; i < pos.count; ++i)
            out.vertices.push_back(vertexAt(i));
        out.indices.reserve(indices.size());
        for (std::size_t t = 0; t < indices.size(); t += 3) {
            // Triangle 0, 1, 2 is written as 0, 2, 1, undoing the turn in winding that mirroring
            // caused.
            out.indices.push_back(indices[t]);
            out.indices.push_back(indices[t + 2]);
            out.indices.push_back(indices[t + 1]);
        }
    } else {
        // Without normals every triangle gets its own vertices and face normal: flat shading.
        m_vertices += indices.size();
        if (m_vertices > kMaxVertices) return Fail("the model has more than 4194304 vertices");
        out.vertices.reserve(indices.size());
        for (std::size_t t = 0; t < indices.size(); t += 3) {
            // The second and third corners are swapped here too, before the cross product, so the
            // normal fits the new winding. Corners (0,0,0), (1,0,0), (0,1,0) face +Z in the file;
            // mirrored and swapped, the cross product is again (0,0,1).
            Vertex a = vertexAt(indices[t]), b = vertexAt(indices[t + 2]),
                   c = vertexAt(indices[t + 1]);
            const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            const float length = glm::length(n);
            a.normal = b.normal = c.normal = length > 1e-12f ? n / length : Vec3{0, 1, 0};
            for (const Vertex& v : {a, b, c}) {
                out.indices.push_back(static_cast<uint32_t>(out.vertices.size()));
                out.vertices.push_back(v);
            }
        }
    }
    return true;
}

bool Reader::ReadMesh(int mesh, std::vector<ModelPart>& out) {
    // A mesh used by several nodes is converted once. Later nodes get the same parts, whose Mesh
    // objects are shared, and the vertices are not counted a second time.
    if (auto it = m_meshes.find(mesh); it != m_meshes.end()) {
        out = it->second;
        return true;
    }
    if (mesh < 0 || mesh >= static_cast<int>(m_model.meshes.size()))
        return Fail("a node names mesh " + std::to_string(mesh) + ", which does not exist");
    const tinygltf::Mesh& m = m_model.meshes[static_cast<std::size_t>(mesh)];
    std::vector<ModelPart> parts;
    for (std::size_t k = 0; k < m.primitives.size(); ++k) {
        const tinygltf::Primitive& p = m.primitives[k];
        // A mode of -1 means none was set, and glTF's default is a triangle list.
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) {
            Warn("primitives that are not triangle lists are skipped");
            continue;
        }
        // Compares with our own material list, so ReadMaterials must have run before.
        if (p.material >= static_cast<int>(m_out->materials.size()))
            return Fail("mesh " + std::to_string(mesh) + " names material " +
                        std::to_string(p.material) + ", which does not exist");
        MeshData data;
        if (!ReadPrimitive(p, "mesh " + std::to_string(mesh) + " primitive " + std::to_string(k),
                           data))
            return false;
        // Any negative material number is stored as -1, meaning no material.
        parts.push_back({std::make_shared<Mesh>(std::move(data)), std::max(p.material, -1)});
    }
    // Stored only once every primitive was read. The parts are copied here and moved on the next
    // line, so the order matters.
    m_meshes[mesh] = parts;
    out = std::move(parts);
    return true;
}

bool Reader::ReadNodes() {
    const std::size_t n = m_model.nodes.size();
    if (n > kMaxNodes) return Fail("the model has more than 65536 nodes");
    // The nodes must form a forest: every child named once, by one parent, never itself.
    std::vector<int> parentOf(n, -1);
    for (std::size_t i = 0; i < n; ++i)
        for (int c : m_model.nodes[i].children) {
            if (c < 0 || c >= static_cast<int>(n))
                return Fail("node " + std::to_string(i) + " names child " + std::to_string(c) +
                            ", which does not exist");
            // Also refuses a child listed twice by the same parent, because the first mention has
            // already filled parentOf.
            if (parentOf[static_cast<std::size_t>(c)] != -1 || c == static_cast<int>(i))
                return Fail("node " + std::to_string(c) + " has more than one parent");
            parentOf[static_cast<std::size_t>(c)] = static_cast<int>(i);
        }
    // Roots: the default scene's nodes, or else every node without a parent.
    std::vector<int> roots;
    // With no default scene named, scene 0 is used. If that scene does not exist, the else branch
    // below takes every node without a parent.
    const int scene = m_model.defaultScene >= 0 ? m_model.defaultScene : 0;
    if (scene < static_cast<int>(m_model.scenes.size())) {
        // Numbers outside the node list, repeated roots, and nodes that are some other node's
        // child are passed over without an error. A child is still reached through its parent.
        for (int r : m_model.scenes[static_cast<std::size_t>(scene)].nodes)
            if (r >= 0 && r < static_cast<int>(n) && parentOf[static_cast<std::size_t>(r)] == -1 &&
                std::find(roots.begin(), roots.end(), r) == roots.end())
                roots.push_back(r);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            if (parentOf[i] == -1) roots.push_back(static_cast<int>(i));
    }
    // Depth first from the roots, so parents come before their children. A loop of nodes is
    // never reached from a root, so it is simply left out.
    m_nodeIndex.assign(n, -1);
    std::vector<std::pair<int, int>> stack;  // glTF node, our parent
    // Pushed in reverse because the stack hands back the last one first, so the roots come out in
    // the file's order.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        stack.emplace_back(*it, -1);
    while (!stack.empty()) {
        const auto [g, parent] = stack.back();
        stack.pop_back();
        if (m_nodeIndex[static_cast<std::size_t>(g)] != -1) continue;
        const tinygltf::Node& src = m_model.nodes[static_cast<std::size_t>(g)];
        ModelNode node;
        node.name = src.name;
        node.parent = parent;
        // A matrix takes the place of the separate position, rotation and scale, so it is taken
        // apart into these three.
        if (src.matrix.size() == 16) {
            // Sixteen numbers, column by column: number 13 lands in m[3][1], the y of the
            // position. k % 5 == 0 holds on the diagonal (0, 5, 10, 15), so a non-finite number
            // falls back to its value in the identity matrix.
            Mat4 m(1);
            for (int k = 0; k < 16; ++k)
                m[k / 4][k % 4] = Finite(src.matrix[static_cast<std::size_t>(k)], k % 5 == 0);
            node.position = Vec3(m[3]);
            node.scale = {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])),
                          glm::length(Vec3(m[2]))};
            // Each column divided by its length leaves the rotation. A column of zero length keeps
            // its identity axis, which avoids dividing by zero.
            glm::mat3 r(1);
            for (int c = 0; c < 3; ++c)
                if (node.scale[c] > 1e-12f) r[c] = Vec3(m[c]) / node.scale[c];
            // A negative determinant means the matrix mirrors, which a quaternion cannot express.
            // The mirroring moves into the scale: diag(-1, 1, 1) gives lengths 1, 1, 1, then
            // scale.x = -1 and a rotation of identity.
            if (glm::determinant(r) < 0) {
                node.scale.x = -node.scale.x;
                r[0] = -r[0];
            }
            node.rotation = glm::quat_cast(r);
        } else {
            if (src.translation.size() == 3)
                node.position = {Finite(src.translation[0], 0), Finite(src.translation[1], 0),
                                 Finite(src.translation[2], 0)};
            if (src.rotation.size() == 4) {
                // glTF stores (x, y, z, w).
                const Quat q(Finite(src.rotation[3], 1), Finite(src.rotation[0], 0),
                             Finite(src.rotation[1], 0), Finite(src.rotation[2], 0));
                // Brought to length 1; a quaternion of almost zero length has no direction and
                // becomes no rotation.
                const float length = glm::length(q);
                node.rotation = length > 1e-6f ? q / length : math::Identity();
            }
            if (src.scale.size() == 3)
                node.scale = {Finite(src.scale[0], 1), Finite(src.scale[1], 1),
                              Finite(src.scale[2], 1)};
        }
        // Optional settings stored with the node. A missing entry or one of the wrong type leaves
        // the node's default in place.
        if (src.extras.IsObject()) {
            if (src.extras.Has("drawDistance") && src.extras.Get("drawDistance").IsNumber())
                node.drawDistance = std::clamp(
                    Finite(src.extras.Get("drawDistance").GetNumberAsDouble(), 0), 0.0f, 1e6f);
            if (src.extras.Has("castShadows") && src.extras.Get("castShadows").IsBool())
                node.castShadows = src.extras.Get("castShadows").Get<bool>();
        }
        // Mirrored on X, like the vertices: the position's x flips, the rotation's y and z.
        node.position.x = -node.position.x;
        // Mirroring X keeps turns about X and reverses those about Y and Z, so a 90 degree turn
        // about Y becomes -90. The scale needs no change.
        node.rotation = Quat(node.rotation.w, node.rotation.x, -node.rotation.y, -node.rotation.z);
        if (src.mesh >= 0 && !ReadMesh(src.mesh, node.parts)) return false;
        // The index the node is about to get, taken before it is added. Its children are pushed
        // with this index as their parent, which keeps each parent at a lower index than its
        // children.
        const int index = static_cast<int>(m_out->nodes.size());
        m_nodeIndex[static_cast<std::size_t>(g)] = index;
        m_out->nodes.push_back(std::move(node));
        // Reversed like the roots: a first root with children 3 and 1 gives our nodes in the order
        // root, 3 with everything below it, then 1.
        for (auto c = src.children.rbegin(); c != src.children.rend(); ++c)
            stack.emplace_back(*c, index);
    }
    return true;
}

// Turns each animation into a clip whose channels point at our nodes. It needs m_nodeIndex, so
// ReadNodes must have run.
bool Reader::ReadClips() {
    for (const tinygltf::Animation& a : m_model.animations) {
        ModelClip clip;
        clip.name = a.name;
        for (const tinygltf::AnimationChannel& c : a.channels) {
            if (c.target_node < 0 || c.target_node >= static_cast<int>(m_nodeIndex.size()) ||
                m_nodeIndex[static_cast<std::size_t>(c.target_node)] < 0)
                continue;  // a channel of a node outside the scene moves nothing
            ModelChannel channel;
            channel.node = m_nodeIndex[static_cast<std::size_t>(c.target_node)];
            if (c.target_path == "translation") {
                channel.path = ChannelPath::Position;
            } else if (c.target_path == "rotation") {
                channel.path = ChannelPath::Rotation;
            } else if (c.target_path == "scale") {
                channel.path = ChannelPath::Scale;
            } else {
                Warn("animation channels other than translation, rotation and scale are skipped");
                continue;
            }
            if (c.sampler < 0 || c.sampler >= static_cast<int>(a.samplers.size()))
                return Fail("animation " + std::to_string(m_out->clips.size()) +
                            " names a sampler that does not exist");
            const tinygltf::AnimationSampler& s = a.samplers[static_cast<std::size_t>(c.sampler)];
            ElementView input, output;
            if (!View(s.input, "animation input", input) ||
                !View(s.output, "animation output", output))
                return false;
            // Cubic keys keep only their middle value; the tangents are dropped.
            const bool cubic = s.interpolation == "CUBICSPLINE";
            channel.step = s.interpolation == "STEP";
            const int want = channel.path == ChannelPath::Rotation ? 4 : 3;
            const std::size_t per = cubic ? 3 : 1;  // cubic keys: in-tangent, value, out-tangent
            // One output per time, or three for cubic keys: 5 times need 15 outputs. This check is
            // what allows the key loop to read output without testing its count.
            if (input.components != 1 || input.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
                output.components != want || output.count != input.count * per)
                return Fail("animation " + std::to_string(m_out->clips.size()) +
                            " has keys that do not match their times");
            float last = -1;
            for (std::size_t k = 0; k < input.count; ++k) {
                const float t = Float(input, k, 0);
                // Equal neighbouring times pass, so the span between two keys can be zero.
                if (t < last) return Fail("an animation's key times do not rise");
                last = t;
                // The position of the key's value: key 2 of a cubic channel is at 2 * 3 + 1 = 7,
                // between its two tangents; otherwise it is simply k.
                const std::size_t at = k * per + (cubic ? 1 : 0);
                Vec4 v{Float(output, at, 0), Float(output, at, 1), Float(output, at, 2),
                       want == 4 ? Float(output, at, 3) : 0.0f};
                // Mirrored on X like the nodes.
                if (channel.path == ChannelPath::Position) v.x = -v.x;
                if (channel.path == ChannelPath::Rotation) {
                    v.y = -v.y;
                    v.z = -v.z;
                }
                channel.times.push_back(t);
                channel.values.push_back(v);
            }
            // A channel without keys is left out, so each stored channel has at least one and
            // back() below is valid.
            if (channel.times.empty()) continue;
            clip.duration = std::max(clip.duration, channel.times.back());
            clip.channels.push_back(std::move(channel));
        }
        // Kept even when no channel remained, so clip numbers equal the file's animation numbers,
        // as the error messages above assume.
        m_out->clips.push_back(std::move(clip));
    }
    return true;
}

std::shared_ptr<const ModelContent> Reader::Read() {
    // The order matters: nodes read meshes, which check against the materials, and clips need the
    // node mapping. The first step to fail stops the rest, and the half-built content is not
    // returned.
    if (!ReadMaterials() || !ReadImages() || !ReadNodes() || !ReadClips()) return nullptr;
    return m_out;
}

}  // namespace

// The first node with this name in parent-before-child order, or -1. Names need not be unique.
int ModelContent::FindNode(std::string_view name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into this content's own list, so it is good only while the content exists and
// its clips are not changed.
const ModelClip* ModelContent::FindClip(std::string_view name) const {
    for (const ModelClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// Counts for each node that uses a mesh, not for each mesh: a 12-triangle box used by three nodes
// gives 36.
int ModelContent::triangleCount() const {
    int n = 0;
    for (const ModelNode& node : nodes)
        for (const ModelPart& p : node.parts)
            n += p.mesh->data.triangleCount();
    return n;
}

// Checks the raw bytes, lets tinygltf parse them, then has Reader convert and verify the result.
// Returns null with error set on failure; on success, warning may name things that were skipped.
std::shared_ptr<const ModelContent> ReadModel(std::span<const uint8_t> bytes, std::string& error,
                                              std::string& warning) {
    error.clear();
    warning.clear();
    if (bytes.size() > kMaxFileBytes) {
        error = "the file is larger than 64 MB";
        return nullptr;
    }
    // The size is tested first because ReadU32 needs four bytes. The magic number alone decides
    // which of the two parsers runs.
    const bool binary = bytes.size() >= 4 && ReadU32(bytes.data()) == kGlbMagic;
    std::size_t first = 0;
    // JSON may begin with blanks, so the first other character must be the opening brace. This
    // turns away unrelated files with a clear message before tinygltf sees them.
    while (first < bytes.size() && std::isspace(bytes[first]))
        ++first;
    if (!binary && (first == bytes.size() || bytes[first] != '{')) {
        error = "not a glTF file (neither a .glb nor glTF JSON)";
        return nullptr;
    }
    if (binary && !CheckGlbContainer(bytes, error)) return nullptr;

    tinygltf::TinyGLTF loader;
    // The image loader and the file callbacks must be in place before loading, since tinygltf
    // calls them while it parses.
    loader.SetImageLoader(DecodeImage, nullptr);
    loader.SetFsCallbacks({AnyFileExists, SamePath, NoFileRead, NoFileWrite, nullptr});
    tinygltf::Model model;
    std::string err, warn;
    // The size was held to 64 MB above, so the cast to unsigned loses nothing.
    const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(),
                                                         static_cast<unsigned>(bytes.size()), "")
                           : loader.LoadASCIIFromString(&model, &err, &warn,
                                                        reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<unsigned>(bytes.size()), "");
    if (!ok) {
        // tinygltf's messages end in newlines and may hold several lines: keep the first.
        const std::string first = err.substr(0, err.find('\n'));
        error = first.empty() ? "not a valid glTF 2.0 file" : first;
        return nullptr;
    }
    // Looks for "2." only at the very start, so 2.0 passes while 1.0 and 12.0 do not.
    if (model.asset.version.rfind("2.", 0) != 0) {
        error = "the file is not glTF version 2";
        return nullptr;
    }
    // Both the model and the Reader end with this function. The returned content has its own
    // copies of names, pixels and vertices, so it does not depend on them.
    Reader reader(model, error, warning);
    return reader.Read();
}

}  // namespace engine
