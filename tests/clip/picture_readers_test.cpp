#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "encoding/picture/read_image.h"
#include "encoding/picture/scale_rgba.h"
#include "support/test_media.h"
#include "util/image/codec.h"
#include "util/image/image.h"
#include "workspace/media/cut.h"
#include "workspace/media/file.h"
#include "workspace/workspace_test_support.h"

namespace {

// One pixel of a packed picture.
std::vector<int> pixelAt(const uniqdata<u8>& pixels, int width, int channels, int x, int y) {
    const u8* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
    return std::vector<int>(p, p + channels);
}

void expectNear(const std::vector<int>& got, const std::vector<int>& want, int tolerance, const std::string& label) {
    ASSERT_EQ(got.size(), want.size()) << label;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tolerance) << label << " channel " << i;
}

TEST(PictureReaders, StillPicturesComeOutAsPackedRgbOrRgba) {
    struct Case {
        std::string label;
        std::string path;
        ReadImageSettings settings;
        int width, height, channels;
        int probeX, probeY;
        std::vector<int> probe;
    };
    ReadImageSettings keep;
    keep.keepAlpha = true;
    ReadImageSettings flatten;
    flatten.flattenAlpha = true;
    flatten.keepAlpha = true;
    ReadImageSettings narrow;
    narrow.width = 24;
    const std::vector<Case> cases = {
        {"PNG with alpha, kept", test_media::stillPngWithAlpha(), keep, 40, 30, 4, 5, 5, {0x20, 0x50, 0xd0, 128}},
        // Each channel over white: c * a / 255 + 255 - a.
        {"PNG with alpha, flattened onto white",
         test_media::stillPngWithAlpha(),
         flatten,
         40,
         30,
         3,
         5,
         5,
         {0x20 * 128 / 255 + 127, 0x50 * 128 / 255 + 127, 0xd0 * 128 / 255 + 127}},
        {"PNG with alpha, alpha not asked for",
         test_media::stillPngWithAlpha(),
         {},
         40,
         30,
         3,
         5,
         5,
         {0x20, 0x50, 0xd0}},
        {"JPEG left half white", test_media::stillJpg(), keep, 48, 32, 3, 4, 16, {255, 255, 255}},
        {"JPEG right half black", test_media::stillJpg(), keep, 48, 32, 3, 44, 16, {0, 0, 0}},
        {"JPEG at a width of 24: the height follows", test_media::stillJpg(), narrow, 24, 16, 3, 20, 8, {0, 0, 0}},
        {"lossless WebP (ARGB) with alpha kept", test_media::stillWebp(), keep, 36, 24, 4, 10, 10, {255, 128, 0, 255}},
        {"first frame of a video", test_media::videoMp4(), {}, 64, 48, 3, 0, 0, {}},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.path.empty()) << c.label << ": ffmpeg could not generate the file";
        ReadImageResult result;
        ASSERT_TRUE(readImageFile(c.path, result, c.settings)) << c.label;
        EXPECT_FALSE(result.failed) << c.label;
        EXPECT_EQ(result.width, c.width) << c.label;
        EXPECT_EQ(result.height, c.height) << c.label;
        EXPECT_EQ(result.stride, 3 * c.width) << c.label;
        const uniqdata<u8>& held = c.channels == 4 ? result.rgba : result.rgb;
        EXPECT_TRUE(c.channels == 4 ? result.rgb.empty() : result.rgba.empty()) << c.label << ": one buffer only";
        ASSERT_GE(held.size(), static_cast<std::size_t>(c.width * c.height * c.channels)) << c.label;
        if (!c.probe.empty()) expectNear(pixelAt(held, c.width, c.channels, c.probeX, c.probeY), c.probe, 6, c.label);
    }
}

