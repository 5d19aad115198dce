// The visual asset manager against a fixture archive (the shader sources stay the built ones):
// textures shared per slot, the sweep's rule, the camera block, the quad and disc tables, ring
// models loaded once or kept unloaded, and the model cache.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>
#include <map>
#include <numbers>

#include "archive_writer.h"
#include "glb_writer.h"
#include "gui/blending_mode.h"
#include "support/test_paths.h"
#include "util/image/codec.h"
#include "util/programdata/program_data.h"
#include "util/render/shader_source.h"
#include "util/render/texture.h"
#include "util/render/uniform_buffer.h"
#include "visual/camera_pose.h"
#include "visual_gl_fixture.h"

namespace {

using namespace gltest;

std::vector<std::uint8_t> webpOf(int width, int height) {
    Image picture = image::allocate(width, height, Pixel::RGB24);
    const uniqdata<unsigned char> bytes = image::encode(picture, ImageFileType::WebP);
    return {bytes.data(), bytes.data() + bytes.size()};
}

std::vector<std::uint8_t> ringGlb() {
    glb::Mesh mesh;
    mesh.name = "ring";
    mesh.positions = {0, 0, 0, 1, 0, 0, 1, 0, 1};
    mesh.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    return glb::write({mesh});
}

class VisualAssets : public VisualGl {
protected:
    void SetUp() override {
        VisualGl::SetUp();
        // The programs keep reading the built sources while the archive is the fixture.
        for (const std::string& name : ProgramData::entryNames()) {
            if (!name.starts_with("glsl/")) continue;
            std::string text;
            ASSERT_TRUE(readProgramDataText(name, text));
            sources_[name] = std::move(text);
        }
        setShaderSourceReader([this](std::string_view name, std::string& text) {
            auto found = sources_.find(std::string(name));
            if (found == sources_.end()) return false;
            text = found->second;
            return true;
        });
        add("icons/shine.webp", webpOf(4, 4));
        add("visual/highlight_bottom/sharp.webp", webpOf(2, 2));
        add("dynamic_drawing/ring/square.glb", ringGlb());
        add("models/various/ball/model.glb", ringGlb());
        const std::string path = outputDirectory() + "/visual_assets_archive_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string error;
        ASSERT_TRUE(writer_.writeTo(path, &error)) << error;
        ProgramData::shutdown();
        ASSERT_TRUE(ProgramData::initFromFile(path));
    }
    void TearDown() override {
        VisualGl::TearDown();
        setShaderSourceReader({});
        ProgramData::shutdown();
        ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
    }
    void add(std::string name, const std::vector<std::uint8_t>& bytes) {
        std::string error;
        ASSERT_TRUE(
            writer_.add(std::move(name), {bytes.data(), bytes.size()}, programdata_pack::Storage::Stored, &error))
            << error;
    }

private:
    std::map<std::string, std::string> sources_;
    programdata_pack::ArchiveWriter writer_;
};

TEST_F(VisualAssets, NamedTexturesAreSharedAndAMissingOneRaisesEveryTimeButIsLoggedOnce) {
    const Shared<Texture> shine = assets->shineTexture();
    ASSERT_TRUE(shine);
    EXPECT_EQ(shine->width(), 4u);
    EXPECT_EQ(assets->shineTexture(), shine);

    LogCapture capture;
    for (int i = 0; i < 3; ++i) {
        try {
            assets->markerArrowTexture();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "texture \"icons/marker_arrow.webp\" not found");
        }
    }
    EXPECT_EQ(countOccurrences(capture.take(), "icons/marker_arrow.webp"), 1);

    // A pattern or bottom without its file is a texture without an image, and no error.
    const Shared<Texture> striped = assets->polygonFillTexture(visual::PolygonFillType::striped);
    ASSERT_TRUE(striped);
    EXPECT_EQ(striped->width(), 0u);
    EXPECT_EQ(assets->highlightBottomTexture(visual::HighlightBottomType::sharp)->width(), 2u);

    const Shared<Texture> white = assets->whiteTexture();
    EXPECT_EQ(white, assets->whiteTexture());
    EXPECT_EQ(white->width(), 1u);
    EXPECT_EQ(white->format(), TextureFormat::RGB8);
    EXPECT_EQ(assets->transparentTexture()->format(), TextureFormat::RGBA8);
}

TEST_F(VisualAssets, TheSweepFreesOnlyWhatNobodyHoldsOrAskedFor) {
    // Held elsewhere: survives any number of sweeps.
    const Shared<Texture> held = assets->shineTexture();
    for (int i = 0; i < 3; ++i) assets->releaseUnused();
    EXPECT_EQ(assets->shineTexture(), held);

    // Asked for since the previous sweep: survives that sweep, then goes.
    Weak<Texture> bottom = assets->highlightBottomTexture(visual::HighlightBottomType::sharp);
    Weak<Texture> white = assets->whiteTexture();
    assets->releaseUnused();
    EXPECT_FALSE(bottom.expired());
    EXPECT_FALSE(white.expired());
    assets->releaseUnused();
    EXPECT_TRUE(bottom.expired());
    EXPECT_TRUE(white.expired());

    // The entry stays; the next request loads it again through the texture cache.
    const Shared<Texture> again = assets->highlightBottomTexture(visual::HighlightBottomType::sharp);
    EXPECT_EQ(again->width(), 2u);

    // Requested between two sweeps, held by nobody: survives the second one.
    assets->releaseUnused();
    Weak<Texture> requested = assets->whiteTexture();
    assets->releaseUnused();
    EXPECT_FALSE(requested.expired());
}

