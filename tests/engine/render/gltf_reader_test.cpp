// Reading glTF files: what the art kit writes comes back in the game's axes with its hierarchy,
// materials, image and animation; broken or unsafe files are refused with a reason, never read
// past their end and never allowed to open other files.

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <string>
#include <vector>

#include "engine/render/model_content.hpp"
#include "tests/engine/render/model_fixtures.hpp"
#include "tools/artkit/glb_writer.hpp"

namespace {

using engine::ModelContent;

// Every test reads through here. The warning text is dropped, so these tests can only judge the
// model and the error, not what the reader merely warned about.
std::shared_ptr<const ModelContent> Read(const std::vector<uint8_t>& bytes, std::string& error) {
    std::string warning;
    return engine::ReadModel(bytes, error, warning);
}

// Takes hand-written glTF as text and copies its characters without a terminating zero, so the
// reader is given exactly the length of the text.
std::shared_ptr<const ModelContent> Read(const std::string& text, std::string& error) {
    return Read(std::vector<uint8_t>(text.begin(), text.end()), error);
}

TEST(GltfReader, KeepsHierarchyPartsAndPlacesInTheGameAxes) {
    std::string error;
    const auto model = Read(artkit::WriteGlb(testing_models::LittleCar()), error);
    ASSERT_TRUE(model) << error;
    // The count is asserted, not just expected, because the lines below index straight into the
    // nodes; the same goes for the parts, materials, images and channels further on.
    ASSERT_EQ(model->nodes.size(), 3u);
    EXPECT_EQ(model->nodes[0].name, "Car");
    EXPECT_EQ(model->nodes[0].parent, -1);
    EXPECT_EQ(model->nodes[1].name, "Body");
    EXPECT_EQ(model->nodes[1].parent, 0);
    EXPECT_EQ(model->nodes[2].name, "WheelFL");
    EXPECT_EQ(model->nodes[2].parent, 0);

    // The wheel sits front left: -X is left in the game, as the writer was told.
    const engine::ModelNode& wheel = model->nodes[2];
    EXPECT_NEAR(wheel.position.x, -0.7f, 1e-4f);
    EXPECT_NEAR(wheel.position.y, 0.3f, 1e-4f);
    EXPECT_NEAR(wheel.position.z, 1.2f, 1e-4f);
    // The fixture turns the wheel by -90 degrees about Z, which carries its own Y axis (0, 1, 0)
    // onto (1, 0, 0). A turn mirrored the wrong way would give x = -1.
    const engine::Vec3 axle = wheel.rotation * engine::Vec3{0, 1, 0};
    EXPECT_NEAR(axle.x, 1.0f, 1e-4f) << "the wheel's turn comes back as written";

    // Two parts on the body, one per material, each triangle facing along its normals.
    ASSERT_EQ(model->nodes[1].parts.size(), 2u);
    EXPECT_EQ(model->nodes[1].parts[0].material, 0);
    EXPECT_EQ(model->nodes[1].parts[1].material, 1);
    for (const engine::ModelPart& part : model->nodes[1].parts) {
        const engine::MeshData& m = part.mesh->data;
        // Six faces of two triangles with three corners each make 36 indices, a multiple of three,
        // so the t + 1 and t + 2 below stay in range.
        ASSERT_EQ(m.indices.size(), 36u);
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const engine::Vertex& a = m.vertices[m.indices[t]];
            const engine::Vertex& b = m.vertices[m.indices[t + 1]];
            const engine::Vertex& c = m.vertices[m.indices[t + 2]];
            const engine::Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // Mirroring one axis reverses a triangle's winding. If positions and normals were
            // mirrored without swapping two indices, the cross product would point against the
            // normal and this would come out negative.
            EXPECT_GT(glm::dot(face, a.normal), 0.0f) << "triangle " << t / 3 << " faces inward";
        }
    }
    // The body box was written from x = 0.1 to 0.9 (the car's right): still there.
    const engine::Bounds& box = model->nodes[1].parts[0].mesh->bounds();
    EXPECT_NEAR(box.min.x, 0.1f, 1e-4f);
    EXPECT_NEAR(box.max.x, 0.9f, 1e-4f);
    // The margin of 0.01 is wider than one step of an 8-bit channel (about 0.004), so a colour
    // rounded to bytes on the way would still pass.
    EXPECT_NEAR(model->nodes[1].parts[0].mesh->data.vertices[0].color.g, 0.5f, 0.01f);

    ASSERT_EQ(model->materials.size(), 2u);
    EXPECT_EQ(model->materials[0].name, "Paint");
    EXPECT_NEAR(model->materials[0].baseColor.r, 0.8f, 1e-5f);
    EXPECT_NEAR(model->materials[0].metallic, 0.3f, 1e-5f);
    EXPECT_NEAR(model->materials[0].roughness, 0.4f, 1e-5f);
    EXPECT_TRUE(model->materials[0].doubleSided);
    // glTF keeps its plain emissive factor within 0 to 1, so a 3 can only come back if a separate
    // strength is written and multiplied in again.
    EXPECT_NEAR(model->materials[1].emission.r, 3.0f, 1e-4f) << "emission strength above 1";
    EXPECT_TRUE(model->materials[1].seeThrough);
}