TEST(PictureReaders, UnreadableSourcesFailAndKeepEarlierPictures) {
    ws_test::TempDir dir;
    const std::string noise = dir.file("noise.png");
    {
        std::ofstream out(noise, std::ios::binary);
        std::mt19937 random(7);
        for (int i = 0; i < 4096; ++i) out.put(static_cast<char>(random()));
    }
    const std::string tiny = test_media::generate(
        {"-f", "lavfi", "-i", "color=c=red:size=8x8", "-frames:v", "1", "-c:v", "png", "-f", "image2"}, "png");
    const std::string wide = test_media::generate(
        {"-f", "lavfi", "-i", "color=c=red:size=16x16,scale=8200:16", "-frames:v", "1", "-c:v", "png", "-f", "image2"},
        "png");
    // A playlist naming another local file through a protocol other than "file" is refused.
    const std::string playlist = dir.file("list.m3u8");
    std::ofstream(playlist)
        << "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nhttp://127.0.0.1:9/a.ts\n#EXT-X-ENDLIST\n";

    ReadImageResult result;
    ASSERT_TRUE(readImageFile(test_media::stillJpg(), result, {}));
    for (const std::string& path : {noise, dir.file("missing.jpg"), tiny, wide, playlist, test_media::audioM4a()}) {
        ASSERT_FALSE(path.empty());
        EXPECT_FALSE(readImageFile(path, result, {})) << path;
        EXPECT_TRUE(result.failed) << path;
        EXPECT_EQ(result.width, 48) << path << ": the earlier picture stays";
        EXPECT_FALSE(result.rgb.empty()) << path;
    }
}

class MediaPictureTest : public ws_test::WorkspaceFixture {};

TEST_F(MediaPictureTest, FileMediaReadsItsPathAndOtherKindsFail) {
    Shared<Workspace> ws = openWorkspace();
    auto file = std::make_shared<media::File>(*ws, MediaID{900}, false);
    ASSERT_TRUE(file->setPath(test_media::stillJpg()));
    ReadImageResult result;
    EXPECT_TRUE(readMediaImage(file, result, {}));
    EXPECT_EQ(result.width, 48);

    ReadImageResult none;
    EXPECT_FALSE(readMediaImage(nullptr, none, {}));
    EXPECT_TRUE(none.failed);

    // A cut from 2 s to 4 s of the barcode: its first frame (50), and the cut's length as the duration.
    auto cut = std::make_shared<media::Cut>(*ws, MediaID{901});
    auto source = std::make_shared<media::File>(*ws, MediaID{902}, false);
    ASSERT_TRUE(source->setPath(test_media::barcodeMp4()));
    ASSERT_TRUE(cut->setSource(source));
    cut->setCutBegin(2.0f);
    cut->setCutEnd(4.0f);
    ReadImageResult frame;
    ASSERT_TRUE(readMediaImage(cut, frame, {}));
    EXPECT_EQ(frame.duration, 2);
    ASSERT_EQ(frame.width, 320);
    std::vector<u8> red(static_cast<std::size_t>(frame.width) * frame.height);
    for (std::size_t i = 0; i < red.size(); ++i) red[i] = frame.rgb[i * 3];
    const int number = test_media::barcodeNumber(red.data(), frame.width, frame.width, frame.height);
    EXPECT_EQ(number, 50);

    // A cut whose source is missing fails: callers must not take it for a picture.
    ReadImageResult empty;
    EXPECT_FALSE(readMediaImage(std::make_shared<media::Cut>(*ws, MediaID{903}), empty, {}));
    EXPECT_TRUE(empty.failed);
    EXPECT_TRUE(empty.rgb.empty());
}

