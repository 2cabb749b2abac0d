/*
 * Builds small models for tests in two forms. The car is a document in memory, put together from
 * named nodes and coloured boxes, for a writer to turn into a file. The triangle is finished glTF
 * text with its buffer embedded as base64, and its arguments replace parts of it so that a caller
 * can make one detail wrong. Nodes refer to each other by position in their list, so their order
 * is part of what callers rely on.
 */
#include "tests/engine/render/model_fixtures.hpp"

#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_models {
namespace {

// A box of `size` at `centre`, its faces outward, in one colour.
artkit::GlbPrimitive Box(glm::vec3 centre, glm::vec3 size, int material, glm::vec4 colour) {
    artkit::GlbPrimitive p;
    p.material = material;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 normals[] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                 {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (glm::vec3 n : normals) {
        // Two axes across the face with a x b = n, so the corners below wind outward.
        const glm::vec3 a = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // For faces along Y the first axis is X, since Y would be parallel to n and this product
        // zero. Example: n = +X gives a = +Y and b = X x Y = +Z, and a x b is +X again.
        const glm::vec3 b = glm::cross(n, a);
        // Each face gets four vertices of its own, because a corner shared by three faces needs
        // three normals; a box has 24 vertices and 36 indices.
        const auto base = static_cast<uint32_t>(p.positions.size());
        for (glm::vec2 c :
             {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            // The bracket is a corner of a cube from -1 to 1, scaled per axis by the half size: n
            // = +X with c = (-1, -1) gives (1, -1, -1) * h.
            p.positions.push_back(centre + (n + a * c.x + b * c.y) * h);
            p.normals.push_back(n);
            p.colors.push_back(colour);
            p.uvs.push_back((c + 1.0f) * 0.5f);
        }
        p.indices.insert(p.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return p;
}

// Turns each three bytes into four digits of six bits and pads the last group with '='. The single
// byte 1 becomes "AQ==".
std::string Base64(const std::vector<uint8_t>& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Bytes missing from the last group count as zero; the tests on i below then write '='
        // where no byte stood.
        const uint32_t n = uint32_t(bytes[i]) << 16 |
                           (i + 1 < bytes.size() ? uint32_t(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? uint32_t(bytes[i + 2]) : 0);
        out += kDigits[n >> 18 & 63];
        out += kDigits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? kDigits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

}  // namespace

artkit::GlbNode Node(const std::string& name, int parent, glm::vec3 position) {
    artkit::GlbNode n;
    n.name = name;
    n.parent = parent;
    n.position = position;
    return n;
}

artkit::GlbDocument LittleCar() {
    artkit::GlbDocument doc;
    doc.materials.push_back({"Paint", {0.8f, 0.1f, 0.1f, 1.0f}, 0.3f, 0.4f, {0, 0, 0}, true});
    doc.materials.push_back({"Lamp", {1, 1, 1, 0.5f}, 0.0f, 0.5f, {3, 3, 2}, false, true});
    doc.nodes.push_back(Node("Car", -1, {0, 0, 0}));
    artkit::GlbNode body = Node("Body", 0, {0, 0.5f, 0});
    // Set off to +X, from 0.1 to 0.9, so that a mirrored X shows up in the bounds; a centred box
    // would look the same either way.
    body.primitives.push_back(Box({0.5f, 0, 0}, {0.8f, 0.4f, 2}, 0, {1, 0.5f, 1, 1}));
    body.primitives.push_back(Box({0, 0.3f, 0}, {0.2f, 0.2f, 0.2f}, 1, {1, 1, 1, 1}));
    doc.nodes.push_back(body);
    artkit::GlbNode wheel = Node("WheelFL", 0, {-0.7f, 0.3f, 1.2f});
    // The box is thinnest along its own Y (0.2); this turn lays that axis along the car's X, like
    // an axle.
    wheel.rotation = glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0, 0, 1));
    wheel.primitives.push_back(Box({0, 0, 0}, {0.6f, 0.2f, 0.6f}, 0, {0.1f, 0.1f, 0.1f, 1}));
    doc.nodes.push_back(wheel);
    return doc;
}

// Empty first and second arguments leave a valid triangle. The first holds JSON members for the
// position accessor, the last the text between the brackets of the node list; malformed JSON in
// either makes the parse throw.
std::string Triangle(const std::string& positionAccessor, const std::string& thirdIndex,
                     const std::string& nodes) {
    const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // The fourth index only pads the data to 8 bytes, for 36 + 8 = 44 in all; the index view
    // covers 6 bytes and leaves it out.
    uint16_t indices[4] = {0, 1, 2, 0};
    if (!thirdIndex.empty()) indices[2] = static_cast<uint16_t>(std::stoi(thirdIndex));
    std::vector<uint8_t> buffer(44);
    std::memcpy(buffer.data(), positions, 36);
    std::memcpy(buffer.data() + 36, indices, 8);
    using Json = nlohmann::ordered_json;
    Json position = {{"bufferView", 0}, {"componentType", 5126}, {"count", 3},
                     {"type", "VEC3"},  {"min", {0, 0, 0}},      {"max", {1, 1, 0}}};
    // Members given here replace those of the same name and the rest stay, so "count": 30 changes
    // the count while the view keeps its 36 bytes.
    if (!positionAccessor.empty()) position.update(Json::parse("{" + positionAccessor + "}"));
    Json doc = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", Json::array({{{"nodes", {0}}}})},
        {"nodes", Json::parse("[" + nodes + "]")},
        {"meshes", Json::array({{{"primitives", Json::array({{{"attributes", {{"POSITION", 0}}},
                                                              {"indices", 1}}})}}})},
        {"buffers",
         Json::array({{{"byteLength", 44},
                       {"uri", "data:application/octet-stream;base64," + Base64(buffer)}}})},
        {"bufferViews", Json::array({{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
                                     {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 6}}})},
        {"accessors",
         Json::array(
             {position,
              {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}})},
    };
    return doc.dump();
}

}  // namespace testing_models
