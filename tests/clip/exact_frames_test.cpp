#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "video_test_support.h"

namespace {

using video_test::VideoFixture;

// One kind of file: how it is made, how many frames it has and which picture index n shows.
struct ExactFrameKind {
    const char* name;
    std::function<std::string()> make;
    // The decoded count; 0 for the variable-rate file, whose count follows from its timestamps.
    int frames;
    bool variableRate = false;
};

void PrintTo(const ExactFrameKind& kind, std::ostream* out) { *out << kind.name; }

// The picture index n of the variable-rate barcode shows at `fps`: the last picture whose time is
// at or before n / fps (a picture up to 0.04 frame early counts, for timestamps rounded by the
// container).
int variableRatePictureAt(int n, double fps) {
    const std::vector<int> source = test_media::variableRateSourceFrames();
    int shown = 0;
    for (int k = 0; k < static_cast<int>(source.size()); ++k)
        if (source[k] / 60.0 * fps <= n + 0.04) shown = k;
    return shown;
}

int variableRateFrameCount(double fps) {
    const std::vector<int> source = test_media::variableRateSourceFrames();
    return static_cast<int>(std::ceil(source.back() / 60.0 * fps - 0.04)) + 1;
}

class ExactFrames : public VideoFixture, public testing::WithParamInterface<ExactFrameKind> {
protected:
    // The barcode of the picture the clip gives, read from its luma plane of 8 or 16 bits; -1
    // without one.
    static int shownPicture(clip::Clip& clip) {
        Shared<clip::Frame> frame;
        if (!clip.acquireFrame(frame) || !frame) return -1;
        Optional<std::array<clip::FramePlane, 3>> planes = frame->planes();
        if (!planes) return -1;
        const clip::FramePlane& luma = planes.value()[0];
        if (!frame->highBitDepth) return test_media::barcodeNumber(luma.data, luma.stride, frame->width, frame->height);
        std::vector<u8> narrowed(static_cast<std::size_t>(frame->width) * frame->height);
        for (int y = 0; y < frame->height; ++y) {
            const auto* row = reinterpret_cast<const u16*>(luma.data + static_cast<std::size_t>(y) * luma.stride);
            for (int x = 0; x < frame->width; ++x)
                narrowed[static_cast<std::size_t>(y) * frame->width + x] = u8(row[x] >> 2);
        }
        return test_media::barcodeNumber(narrowed.data(), frame->width, frame->width, frame->height);
    }

    int expectedPicture(int n, double fps) const { return GetParam().variableRate ? variableRatePictureAt(n, fps) : n; }
};

// Every kind: the count is what the decoder delivers, stepping front to back shows each picture in
// order, and random seeks both ways land on the exact picture.
TEST_P(ExactFrames, CountStepsAndSeeksShowTheExactPicture) {
    const ExactFrameKind& kind = GetParam();
    const std::string path = kind.make();
    ASSERT_FALSE(path.empty()) << kind.name;
    Shared<clip::Video> clip = loaded(path);
    ASSERT_TRUE(clip);
    const double fps = clip->fps();
    const int count = kind.variableRate ? variableRateFrameCount(fps) : kind.frames;
    EXPECT_EQ(clip->frameCount(), count) << "as loaded";
    EXPECT_NEAR(clip->duration(), count / fps, 0.5 / fps);

    int wrongSteps = 0;
    for (int n = 0; n < count; ++n) {
        clip->seekFrame(n);
        ASSERT_TRUE(waitReady(*clip)) << "step to " << n;
        const int shown = shownPicture(*clip);
        if (shown != expectedPicture(n, fps) && ++wrongSteps <= 5)
            ADD_FAILURE() << "step to " << n << " shows " << shown << ", not " << expectedPicture(n, fps);
    }
    EXPECT_EQ(wrongSteps, 0);
    EXPECT_EQ(clip->frameCount(), count) << "after decoding to the end";

    std::mt19937 random(76);
    std::uniform_int_distribution<int> frame(0, count - 1);
    int wrongSeeks = 0;
    int backward = 0;
    for (int i = 0; i < 56; ++i) {
        // Every eighth seek goes to one of the last frames, which the count must keep reachable.
        const int wanted = i % 8 == 7 ? count - 1 - i % 3 : frame(random);
        if (wanted < clip->currentFrame()) ++backward;
        clip->seekFrame(wanted);
        ASSERT_TRUE(waitReady(*clip)) << "seek " << i << " to " << wanted;
        EXPECT_EQ(clip->currentFrame(), wanted);
        const int shown = shownPicture(*clip);
        if (shown != expectedPicture(wanted, fps) && ++wrongSeeks <= 5)
            ADD_FAILURE() << "seek " << i << " to " << wanted << " shows " << shown << ", not "
                          << expectedPicture(wanted, fps);
    }
    EXPECT_EQ(wrongSeeks, 0);
    EXPECT_GE(backward, 15);
}

const ExactFrameKind Kinds[] = {
    {"OffsetStartMp4", [] { return test_media::barcodeOffsetStart("mp4", "mp4"); }, 75},
    {"OffsetStartMkv", [] { return test_media::barcodeOffsetStart("matroska", "mkv"); }, 75},
    {"OffsetStartTs", [] { return test_media::barcodeOffsetStart("mpegts", "ts"); }, 75},
    {"VariableRateMp4", [] { return test_media::barcodeVariableRateMp4(); }, 0, true},
    {"Ntsc30Mp4", [] { return test_media::barcodeNtsc30Mp4(); }, 120},
    {"Ntsc60Mp4", [] { return test_media::barcodeNtsc60Mp4(); }, 180},
    {"FilmRateMkvStartingAt21ms", [] { return test_media::barcodeFilmMkv(); }, 72},
    {"OpenGopMp4", [] { return test_media::barcodeOpenGopMp4(); }, 75},
    {"TsStartingAt1400ms", [] { return test_media::barcodeTs(); }, 75},
    {"TenBitMp4", [] { return test_media::barcodeTenBitSmallMp4(); }, 75},
    {"RotatedMp4", [] { return test_media::barcodeRotatedSmallMp4(); }, 75},
    {"InterlacedMpeg2Ts", [] { return test_media::barcodeInterlacedTs(); }, 75},
};

INSTANTIATE_TEST_SUITE_P(FileKinds, ExactFrames, testing::ValuesIn(Kinds),
                         [](const testing::TestParamInfo<ExactFrameKind>& info) { return info.param.name; });

}  // namespace