// The thumbnail of a cut is the cut's first frame, the picture the player shows when it plays
// the cut from its start: the frame at the begin time truncated to the source's rate, on
// B-frames, late-starting streams and variable rates alike.
TEST_F(MediaPictureTest, CutThumbnailsAreTheCutsFirstFrame) {
    Shared<Workspace> ws = openWorkspace();
    // The variable-rate barcode's picture at index 18 (0.5 s at 37.67 fps): the last one whose
    // time is at or before 18 / fps.
    const float variableFps = 113.0f / 3.0f;
    int variablePicture = 0;
    const std::vector<int> source = test_media::variableRateSourceFrames();
    for (int k = 0; k < static_cast<int>(source.size()); ++k)
        if (source[k] / 60.0 * variableFps <= 18 + 0.04) variablePicture = k;
    struct Case {
        std::string label;
        std::string path;
        float begin;
        int picture;
    };
    const Case cases[] = {
        {"key frame", test_media::barcodeMp4(), 2.0f, 50},
        {"inside a group of pictures", test_media::barcodeMp4(), 2.5f, 62},
        {"just before a key frame", test_media::barcodeMp4(), 5.99f, 149},
        {"the last frame", test_media::barcodeMp4(), 7.96f, 199},
        {"a stream starting at 10 s", test_media::barcodeOffsetStart("mp4", "mp4"), 1.0f, 25},
        {"Matroska at 23.976 starting at 21 ms", test_media::barcodeFilmMkv(), 1.0f, 23},
        {"a variable rate", test_media::barcodeVariableRateMp4(), 0.5f, variablePicture},
    };
    MediaID id{910};
    for (const Case& c : cases) {
        ASSERT_FALSE(c.path.empty()) << c.label;
        auto file = std::make_shared<media::File>(*ws, id, false);
        id = MediaID{id.value + 1};
        ASSERT_TRUE(file->setPath(c.path));
        auto cut = std::make_shared<media::Cut>(*ws, id);
        id = MediaID{id.value + 1};
        ASSERT_TRUE(cut->setSource(file));
        cut->setCutBegin(c.begin);
        cut->setCutEnd(c.begin + 1.0f);
        ReadImageResult frame;
        ASSERT_TRUE(readMediaImage(cut, frame, {})) << c.label;
        std::vector<u8> red(static_cast<std::size_t>(frame.width) * frame.height);
        for (std::size_t i = 0; i < red.size(); ++i) red[i] = frame.rgb[i * 3];
        EXPECT_EQ(test_media::barcodeNumber(red.data(), frame.width, frame.width, frame.height), c.picture) << c.label;
    }
}

TEST(PictureReaders, AudioFileTakesTheCoverBesideIt) {
    const std::string mp3 = test_media::generate(
        {"-f", "lavfi", "-i", "sine=frequency=440:duration=0.5", "-c:a", "libmp3lame", "-f", "mp3"}, "mp3");
    ASSERT_FALSE(mp3.empty());
    const std::filesystem::path dir = std::filesystem::path(test_paths::testOutputDir()) / "cover_beside";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(mp3, dir / "song.mp3");

    ReadImageResult none;
    EXPECT_FALSE(readImageFile((dir / "song.mp3").string(), none, {}));
    EXPECT_TRUE(none.failed);

    std::filesystem::copy_file(test_media::pictureJpg(), dir / "Folder.JPG");
    ReadImageResult cover;
    ASSERT_TRUE(readImageFile((dir / "song.mp3").string(), cover, {}));
    EXPECT_EQ(cover.width, 32);
    expectNear(pixelAt(cover.rgb, cover.width, 3, 16, 16), {255, 0, 0}, 24, "red cover");
}

TEST(PictureReaders, VideoTurnedHalfACircleComesOutUpright) {
    // Top half white, bottom half black as stored; the 180 degree flag must bring black on top,
    // a 90 degree flag leaves the picture as stored.
    const std::string plain = test_media::generate(
        {"-f", "lavfi", "-i", "color=c=black:size=64x48:rate=5:duration=0.4", "-vf",
         "drawbox=x=0:y=0:w=64:h=24:color=white:t=fill", "-pix_fmt", "yuv420p", "-c:v", "mpeg4", "-f", "mp4"},
        "mp4");
    ASSERT_FALSE(plain.empty());
    struct Case {
        const char* rotation;
        int topValue;
    };
    for (const Case& c : {Case{"180", 0}, Case{"90", 255}}) {
        const std::string turned = test_media::generate(
            {"-i", plain, "-c", "copy", "-metadata:s:v:0", std::string("rotate=") + c.rotation, "-f", "mp4"}, "mp4");
        ASSERT_FALSE(turned.empty()) << c.rotation;
        ReadImageResult result;
        ASSERT_TRUE(readImageFile(turned, result, {})) << c.rotation;
        EXPECT_EQ(result.width, 64) << c.rotation;
        EXPECT_NEAR(pixelAt(result.rgb, result.width, 3, 32, 4)[0], c.topValue, 40) << c.rotation;
    }
}

