// Reading OBJ models: the parser's rules and loading (plain or gzip) from the archive.

#include <gtest/gtest.h>

#include <zlib.h>

#include <limits>
#include <string>
#include <vector>

#include "util/mesh/obj.h"
#include "util/mesh/obj_mesh.h"
#include "util/programdata/program_data.h"
#include "util/programdata/test_archive.h"
#include "support/file_text.h"
#include "support/log_capture.h"
#include "support/test_paths.h"

namespace {

using mesh::ObjArrays;

std::vector<std::uint8_t> gzip(const std::string& text) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<std::uint8_t> out(deflateBound(&stream, text.size()) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

const std::string Triangle = "v 1 2 3\nv 4 5 6\nv 7 8 9\nvt 0.25 0.75\nvt 1 0\nvt 0 1\nvn 1 0 0\nvn 0 1 0\nvn 0 0 1\n"
                             "f 1/1/1 2/2/2 3/3/3\n";

TEST(ObjParse, XIsMirroredVIsFlippedNormalsStayAsRead) {
    ObjArrays arrays;
    mesh::parseObj(Triangle, arrays);
    ASSERT_EQ(arrays.positions.size(), 3u);
    EXPECT_EQ(arrays.positions[0], (Vec3f{-1, 2, 3}));
    EXPECT_EQ(arrays.positions[2], (Vec3f{-7, 8, 9}));
    ASSERT_EQ(arrays.texCoords.size(), 3u);
    EXPECT_EQ(arrays.texCoords[0], (Vec2f{0.25f, 0.25f}));
    EXPECT_EQ(arrays.texCoords[1], (Vec2f{1, 1}));
    ASSERT_EQ(arrays.normals.size(), 3u);
    EXPECT_EQ(arrays.normals[0], (Vec3f{1, 0, 0}));
}

TEST(ObjParse, FacesAddOnlyWhatTheirIndicesReach) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t positions, texCoords, normals;
    };
    const Case cases[] = {
        {"texture index 3 beyond two coordinates",
         "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvn 0 0 1\nf 1/1/1 2/2/1 3/3/1\n", 3, 0, 0},
        {"normal index beyond the normals",
         "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/2\n", 3, 3, 0},
        {"a position not read yet", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1/1 2/1/1 4/1/1\nv 1 1 0\n", 0, 0, 0},
        {"a face without normals", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/1 3/1\n", 0, 0, 0},
        {"a face without texture coordinates", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\n", 0, 0, 0},
        {"a plain face", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 0, 0, 0},
        {"a quad keeps its first triangle", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nvn 0 0 1\n"
                                            "f 1/1/1 2/1/1 3/1/1 4/1/1\n", 3, 3, 3},
        {"the last line needs its line feed", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1",
         0, 0, 0},
        {"carriage returns and comments", "# model\r\nv 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nvt 0 0\r\nvn 0 0 1\r\n"
                                          "o thing\r\ns off\r\nf 1/1/1 2/1/1 3/1/1\r\n", 3, 3, 3},
    };
    for (const Case& c : cases) {
        ObjArrays arrays;
        mesh::parseObj(c.text, arrays);
        EXPECT_EQ(arrays.positions.size(), c.positions) << c.name;
        EXPECT_EQ(arrays.texCoords.size(), c.texCoords) << c.name;
        EXPECT_EQ(arrays.normals.size(), c.normals) << c.name;
    }
}

// Indices are made 0-based by subtracting 1, which the most negative 32-bit index must survive: it is
// simply invalid. Indices beyond the 32-bit range refer to nothing either: they are invalid like
// any other, and, as bad lines are, never reported.
TEST(ObjParse, FaceIndicesAtTheEdgesOfTheIntegerRange) {
    {
        LogCapture log;
        const std::string hostile = test_files::readText(std::string(test_paths::sourceDir()) +
                                                         "/tests/util/mesh/hostile/obj_face_index_int_min.obj");
        ASSERT_FALSE(hostile.empty());
        ObjArrays arrays;
        mesh::parseObj(hostile, arrays);
        EXPECT_TRUE(arrays.positions.empty());
        EXPECT_EQ(log.take().find("out of range"), std::string::npos);
    }
    const std::string points = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n";  // the face is line 6
    struct Case {
        const char* face;
        std::size_t positions, texCoords, normals;
    };
    const Case cases[] = {
        {"f 1/1/1 2/1/1 3/1/1", 3, 3, 3},
        {"f -2147483648/1/1 2/1/1 3/1/1", 0, 0, 0},
        {"f 1/1/1 2/1/1 3/-2147483648/1", 3, 0, 0},
        {"f 2147483647/1/1 2/1/1 3/1/1", 0, 0, 0},
        {"f 2147483648/1/1 2/1/1 3/1/1", 0, 0, 0},
        {"f 1/1/1 2/1/1 3/1/-2147483649", 3, 3, 0},
        {"f 1/1/1 2/99999999999999999999/1 3/1/1", 3, 0, 0},
        {"f 1/1/1 2/1/1 -99999999999999999999/1/1", 0, 0, 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        ObjArrays arrays;
        mesh::parseObj(points + c.face + "\n", arrays);
        EXPECT_EQ(arrays.positions.size(), c.positions) << c.face;
        EXPECT_EQ(arrays.texCoords.size(), c.texCoords) << c.face;
        EXPECT_EQ(arrays.normals.size(), c.normals) << c.face;
        EXPECT_EQ(log.take(), "") << c.face;
    }
}

TEST(ObjParse, NumbersAreReadWithoutTheLocaleAndMissingOnesAreZero) {
    ObjArrays arrays;
    mesh::parseObj("v 1.5e1 -0.25 +2\nv 3\nv 0 0 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n", arrays);
    ASSERT_EQ(arrays.positions.size(), 3u);
    EXPECT_EQ(arrays.positions[0], (Vec3f{-15, -0.25f, 2}));
    EXPECT_EQ(arrays.positions[1], (Vec3f{-3, 0, 0}));
}

TEST(ObjParse, BoundsCoverEveryPositionOrAreEmpty) {
    ObjArrays arrays;
    mesh::parseObj(Triangle, arrays);
    const mesh::ModelBounds bounds = mesh::boundsOf(arrays.positions);
    EXPECT_EQ(bounds.x.min, -7);
    EXPECT_EQ(bounds.x.max, -1);
    EXPECT_EQ(bounds.z.max, 9);
    const mesh::ModelBounds none = mesh::boundsOf({});
    EXPECT_EQ(none.y.min, std::numeric_limits<float>::max());
    EXPECT_EQ(none.y.max, std::numeric_limits<float>::lowest());
}

class ObjLoad : public ArchiveFixture {};

TEST_F(ObjLoad, GzipAndPlainModelsLoadAndLoadsAppend) {
    add("models/triangle.obj.gz", gzip(Triangle), programdata_pack::Storage::Stored);
    add("models/triangle.obj", test_archive::bytesOf(Triangle));
    open();
    uniqptr<Mesh> model = Mesh::create();
    EXPECT_FALSE(model->isLoaded());
    mesh::ModelBounds bounds{};
    ASSERT_TRUE(mesh::loadObj(*model, "models/triangle.obj.gz", &bounds));
    EXPECT_TRUE(model->isLoaded());
    EXPECT_FALSE(model->isUploaded());
    EXPECT_EQ(model->pendingArrays().positions[0], (Vec3f{-1, 2, 3}));
    EXPECT_EQ(bounds.y.max, 8);
    ASSERT_TRUE(mesh::loadObj(*model, "models/triangle.obj"));
    EXPECT_EQ(model->pendingArrays().positions.size(), 6u);
    EXPECT_EQ(model->pendingArrays().texCoords.size(), 6u);
}

TEST_F(ObjLoad, MissingShortAndCorruptEntriesFailAndLeaveTheMeshAlone) {
    add("models/one_byte.obj", test_archive::bytesOf("v"));
    std::vector<std::uint8_t> corrupt = gzip(Triangle);
    corrupt.resize(corrupt.size() / 2);
    add("models/corrupt.obj.gz", corrupt, programdata_pack::Storage::Stored);
    open();
    uniqptr<Mesh> model = Mesh::create();
    EXPECT_FALSE(mesh::loadObj(*model, "models/missing.obj.gz"));
    EXPECT_FALSE(mesh::loadObj(*model, "models/one_byte.obj"));
    EXPECT_FALSE(mesh::loadObj(*model, "models/corrupt.obj.gz"));
    EXPECT_FALSE(model->isLoaded());
    EXPECT_TRUE(model->pendingArrays().positions.empty());
}

TEST_F(ObjLoad, AModelWithoutFacesStillCountsAsLoaded) {
    add("models/points.obj", test_archive::bytesOf("v 1 1 1\nv 2 2 2\n"));
    open();
    uniqptr<Mesh> model = Mesh::create();
    mesh::ModelBounds bounds{};
    EXPECT_TRUE(mesh::loadObj(*model, "models/points.obj", &bounds));
    EXPECT_TRUE(model->isLoaded());
    EXPECT_EQ(bounds.x.min, std::numeric_limits<float>::max());  // no face, no position kept
}

// The models the program ships: every face complete, and directions as the viewers expect.
class ObjShippedModels : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata())); }
    void TearDown() override { ProgramData::shutdown(); }
};