TEST_F(VisualAssets, RingModelsLoadOnceAndAMissingOneStaysUnloaded) {
    try {
        assets->ringModel(visual::RingShape::circle);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "File dynamic_drawing/ring/circle.glb not found");
    }
    const Shared<visual::Model> missing = assets->ringModel(visual::RingShape::circle);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->isLoaded());

    EXPECT_THROW(assets->ringModel(static_cast<visual::RingShape>(7)), std::runtime_error);
    EXPECT_THROW(assets->ringModel(static_cast<visual::RingShape>(-1)), std::runtime_error);

    const Shared<visual::Model> square = assets->ringModel(visual::RingShape::square);
    EXPECT_TRUE(square->isLoaded());
    EXPECT_EQ(assets->ringModel(visual::RingShape::square), square);

    // The model cache: shared by path, dropped by the sweep once nobody holds it.
    Weak<visual::Model> ball = visual::loadModelCached(assets->modelCache(), "models/various/ball/model.glb");
    EXPECT_EQ(ball.lock(), visual::loadModelCached(assets->modelCache(), "models/various/ball/model.glb"));
    assets->releaseUnused();
    EXPECT_TRUE(ball.expired());
    EXPECT_EQ(assets->modelCache().size(), 0u);
}

std::vector<float> bufferFloats(u32 buffer, u32 target, std::size_t count, std::size_t offset = 0) {
    std::vector<float> values(count);
    glBindBuffer(target, buffer);
    glGetBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(count * sizeof(float)),
                       values.data());
    return values;
}

TEST_F(VisualAssets, SetProjectionKeepsTheViewAndPositionOfSetCamera) {
    Mat4 projection = Mat4::identity(), view = Mat4::identity(), newProjection = Mat4::identity();
    projection[0] = 2;
    view[5] = 3;
    newProjection[0] = 7;
    assets->setCamera(projection, view, {1, 2, 3});
    assets->setProjection(newProjection);
    const std::vector<float> block = bufferFloats(assets->uniformBlock3d().id(), GL_UNIFORM_BUFFER, 35);
    EXPECT_EQ(block[0], 7.0f);
    EXPECT_EQ(block[16 + 5], 3.0f);
    EXPECT_EQ(std::vector<float>(block.begin() + 32, block.end()), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(assets->cameraBlock().view[5], 3.0f);
}

TEST_F(VisualAssets, QuadAndDiscVertexTables) {
    assets->drawUnitQuad();
    const QuadMesh& mesh = assets->unitQuadMesh();
    EXPECT_EQ(bufferFloats(mesh.positions.id(), GL_ARRAY_BUFFER, 18),
              (std::vector<float>{0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0}));
    EXPECT_EQ(bufferFloats(mesh.texCoords.id(), GL_ARRAY_BUFFER, 12),
              (std::vector<float>{0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1}));
    EXPECT_EQ(bufferFloats(mesh.normals.id(), GL_ARRAY_BUFFER, 3), (std::vector<float>{0, 0, 1}));

    const std::vector<float> disc = visual::unitDiscPositions();
    ASSERT_EQ(disc.size(), 32u * 9);
    const float step = 2 * std::numbers::pi_v<float> / 32;
    EXPECT_EQ(std::vector<float>(disc.begin(), disc.begin() + 9),
              (std::vector<float>{0, 0, 0, 0, 0, 1, std::sin(step), 0, std::cos(step)}));
    // The last triangle closes the fan at angle 0.
    EXPECT_EQ(std::vector<float>(disc.end() - 3, disc.end()), (std::vector<float>{0, 0, 1}));
    assets->drawUnitDisc();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(VisualAssets, AGroundWallStandsOnTheGroundUnderTheRectangle) {
    CameraPose pose;
    pose.setPosition({0, 10, 30});
    pose.setLookAt({0, 0, 0});
    pose.setAspectRatio(1);
    Canvas canvas(*renderer, 128, 128);
    assets->setCamera(pose.projectionMatrix(1, 3500), pose.viewMatrix(), pose.position());
    visual::ColorAssetProgram& program = assets->program3dColor();
    program.program.use();
    program.program.setUniformVec4(program.color, Red);
    program.program.setUniformMat4(Mat4::identity());
    assets->drawGroundWall(pose, {0.25f, 0.4f, 0.5f, 0.3f}, 3.0f);
    canvas.read();
    // The wall spans the rectangle's width, whichever way up the projection turns the picture.
    int red = 0, outside = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            if (canvas.at(x, y) != RedPixel) continue;
            ++red;
            if (x < 30 || x > 98) ++outside;
        }
    }
    EXPECT_GT(red, 300);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(BlendingModes, NamesBothWaysCaseMatters) {
    EXPECT_EQ(visual::blendingModeName(visual::BlendingMode::Normal), "normal");
    EXPECT_EQ(visual::blendingModeName(visual::BlendingMode::Addition), "addition");
    EXPECT_EQ(visual::blendingModeName(static_cast<visual::BlendingMode>(2)), "");
    EXPECT_EQ(visual::blendingModeFromName("Normal"), std::nullopt);
    EXPECT_EQ(visual::blendingModeFromName(""), std::nullopt);
    EXPECT_EQ(visual::blendingModeFromName("addition"), visual::BlendingMode::Addition);
}

}  // namespace