TEST(GltfReader, ReadsTheBaseColourImageAndTheAnimation) {
    artkit::GlbDocument doc = testing_models::LittleCar();
    // A 2x1 PNG: red, then blue.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::vector<uint8_t> png;
    // The callback appends to the vector passed as context, so the image is whole however many
    // pieces it arrives in. The last argument is the row stride: 2 pixels of 4 bytes make 8.
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(out);
            bytes->insert(bytes->end(), static_cast<uint8_t*>(data),
                          static_cast<uint8_t*>(data) + size);
        },
        &png, 2, 1, 4, pixels, 8);
    doc.images.push_back(png);
    doc.materials[0].image = 0;
    artkit::GlbAnimation spin{"Spin", {}};
    artkit::GlbChannel channel;
    // Node 2 is WheelFL, by its place in the fixture's node list; adding a node ahead of it there
    // would move this channel to another node.
    channel.node = 2;
    channel.times = {0.0f, 0.5f};
    // Rotation keys are quaternions with w last: no turn at 0 s, then 90 degrees about Y at 0.5 s,
    // since sin 45 and cos 45 are both 0.7071068.
    channel.values = {{0, 0, 0, 1}, {0.0f, 0.7071068f, 0.0f, 0.7071068f}};
    spin.channels.push_back(channel);
    doc.animations.push_back(spin);

    std::string error;
    const auto model = Read(artkit::WriteGlb(doc), error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->images.size(), 1u);
    EXPECT_EQ(model->images[0].width, 2);
    EXPECT_EQ(model->images[0].height, 1);
    EXPECT_EQ(model->images[0].rgba[0], 255);
    // Byte 6 is the blue of the second pixel (4 bytes for the first, then offset 2), so this also
    // fails if the two pixels are swapped.
    EXPECT_EQ(model->images[0].rgba[6], 255) << "rows as the file stores them";
    EXPECT_EQ(model->materials[0].baseColorImage, 0);

    const engine::ModelClip* clip = model->FindClip("Spin");
    ASSERT_NE(clip, nullptr);
    // The duration is the time of the last key, 0.5 s.
    EXPECT_FLOAT_EQ(clip->duration, 0.5f);
    ASSERT_EQ(clip->channels.size(), 1u);
    EXPECT_EQ(clip->channels[0].node, 2);
    // The sign matters: a mirror across X reverses a turn about Y, so mirroring in only one of
    // writer and reader would give -0.7071068.
    EXPECT_NEAR(clip->channels[0].values[1].y, 0.7071068f, 1e-5f) << "keys come back as written";
}

TEST(GltfReader, RefusesBrokenAndUnsafeFilesWithAReason) {
    const std::vector<uint8_t> good = artkit::WriteGlb(testing_models::LittleCar());
    std::vector<uint8_t> wrongVersion = good;
    // A GLB header holds a magic word, the version from byte 4 and the total length from byte 8,
    // all little-endian; setting the low byte to 1 makes this version 1.
    wrongVersion[4] = 1;
    std::vector<uint8_t> chunkPastEnd = good;
    // Bytes 12 to 15 hold the first chunk's length. Filling the lower two makes it at least 65535,
    // far more than this small car takes up.
    chunkPastEnd[12] = 0xFF;
    chunkPastEnd[13] = 0xFF;
    // The header survives the cut and still states the full length, so it disagrees with the bytes
    // that are left.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));

    using testing_models::Triangle;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;  // a part of the reason
    };
    auto text = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    // Each case breaks one thing. A count of 30 positions needs 360 bytes from a 36-byte view,
    // index 7 points beyond three vertices, and in the parents case nodes 0 and 1 both claim node
    // 2.
    const Case cases[] = {
        {"nothing", {}, "not a glTF file"},
        {"plain text", text("hello"), "not a glTF file"},
        {"glb of another version", wrongVersion, "not glTF version 2"},
        {"glb chunk past the end", chunkPastEnd, "runs past the end"},
        {"glb cut in half", truncated, "length does not match"},
        {"JSON without an asset", text("{}"), ""},
        {"accessor past its buffer", text(Triangle(R"("count": 30)", "")), "runs past the end"},
        {"index past the last vertex", text(Triangle("", "7")), "index past its last vertex"},
        {"two parents", text(Triangle("", "", R"({"children": [2]}, {"children": [2]}, {})")),
         "more than one parent"},
        {"a buffer in another file",
         text(R"({"asset": {"version": "2.0"}, "buffers": [{"uri": "../../secret.bin",
                  "byteLength": 12}]})"),
         "may not name other files"},
        {"glTF 1", text(R"({"asset": {"version": "1.0"}})"), "not glTF version 2"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a reason left by an earlier one cannot satisfy the
        // checks.
        std::string error;
        const auto model = Read(c.bytes, error);
        EXPECT_FALSE(model) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line";
    }
}

TEST(GltfReader, ReadsHandWrittenFilesAsTheFormatAllows) {
    std::string error;
    // No normals: every triangle gets its own face normal (flat shading).
    const auto flat = Read(testing_models::Triangle("", ""), error);
    ASSERT_TRUE(flat) << error;
    ASSERT_EQ(flat->nodes.size(), 1u);
    const engine::MeshData& m = flat->nodes[0].parts[0].mesh->data;
    ASSERT_EQ(m.vertices.size(), 3u);
    // The glTF triangle (0,0,0) (1,0,0) (0,1,0) faces +Z in glTF; mirrored, it still faces +Z.
    EXPECT_NEAR(m.vertices[0].normal.z, 1.0f, 1e-5f);
    // The fixture's primitive names no material, which comes back as -1 and not as an index.
    EXPECT_EQ(flat->nodes[0].parts[0].material, -1);

    // Nodes in a loop are never reached from a root: left out, not an error.
    const auto loop = Read(
        testing_models::Triangle("", "", R"({"mesh": 0}, {"children": [2]}, {"children": [1]})"),
        error);
    ASSERT_TRUE(loop) << error;
    // The scene lists only node 0. Nodes 1 and 2 have one parent each, namely the other, so the
    // check for two parents does not catch them.
    EXPECT_EQ(loop->nodes.size(), 1u);
}

}  // namespace