TEST_F(ObjShippedModels, EveryModelLoadsWithFullTriples) {
    for (const char* path : {"models/camera.obj.gz", "models/sky.obj.gz", "models/gizmo.obj.gz",
                             "models/cursor.obj.gz", "models/arrow.obj.gz", "models/arrow_fat.obj.gz"}) {
        uniqptr<Mesh> model = Mesh::create();
        mesh::ModelBounds bounds{};
        ASSERT_TRUE(mesh::loadObj(*model, path, &bounds)) << path;
        const ObjArrays& arrays = model->pendingArrays();
        EXPECT_GT(arrays.positions.size(), 30u) << path;
        EXPECT_EQ(arrays.positions.size() % 3, 0u) << path;
        EXPECT_EQ(arrays.texCoords.size(), arrays.positions.size()) << path;
        EXPECT_EQ(arrays.normals.size(), arrays.positions.size()) << path;
        EXPECT_LE(bounds.x.max - bounds.x.min, 2.01f) << path;
    }
    // Arrows point along +X once loaded (the loader mirrors X), from 0 to 1.
    uniqptr<Mesh> arrow = Mesh::create();
    mesh::ModelBounds bounds{};
    ASSERT_TRUE(mesh::loadObj(*arrow, "models/arrow.obj.gz", &bounds));
    EXPECT_NEAR(bounds.x.min, 0, 1e-6);
    EXPECT_NEAR(bounds.x.max, 1, 1e-6);
}

}  // namespace
