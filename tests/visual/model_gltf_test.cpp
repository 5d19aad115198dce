// glTF models read into checked arrays: a written GLB comes back whole; broken and hostile files
// (counts, strides and indices beyond their buffers, URIs outside the archive, Draco) fail with a
// clear error and never read past a buffer.

#include <gtest/gtest.h>

#include <string>

#include "glb_writer.h"
#include "visual/model_data.h"

namespace {

glb::Mesh quadMesh() {
    glb::Mesh mesh;
    mesh.name = "ring";
    mesh.positions = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
    mesh.texCoords = {0, 0, 1, 0, 1, 1, 0, 1};
    mesh.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.color[0] = 0.5f;
    mesh.metallic = 0.25f;
    mesh.roughness = 0.75f;
    return mesh;
}

std::vector<u8> bytesOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
std::vector<u8> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(ModelGltf, AWrittenGlbReadsBackWhole) {
    auto data = visual::parseModel("models/test/model.glb", bytesOf(glb::write({quadMesh()})));
    ASSERT_TRUE(data.has_value()) << data.error();
    ASSERT_EQ(data->primitives.size(), 1u);
    const visual::ModelPrimitiveData& primitive = data->primitives[0];
    EXPECT_EQ(primitive.positions, quadMesh().positions);
    EXPECT_EQ(primitive.texCoords, quadMesh().texCoords);
    EXPECT_EQ(primitive.normals, quadMesh().normals);
    EXPECT_EQ(primitive.indices, (std::vector<u32>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(data->meshNames, std::vector<std::string>{"ring"});
    EXPECT_EQ(data->materials[0].color.x, 0.5f);
    EXPECT_EQ(data->materials[0].metallic, 0.25f);
    EXPECT_EQ(data->materials[0].roughness, 0.75f);
    EXPECT_EQ(data->boundsMax.x, 1.0f);
    EXPECT_EQ(data->boundsMax.z, 1.0f);
}

TEST(ModelGltf, BrokenAndHostileFilesFailWithAClearError) {
    struct Case {
        const char* name;
        std::function<void(glb::Parts&)> damage;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"count beyond the buffer",
         [](glb::Parts& p) {
             replaceOnce(p.json, "\"count\":4,\"type\":\"VEC3\"", "\"count\":4000,\"type\":\"VEC3\"");
         },
         "do not fit"},
        {"index beyond the vertices",
         [](glb::Parts& p) {
             // The last index of the index list (the last four bytes before padding).
             const std::size_t at = p.bin.size() - 4;
             p.bin[at] = 0xE8;
             p.bin[at + 1] = 0x03;
         },
         "index 1000 beyond the 4 vertices"},
        {"stride below the element",
         [](glb::Parts& p) {
             replaceOnce(p.json, "\"byteLength\":48,\"target\":34962",
                         "\"byteLength\":48,\"byteStride\":4,\"target\":34962");
         },
         "below its element size"},
        {"texture coordinates short of the positions",
         [](glb::Parts& p) { replaceOnce(p.json, "\"count\":4,\"type\":\"VEC2\"", "\"count\":3,\"type\":\"VEC2\""); },
         "TEXCOORD_0 has 3 elements for 4 positions"},
        {"Draco",
         [](glb::Parts& p) {
             replaceOnce(
                 p.json, "\"scene\":0",
                 "\"extensionsRequired\":[\"KHR_draco_mesh_compression\"],\"extensionsUsed\":[\"KHR_draco_mesh_compression\"],\"scene\":0");
         },
         "Draco"},
        {"buffer view beyond its buffer",
         [](glb::Parts& p) {
             replaceOnce(p.json, "\"byteOffset\":0,\"byteLength\":48", "\"byteOffset\":0,\"byteLength\":4800");
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glb::Parts parts = glb::build({quadMesh()});
        ASSERT_NO_FATAL_FAILURE(c.damage(parts));
        auto data = visual::parseModel("models/test/model.glb", bytesOf(glb::pack(parts)));
        ASSERT_FALSE(data.has_value());
        EXPECT_FALSE(data.error().empty());
        EXPECT_NE(data.error().find(c.expected), std::string::npos) << data.error();
    }
}

TEST(ModelGltf, UrisOutsideTheArchiveAreRefused) {
    for (const char* uri : {"../../etc/passwd", "/etc/passwd", "file:///etc/passwd", "sub/../../outside.bin"}) {
        SCOPED_TRACE(uri);
        const std::string gltf = std::string(
                                     "{\"asset\":{\"version\":\"2.0\"},\"buffers\":[{\"byteLength\":12,\"uri\":\"") +
                                 uri + "\"}]}";
        auto data = visual::parseModel("models/test/model.gltf", bytesOf(gltf));
        ASSERT_FALSE(data.has_value());
        EXPECT_FALSE(data.error().empty());
    }
}

}  // namespace
