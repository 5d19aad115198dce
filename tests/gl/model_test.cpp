// glTF models against a fixture archive: info.json rules, bounds, the cache, what is drawn (draw
// filter, primitives without indices or material), Debian's glTF test models (a textured box, a
// file without scenes, a Draco-compressed engine) and a table of damaged files that must fail with
// the loader's error and never read past a buffer.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "archive_writer.h"
#include "glb_writer.h"
#include "support/log_capture.h"
#include "support/test_paths.h"
#include "util/image/codec.h"
#include "util/programdata/program_data.h"
#include "util/render/texture.h"
#include "visual/model.h"
#include "visual_gl_fixture.h"

namespace {

using namespace gltest;

constexpr const char* AssimpModels = "/usr/share/assimp/models/glTF2";

glb::Mesh quadMesh(const char* name, float y = 0) {
    glb::Mesh mesh;
    mesh.name = name;
    mesh.positions = {0, y, 0, 1, y, 0, 1, y, 1, 0, y, 1};
    mesh.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.color[0] = 0.5f;
    return mesh;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::uint8_t> webpOf(int width, int height) {
    Image picture = image::allocate(width, height, Pixel::RGB24);
    const uniqdata<unsigned char> bytes = image::encode(picture, ImageFileType::WebP);
    return {bytes.data(), bytes.data() + bytes.size()};
}

void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

std::vector<std::uint8_t> damaged(const std::function<void(glb::Parts&)>& damage) {
    glb::Parts parts = glb::build({quadMesh("quad")});
    damage(parts);
    return glb::pack(parts);
}

class Models : public VisualGl {
protected:
    void SetUp() override {
        VisualGl::SetUp();
        add("models/t/plain/model.glb", glb::write({quadMesh("a")}));
        add("models/t/white/model.glb", glb::write({quadMesh("a")}));
        add("models/t/white/info.json", bytesOf(R"({"other": 1})"));
        add("models/t/info/model.glb",
            glb::write({quadMesh("four"), quadMesh("texcolor"), quadMesh("missing"), quadMesh("glow")}));
        add("models/t/info/wood.webp", webpOf(2, 2));
        add("models/t/info/info.json", bytesOf(R"({"material_info": {
            "four": {"color": "0.1 0.2 0.3 0.4", "metallic": 0.7, "depth_test": false},
            "texcolor": {"tex": "./sub/../wood.webp", "color": "0 1 0"},
            "missing": {"tex": "nothing.webp", "color": "0 0 1", "roughness": 0.1},
            "glow": {"emission": "1 0.5 0.25"},
            "nobody": {"color": "1 1 1"}}})"));
        add("models/t/broken_info/model.glb", glb::write({quadMesh("a")}));
        add("models/t/broken_info/info.json", bytesOf("[1, 2]"));
        add("models/t/low/model.glb", glb::write({quadMesh("low", -2.0f)}));
        glb::Mesh unindexed = quadMesh("unindexed");
        unindexed.indices.clear();
        add("models/t/three/model.glb", glb::write({quadMesh("n0"), unindexed, quadMesh("n2"), quadMesh("n3")}));
        // Two primitives reading one POSITION accessor.
        glb::Parts shared = glb::build({quadMesh("shared")});
        const std::size_t open = shared.json.find("\"primitives\":[") + 14;
        const std::size_t close = shared.json.find("]}", open);
        const std::string primitive = shared.json.substr(open, close - open);
        shared.json.replace(open, close - open, primitive + "," + primitive);
        add("models/t/shared/model.glb", glb::pack(shared));
        // A primitive without material.
        glb::Parts bare = glb::build({quadMesh("bare")});
        replaceOnce(bare.json, ",\"material\":0", "");
        add("models/t/bare/model.glb", glb::pack(bare));

        const std::string assimp = AssimpModels;
        add("models/a/box/model.glb", fileBytes(assimp + "/BoxTextured-glTF-Binary/BoxTextured.glb"));
        add("models/a/noscene/model.gltf", fileBytes(assimp + "/TestNoRootNode/NoScene.gltf"));
        add("models/a/draco/model.gltf", fileBytes(assimp + "/draco/2CylinderEngine.gltf"));
        add("models/a/draco/2CylinderEngine.bin", fileBytes(assimp + "/draco/2CylinderEngine.bin"));
        add("models/a/engine/model.glb", fileBytes(assimp + "/2CylinderEngine-glTF-Binary/2CylinderEngine.glb"));

        add("models/bad/count.glb", damaged([](glb::Parts& p) {
                replaceOnce(p.json, "\"count\":4,\"type\":\"VEC3\"", "\"count\":4000,\"type\":\"VEC3\"");
            }));
        add("models/bad/stride.glb", damaged([](glb::Parts& p) {
                replaceOnce(p.json, "\"byteLength\":48,\"target\":34962",
                            "\"byteLength\":48,\"byteStride\":3,\"target\":34962");
            }));
        add("models/bad/stride4.glb", damaged([](glb::Parts& p) {
                replaceOnce(p.json, "\"byteLength\":48,\"target\":34962",
                            "\"byteLength\":48,\"byteStride\":4,\"target\":34962");
            }));
        add("models/bad/index.glb", damaged([](glb::Parts& p) {
                const std::size_t at = p.bin.size() - 4;
                p.bin[at] = 0xE8;
                p.bin[at + 1] = 0x03;
            }));
        add("models/bad/offset.glb", damaged([](glb::Parts& p) {
                replaceOnce(p.json, "\"count\":4,\"type\":\"VEC3\"", "\"byteOffset\":40,\"count\":4,\"type\":\"VEC3\"");
            }));
        add("models/bad/view.glb", damaged([](glb::Parts& p) {
                replaceOnce(p.json, "\"byteOffset\":0,\"byteLength\":48", "\"byteOffset\":0,\"byteLength\":4800");
            }));
        add("models/bad/material.glb",
            damaged([](glb::Parts& p) { replaceOnce(p.json, "\"material\":0", "\"material\":7"); }));
        add("models/bad/draco.gltf", bytesOf(R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
            "nodes":[{"mesh":0}],"meshes":[{"primitives":[{"attributes":{"POSITION":0},
            "extensions":{"KHR_draco_mesh_compression":{"bufferView":9,"attributes":{"POSITION":0}}}}]}],
            "accessors":[{"componentType":5126,"count":3,"type":"VEC3"}],
            "extensionsUsed":["KHR_draco_mesh_compression"],"extensionsRequired":["KHR_draco_mesh_compression"]})"));
        for (const char* uri : {"../../etc/passwd", "/etc/passwd", "file:///etc/passwd", "sub/../../outside.bin"})
            add(std::string("models/bad/uri_") + std::to_string(uriCount_++) + ".gltf",
                bytesOf(std::string(R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":12,"uri":")") + uri +
                        "\"}]}"));
        add("rootless.glb", glb::write({quadMesh("a")}));

        const std::string path = outputDirectory() + "/model_test_archive_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string error;
        ASSERT_TRUE(writer_.writeTo(path, &error)) << error;
        ProgramData::shutdown();
        ASSERT_TRUE(ProgramData::initFromFile(path));
    }
    void TearDown() override {
        VisualGl::TearDown();
        ProgramData::shutdown();
        ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
    }
    void add(std::string name, const std::vector<std::uint8_t>& bytes) {
        std::string error;
        ASSERT_TRUE(
            writer_.add(std::move(name), {bytes.data(), bytes.size()}, programdata_pack::Storage::Stored, &error))
            << error;
    }
    // Loads and counts the primitives handed to the callback.
    int drawnPrimitives(visual::Model& model, const visual::Model::DrawFilter& filter = {}) {
        int count = 0;
        model.draw(filter, [&](visual::Model::DrawContext&) { ++count; });
        return count;
    }

    programdata_pack::ArchiveWriter writer_;
    int uriCount_ = 0;
};

TEST_F(Models, InfoJsonSetsTexturesColoursAndParameters) {
    visual::Model plain;
    plain.load("models/t/plain/model.glb", *assets);
    ASSERT_TRUE(plain.isLoaded());
    ASSERT_EQ(plain.materials().size(), 1u);
    EXPECT_FALSE(plain.materials()[0].texture);  // no info.json: no white texture
    EXPECT_EQ(plain.materials()[0].color.x, 0.5f);

    visual::Model white;
    white.load("models/t/white/model.glb", *assets);
    EXPECT_EQ(white.materials()[0].texture, assets->whiteTexture());

    LogCapture capture;
    visual::Model info;
    info.load("models/t/info/model.glb", *assets);
    const std::string log = capture.take();
    EXPECT_NE(log.find("Material nobody not found"), std::string::npos) << log;
    EXPECT_NE(log.find("Texture models/t/info/nothing.webp not found"), std::string::npos) << log;

    const visual::Model::Material* four = info.findMaterial("four");
    ASSERT_TRUE(four);
    EXPECT_EQ(four->color, (Vec4f{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(four->metallic, 0.7f);
    EXPECT_FALSE(four->depth_test);
    EXPECT_EQ(four->texture, assets->whiteTexture());

    const visual::Model::Material* texcolor = info.findMaterial("texcolor");
    ASSERT_TRUE(texcolor && texcolor->texture);
    EXPECT_EQ(texcolor->texture->width(), 2u);
    EXPECT_EQ(texcolor->color, (Vec4f{0, 1, 0, 1}));  // the colour comes after the texture's white

    const visual::Model::Material* missing = info.findMaterial("missing");
    EXPECT_EQ(missing->color, (Vec4f{0.5f, 1, 1, 1}));  // the file's colour stays
    EXPECT_FLOAT_EQ(missing->roughness, 1.0f);

    const visual::Model::Material* glow = info.findMaterial("glow");
    EXPECT_EQ(glow->emission, (Vec3f{1, 0.5f, 0.25f}));
    EXPECT_EQ(glow->color, (Vec4f{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(info.findMaterial("Glow"), nullptr);
    EXPECT_EQ(info.findNode("glow"), -1);

    visual::Model broken;
    EXPECT_THROW(broken.load("models/t/broken_info/model.glb", *assets), std::runtime_error);
    EXPECT_FALSE(broken.isLoaded());
    try {
        visual::Model rootless;
        rootless.load("rootless.glb", *assets);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Root path not found");
    }
}

TEST_F(Models, BoundsAreThoseOfTheMirroredPositionsEachMirroredOnce) {
    visual::BoundingBox box;
    visual::Model low;
    low.load("models/t/low/model.glb", *assets, &box);
    EXPECT_EQ(box.maxY, -2.0f);
    EXPECT_EQ(box.minY, -2.0f);
    EXPECT_EQ(box.minX, -1.0f);  // mirrored along X
    EXPECT_EQ(box.maxX, -0.0f);

    visual::Model shared;
    shared.load("models/t/shared/model.glb", *assets, &box);
    EXPECT_EQ(box.minX, -1.0f);  // negated twice it would be back at 0..1
    EXPECT_EQ(box.maxX, 0.0f);
    EXPECT_EQ(drawnPrimitives(shared), 2);
    EXPECT_EQ(shared.vertexCount(), 4u);
}

TEST_F(Models, TheCacheSharesByPathAndCollectsWhatNobodyHolds) {
    visual::ModelCache& cache = assets->modelCache();
    visual::BoundingBox box;
    Weak<visual::Model> weak = visual::loadModelCached(cache, "models/t/low/model.glb", &box);
    EXPECT_EQ(box.minY, -2.0f);
    visual::BoundingBox again;
    Shared<visual::Model> held = visual::loadModelCached(cache, "models/t/low/model.glb", &again);
    EXPECT_EQ(held, weak.lock());
    EXPECT_EQ(again, box);
    cache.collectUnused();
    EXPECT_EQ(cache.size(), 1u);
    held.reset();
    cache.collectUnused();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(cache.size(), 0u);

    EXPECT_EQ(visual::loadModelCached(cache, ""), nullptr);
    LogCapture capture;
    EXPECT_EQ(visual::loadModelCached(cache, "models/none/model.glb"), nullptr);
    EXPECT_NE(capture.take().find("Failed to load model: File models/none/model.glb not found"), std::string::npos);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(Models, DrawWalksRootNodesThroughTheFilterAndSkipsPrimitivesWithoutIndices) {
    visual::Model model;
    model.load("models/t/three/model.glb", *assets);
    EXPECT_EQ(drawnPrimitives(model), 3);  // node 1 has no indices
    EXPECT_EQ(drawnPrimitives(model, {{}, {0}}), 2);
    EXPECT_EQ(drawnPrimitives(model, {{2, 3}, {3}}), 1);
    EXPECT_EQ(drawnPrimitives(model, {{1}, {}}), 0);

    // A primitive without material is drawn with a null material in its context.
    visual::Model bare;
    bare.load("models/t/bare/model.glb", *assets);
    int withoutMaterial = 0;
    bare.draw({}, [&](visual::Model::DrawContext& context) { withoutMaterial += context.material == nullptr; });
    EXPECT_EQ(withoutMaterial, 1);
}

TEST_F(Models, DebianTestModelsLoadWithTheirVertexCountsAndBounds) {
    visual::BoundingBox box;
    visual::Model textured;
    textured.load("models/a/box/model.glb", *assets, &box);
    EXPECT_EQ(textured.vertexCount(), 24u);
    EXPECT_FLOAT_EQ(box.minX, -0.5f);
    EXPECT_FLOAT_EQ(box.maxY, 0.5f);
    EXPECT_EQ(drawnPrimitives(textured), 1);
    EXPECT_FALSE(textured.materials()[0].texture);  // the glTF's own image is not used

    visual::Model empty;
    empty.load("models/a/noscene/model.gltf", *assets, &box);
    EXPECT_TRUE(empty.isLoaded());
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(empty.vertexCount(), 0u);
    EXPECT_EQ(drawnPrimitives(empty), 0);

    visual::BoundingBox plainBox;
    visual::Model plain;
    plain.load("models/a/engine/model.glb", *assets, &plainBox);
    visual::Model draco;
    draco.load("models/a/draco/model.gltf", *assets, &box);
    EXPECT_GT(draco.vertexCount(), 1000u);
    EXPECT_EQ(drawnPrimitives(draco), drawnPrimitives(plain));
    // Draco quantises positions: the bounds agree to a small part of the model's size.
    const float tolerance = (plainBox.maxX - plainBox.minX) * 0.01f;
    EXPECT_NEAR(box.minX, plainBox.minX, tolerance);
    EXPECT_NEAR(box.maxX, plainBox.maxX, tolerance);
    EXPECT_NEAR(box.minY, plainBox.minY, tolerance);
    EXPECT_NEAR(box.maxZ, plainBox.maxZ, tolerance);
}

TEST_F(Models, DamagedFilesFailWithTheLoaderError) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"models/bad/count.glb", "4000 elements do not fit"},
        {"models/bad/stride.glb", "byteStride"},
        {"models/bad/stride4.glb", "stride 4 does not suit"},
        {"models/bad/index.glb", "index 1000 beyond the 4 vertices"},
        {"models/bad/offset.glb", "do not fit"},
        {"models/bad/view.glb", ""},
        {"models/bad/material.glb", "material 7 does not exist"},
        {"models/bad/draco.gltf", "Draco extension without a valid buffer view"},
        {"models/bad/uri_0.gltf", ""},
        {"models/bad/uri_1.gltf", ""},
        {"models/bad/uri_2.gltf", ""},
        {"models/bad/uri_3.gltf", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        visual::BoundingBox box;
        visual::Model model;
        try {
            model.load(c.path, *assets, &box);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            const std::string text = error.what();
            EXPECT_TRUE(text.starts_with("GLTF loader error: ")) << text;
            EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        }
        EXPECT_FALSE(model.isLoaded());
        EXPECT_TRUE(box.isEmpty());
    }
}

}  // namespace
