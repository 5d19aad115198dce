// Static drawing pictures: the table's rows and decoding stored JPEG bytes, hostile ones included.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include <jpeglib.h>

#include "support/test_paths.h"
#include "workspace/media_rows.h"
#include "workspace/static_drawing_images.h"
#include "workspace_test_support.h"

namespace static_drawing_images_test {

std::vector<unsigned char> writeRedJpeg(int width, int height) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x) * 3] = 255;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

std::vector<unsigned char> hostile(const char* name) {
    std::ifstream in(std::string(test_paths::sourceDir()) + "/tests/workspace/hostile/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DecodeJpgRgba, GivesTightRgbaRows) {
    const std::vector<unsigned char> jpeg = writeRedJpeg(5, 3);
    RgbaPicture picture = decodeJpgRgba(jpeg.data(), jpeg.size());
    EXPECT_EQ(picture.width, 5);
    EXPECT_EQ(picture.height, 3);
    EXPECT_EQ(picture.stride, 20);
    ASSERT_EQ(picture.pixels.size(), 60u);
    EXPECT_GT(picture.pixels[0], 200);
    EXPECT_EQ(picture.pixels[3], 255) << "opaque alpha";
}

TEST(DecodeJpgRgba, RefusesWhatDoesNotDecode) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    const std::vector<unsigned char> jpeg = writeRedJpeg(16, 16);
    const std::vector<Case> cases = {
        {"empty", {}},
        {"truncated", std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2))},
        // A 175-byte file announcing 16000 × 4000 pixels: refused from its header, before
        // a quarter gigabyte of pixels is taken.
        {"oversized header", hostile("jpeg_progressive_16000x4000_header.jpg")},
        {"no scan", hostile("jpeg_no_scan_64x64.jpg")},
    };
    for (const Case& c : cases) {
        if (std::string(c.what) != "empty") {
            ASSERT_FALSE(c.bytes.empty()) << c.what;
        }
        try {
            decodeJpgRgba(c.bytes.data(), c.bytes.size());
            ADD_FAILURE() << c.what << " decoded";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Cannot decode jpg data") << c.what;
        }
    }
}

class StaticDrawingImages : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }
    Shared<Workspace> ws;
};

TEST_F(StaticDrawingImages, SaveGetAndRemove) {
    db::StaticDrawingImageData image;
    const unsigned char bytes[] = {1, 2, 3};
    image.jpeg = uniqdata<unsigned char>::copyOf(bytes, 3);
    workspace::staticDrawingImageSave(*ws, image);
    ASSERT_TRUE(image.id);
    EXPECT_TRUE(image.uuid.isValid()) << "a nil uuid is replaced by a random one";
    const i64 first = *image.id;
    workspace::staticDrawingImageSave(*ws, image);
    EXPECT_EQ(*image.id, first) << "a saved record writes the same row again";

    db::StaticDrawingImageData other;
    workspace::staticDrawingImageSave(*ws, other);
    EXPECT_GT(*other.id, first);
    EXPECT_EQ(workspace::staticDrawingImageListIds(*ws), (std::vector<i64>{first, *other.id}));

    Optional<db::StaticDrawingImageData> got = workspace::staticDrawingImageGet(*ws, first);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->uuid, image.uuid);
    EXPECT_EQ(got->jpeg.size(), 3u);

    ws->database().exec("UPDATE static_drawing_images SET uuid = x'0102' WHERE id = " + std::to_string(first));
    EXPECT_FALSE(workspace::staticDrawingImageGet(*ws, first)) << "a row without a full uuid reads as absent";
    EXPECT_TRUE(workspace::staticDrawingImageExists(*ws, first));

    workspace::staticDrawingImageRemove(*ws, first);
    EXPECT_FALSE(workspace::staticDrawingImageExists(*ws, first));
    try {
        workspace::staticDrawingImageRemove(*ws, first);
        ADD_FAILURE() << "removing a missing image succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Image not found");
    }
}

TEST_F(StaticDrawingImages, ImageIdOfMediaNeverRaises) {
    struct Case {
        const char* data;
        Optional<i64> expected;
    };
    const Case cases[] = {
        {"{\"image_id\": 12}", i64{12}},
        {"{\"image_id\": 12.9}", i64{12}},
        {"{\"image_id\": \"12\"}", {}},
        {"{\"other\": 1}", {}},
        {"[12]", {}},
        {"{\"image_id\": ", {}},
    };
    for (const Case& c : cases) {
        const MediaID id = workspace::mediaCreateRow(*ws, media::Type::static_drawing);
        SQLite::Statement set(ws->database(), "UPDATE media SET data = ? WHERE id = ?");
        set.bind(1, c.data);
        set.bind(2, static_cast<int64_t>(id.value));
        set.exec();
        EXPECT_EQ(workspace::staticDrawingImageIdOfMedia(*ws, id), c.expected) << c.data;
    }
    EXPECT_FALSE(workspace::staticDrawingImageIdOfMedia(*ws, MediaID{999}));
}

}  // namespace static_drawing_images_test
