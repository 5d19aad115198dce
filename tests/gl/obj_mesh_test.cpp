// OBJ meshes on the GPU: one upload per load, and no attribute read past its buffer.

#include <gtest/gtest.h>

#include <string>

#include <epoxy/gl.h>

#include "archive_writer.h"
#include "gl_test_support.h"
#include "util/image/codec.h"
#include "util/mesh/obj_mesh.h"
#include "util/programdata/program_data.h"
#include "support/test_paths.h"

namespace {

using namespace gltest;

// Two triangles covering the clip square's left half; the second refers to a texture coordinate
// that does not exist, so it brings positions without texture coordinates or normals.
const std::string HalfSquare =
    "v 1 -1 0\nv 0 -1 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvn 0 0 1\n"
    "f 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/9/1\n";

const char* FlatVertex = "#version 330 core\nlayout(location = 0) in vec3 p;\n"
                         "void main() { gl_Position = vec4(p, 1.0); }\n";
const char* WhiteFragment = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";

class ObjMesh : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        Image texture = image::allocate(2, 2, Pixel::RGB24);
        const uniqdata<unsigned char> png = image::encode(texture, ImageFileType::PNG);
        programdata_pack::ArchiveWriter writer;
        std::string error;
        ASSERT_TRUE(writer.add("models/half.obj", {reinterpret_cast<const std::uint8_t*>(HalfSquare.data()),
                                                   HalfSquare.size()},
                               programdata_pack::Storage::Auto, &error));
        ASSERT_TRUE(writer.add("models/half.png", {png.data(), png.size()}, programdata_pack::Storage::Stored, &error));
        // One archive per test: the tests run in parallel processes.
        const std::string path = outputDirectory() + "/obj_mesh_archive_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_TRUE(writer.writeTo(path, &error)) << error;
        ProgramData::shutdown();
        ASSERT_TRUE(ProgramData::initFromFile(path));
        ASSERT_TRUE(program.link(*renderer, FlatVertex, WhiteFragment));
    }
    void TearDown() override {
        ProgramData::shutdown();
        ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
        RendererTest::TearDown();
    }

    ShaderProgram program;
};

GLint attributeEnabled(GLuint index) {
    GLint enabled = -1;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    return enabled;
}

TEST_F(ObjMesh, ShortAttributesAreLeftOutAndPositionsStillDraw) {
    uniqptr<Mesh> model = Mesh::create();
    ASSERT_TRUE(mesh::loadObj(*model, "models/half.obj"));
    ASSERT_EQ(model->pendingArrays().positions.size(), 6u);
    ASSERT_EQ(model->pendingArrays().texCoords.size(), 3u);

    Canvas canvas(*renderer, 16, 16);
    program.use();
    model->draw();
    EXPECT_TRUE(model->isUploaded());
    EXPECT_EQ(model->vertexCount(), 6u);
    EXPECT_FALSE(model->drawsTexCoords());
    EXPECT_FALSE(model->drawsNormals());
    EXPECT_EQ(attributeEnabled(0), GL_TRUE);
    EXPECT_EQ(attributeEnabled(1), GL_FALSE);
    EXPECT_EQ(attributeEnabled(2), GL_FALSE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    canvas.read();
    // X is mirrored on load: the model covers the left half.
    EXPECT_EQ(canvas.countNot(WhitePixel, 0, 0, 8, 16), 0);
    EXPECT_EQ(canvas.countNot(BlackPixel, 8, 0, 8, 16), 0);
    EXPECT_TRUE(model->pendingArrays().positions.empty());
}

TEST_F(ObjMesh, DrawingUploadsOnceAndALoadUploadsAgain) {
    uniqptr<Mesh> model = Mesh::create();
    model->draw();  // not loaded: nothing
    EXPECT_FALSE(model->isUploaded());
    ASSERT_TRUE(mesh::loadObj(*model, "models/half.obj"));
    Canvas canvas(*renderer, 8, 8);
    program.use();
    model->draw();
    model->draw();
    EXPECT_EQ(model->vertexCount(), 6u);
    ASSERT_TRUE(mesh::loadObj(*model, "models/half.obj"));
    EXPECT_FALSE(model->isUploaded());
    ASSERT_TRUE(mesh::loadObj(*model, "models/half.obj"));
    model->draw();
    EXPECT_EQ(model->vertexCount(), 12u);  // both loads since the last draw
}

TEST_F(ObjMesh, TexturedMeshLoadsOnItsFirstDrawOnce) {
    TexturedMesh textured;
    textured.setPending("models/half.obj", "models/half.png");
    EXPECT_FALSE(textured.isLoaded());
    Canvas canvas(*renderer, 8, 8);
    program.use();
    textured.draw();
    EXPECT_TRUE(textured.isLoaded());
    EXPECT_EQ(textured.texture().size(), (GenericVec::Vec2<u32>{2, 2}));

    TexturedMesh missing;
    missing.setPending("models/none.obj", "models/none.png");
    missing.draw();
    EXPECT_FALSE(missing.isLoaded());
    missing.draw();  // the pending paths are gone: no second attempt
    EXPECT_FALSE(missing.mesh().isLoaded());
}

// The shipped gizmo, textured from its WebP, drawn with an orthographic view along -Z: its X
// arrow points right (red), its Y arrow up (green); its Z arrow points at the viewer.
TEST_F(ObjMesh, TheShippedGizmoShowsItsAxesInTheirColours) {
    ProgramData::shutdown();
    ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
    ShaderProgram textured;
    ASSERT_TRUE(textured.link(*renderer,
                              "#version 330 core\nlayout(location = 0) in vec3 p;\nlayout(location = 1) in vec2 t;\n"
                              "out vec2 uv;\nvoid main() { uv = t; gl_Position = vec4(p.xy * 0.9, -p.z * 0.5, 1.0); }\n",
                              "#version 330 core\nin vec2 uv;\nuniform sampler2D tex;\nout vec4 c;\n"
                              "void main() { c = texture(tex, uv); }\n"));
    TexturedMesh gizmo;
    gizmo.setPending("models/gizmo.obj.gz", "models/gizmo.webp");
    Canvas canvas(*renderer, 64, 64);
    textured.use();
    gizmo.draw();
    ASSERT_TRUE(gizmo.isLoaded());
    canvas.read();
    canvas.savePng("shipped_gizmo.png");
    // GL's y grows upwards; the canvas reads rows from the top.
    const Rgba right = canvas.at(32 + 20, 31);
    const Rgba up = canvas.at(31, 32 - 20);
    EXPECT_GT(right.r, 200);
    EXPECT_LT(right.g, 100);
    EXPECT_GT(up.g, 180);
    EXPECT_LT(up.r, 100);
    EXPECT_EQ(canvas.at(32 - 20, 31), BlackPixel);  // nothing along -X
}

}  // namespace