// Grey pictures are stored as PNG: the JPEG encoder at hand writes colour only.
TEST(PictureReaders, ThumbnailDecodeRefusesGrayAndHugePictures) {
    const std::string gray = test_media::generate({"-f", "lavfi", "-i", "color=c=gray:size=32x32", "-frames:v", "1",
                                                   "-pix_fmt", "gray", "-c:v", "png", "-f", "image2"},
                                                  "png");
    const std::string huge = test_media::generate(
        {"-f", "lavfi", "-i", "color=c=red:size=9000x16", "-frames:v", "1", "-c:v", "png", "-f", "image2"}, "png");
    const std::string fine = test_media::pictureJpg();
    struct Case {
        std::string label, path;
        bool ok;
    };
    for (const Case& c : {Case{"gray", gray, false}, Case{"9000 wide", huge, false}, Case{"colour", fine, true}}) {
        ASSERT_FALSE(c.path.empty()) << c.label;
        std::ifstream in(c.path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ThumbnailImage out;
        EXPECT_EQ(decodeThumbnailRgb(bytes.data(), bytes.size(), out), c.ok) << c.label;
        EXPECT_EQ(out.failed, !c.ok) << c.label;
    }
}

}  // namespace

namespace {

// Pastes a packed RGB picture into a larger one at (x, y).
void paste(std::vector<u8>& sheet, int sheetWidth, const ReadImageResult& picture, int x, int y) {
    for (int row = 0; row < picture.height; ++row)
        std::memcpy(sheet.data() + (static_cast<std::size_t>(y + row) * sheetWidth + x) * 3,
                    picture.rgb.data() + static_cast<std::size_t>(row) * picture.stride,
                    static_cast<std::size_t>(picture.width) * 3);
}

}  // namespace

// The readers side by side in build/test-output/media_covers.png: a frame of a 1080p video at
// width 180, an audio file's cover, a transparent PNG flattened on white, a video stored upside
// down (its top half white) shown upright.
TEST(PictureReaders, ContactSheetOfTheReaders) {
    const std::string hd = test_media::generate({"-f", "lavfi", "-i", "testsrc=size=1920x1080:rate=5:duration=3",
                                                 "-pix_fmt", "yuv420p", "-c:v", "mpeg4", "-f", "mp4"},
                                                "mp4");
    const std::string transparent = test_media::generate(
        {"-f", "lavfi", "-i", "color=c=blue:size=96x96,format=rgba", "-vf",
         "geq=r='0':g='0':b='255':a='if(between(X,24,72)*between(Y,24,72),255,0)'", "-frames:v", "1", "-c:v", "png",
         "-f", "image2"},
        "png");
    const std::string plain = test_media::generate(
        {"-f", "lavfi", "-i", "color=c=black:size=160x90:rate=5:duration=0.4", "-vf",
         "drawbox=x=0:y=0:w=160:h=45:color=white:t=fill", "-pix_fmt", "yuv420p", "-c:v", "mpeg4", "-f", "mp4"},
        "mp4");
    const std::string turned = test_media::generate(
        {"-i", plain, "-c", "copy", "-metadata:s:v:0", "rotate=180", "-f", "mp4"}, "mp4");
    const std::string mp3 = test_media::generate(
        {"-f", "lavfi", "-i", "sine=frequency=440:duration=0.5", "-c:a", "libmp3lame", "-f", "mp3"}, "mp3");
    for (const std::string& path : {hd, transparent, turned, mp3}) ASSERT_FALSE(path.empty());
    const std::filesystem::path dir = std::filesystem::path(test_paths::testOutputDir()) / "cover_sheet";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(mp3, dir / "track.mp3");
    std::filesystem::copy_file(test_media::pictureJpg(), dir / "cover.png.jpg");  // not a cover name
    std::filesystem::copy_file(test_media::stillJpg(), dir / "Cover.jpg");

    ReadImageSettings width180;
    width180.width = 180;
    ReadImageSettings flatten = width180;
    flatten.flattenAlpha = true;
    ReadImageResult frame, cover, flat, upright;
    ASSERT_TRUE(readImageFile(hd, frame, width180));
    EXPECT_EQ(frame.width, 180);
    EXPECT_EQ(frame.height, 101);
    EXPECT_EQ(frame.duration, 3);
    ASSERT_TRUE(readImageFile((dir / "track.mp3").string(), cover, width180));
    ASSERT_TRUE(readImageFile(transparent, flat, flatten));
    EXPECT_TRUE(flat.rgba.empty());
    expectNear(pixelAt(flat.rgb, flat.width, 3, 2, 2), {255, 255, 255}, 2, "transparent corner on white");
    expectNear(pixelAt(flat.rgb, flat.width, 3, 90, 90), {0, 0, 255}, 24, "opaque centre");
    ASSERT_TRUE(readImageFile(turned, upright, width180));
    EXPECT_LT(pixelAt(upright.rgb, upright.width, 3, 90, 5)[0], 40) << "stored bottom (black) comes on top";

    const std::vector<const ReadImageResult*> tiles = {&frame, &cover, &flat, &upright};
    const int gap = 8;
    int height = 0;
    for (const ReadImageResult* tile : tiles) height = std::max(height, tile->height);
    const int sheetWidth = gap + static_cast<int>(tiles.size()) * (180 + gap);
    const int sheetHeight = height + 2 * gap;
    std::vector<u8> sheet(static_cast<std::size_t>(sheetWidth) * sheetHeight * 3, 64);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        paste(sheet, sheetWidth, *tiles[i], gap + static_cast<int>(i) * (180 + gap), gap);
    Image image = image::allocate(sheetWidth, sheetHeight, Pixel::RGB24);
    for (int y = 0; y < sheetHeight; ++y)
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * image.stride,
                    sheet.data() + static_cast<std::size_t>(y) * sheetWidth * 3,
                    static_cast<std::size_t>(sheetWidth) * 3);
    EXPECT_TRUE(image::saveSurfacePng(image, std::string(test_paths::testOutputDir()) + "/media_covers.png"));
}

TEST(PictureReaders, RgbaPicturesAreResizedOrRefused) {
    // A 40 × 20 picture, left half opaque red, right half transparent green.
    std::vector<u8> source(40 * 4 * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            u8* p = source.data() + (y * 40 + x) * 4;
            const bool left = x < 20;
            p[0] = left ? 255 : 0, p[1] = left ? 0 : 255, p[2] = 0, p[3] = left ? 255 : 0;
        }
    std::vector<u8> scaled;
    ASSERT_TRUE(scaleRgba(source.data(), 160, 40, 20, scaled, 88, 20, 10));
    EXPECT_EQ(scaled.size(), 88u * 10);
    expectNear({scaled[5 * 88 + 2 * 4], scaled[5 * 88 + 2 * 4 + 1], scaled[5 * 88 + 2 * 4 + 3]}, {255, 0, 255}, 8,
               "left stays opaque red");
    expectNear({scaled[5 * 88 + 17 * 4 + 1], scaled[5 * 88 + 17 * 4 + 3]}, {255, 0}, 8, "right stays clear green");

    std::vector<u8> untouched{1, 2, 3};
    EXPECT_FALSE(scaleRgba(source.data(), 160, 40, 20, untouched, 88, 0, 10));
    EXPECT_FALSE(scaleRgba(source.data(), 100, 40, 20, untouched, 88, 20, 10)) << "stride shorter than a row";
    EXPECT_EQ(untouched, (std::vector<u8>{1, 2, 3}));
}
