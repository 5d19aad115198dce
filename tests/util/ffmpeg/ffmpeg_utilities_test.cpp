#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "util/ffmpeg/compat.h"
#include "util/ffmpeg/error_text.h"
#include "util/ffmpeg/holders.h"
#include "util/ffmpeg/stream_marks.h"

extern "C" {
#include <libavutil/display.h>
#include <libavutil/error.h>
}

namespace {

// A demuxer context with one video stream whose side data the test fills.
struct StreamFixture {
    ffmpeg::FormatContextHolder context;
    AVStream* stream = nullptr;

    StreamFixture() {
        context.reset();
        stream = avformat_new_stream(context.get(), nullptr);
    }

    // Appends a side data entry of that size holding a display matrix that av_display_rotation_get
    // reads as `degrees` (its setter takes the angle with the opposite sign).
    void addMatrix(double degrees, int size = 36) {
        auto* data = static_cast<uint8_t*>(av_mallocz(static_cast<std::size_t>(std::max(size, 36))));
        av_display_rotation_set(reinterpret_cast<int32_t*>(data), -degrees);
#if LIBAVFORMAT_VERSION_MAJOR >= 61
        av_packet_side_data_add(&stream->codecpar->coded_side_data, &stream->codecpar->nb_coded_side_data,
                                AV_PKT_DATA_DISPLAYMATRIX, data, static_cast<std::size_t>(size), 0);
#else
        // 5.1 keeps one entry per type through its own API; older entries are appended by hand so
        // that a stream can carry several.
        auto* entries = static_cast<AVPacketSideData*>(av_realloc_array(
            stream->side_data, static_cast<std::size_t>(stream->nb_side_data + 1), sizeof(AVPacketSideData)));
        ASSERT_NE(entries, nullptr);
        stream->side_data = entries;
        entries[stream->nb_side_data] = AVPacketSideData{data, static_cast<std::size_t>(size),
                                                         AV_PKT_DATA_DISPLAYMATRIX};
        ++stream->nb_side_data;
#endif
    }
};

}  // namespace

TEST(FfmpegRotation, AnglesRoundToTheThreeCodesAndOnlyTheQuarterTurnSwapsAxes) {
    struct Case {
        double degrees;
        int code;
    };
    // -90 (a common phone portrait video) is not handled and counts as no rotation.
    const Case cases[] = {{0, 0},   {90, 1},   {89.6, 1},  {89.4, 0}, {-90, 0},
                          {180, 2}, {-180, 2}, {179.5, 2}, {45, 0},   {270, 0}};
    for (const Case& c : cases) {
        const int code = ffmpeg::rotationFromAngle(c.degrees).value_or(ffmpeg::RotationNone);
        EXPECT_EQ(code, c.code) << c.degrees;
    }
    EXPECT_EQ(ffmpeg::rotationName(0), "normal");
    EXPECT_EQ(ffmpeg::rotationName(1), "90");
    EXPECT_EQ(ffmpeg::rotationName(2), "180");
    EXPECT_EQ(ffmpeg::rotationName(7), "normal");
    EXPECT_TRUE(ffmpeg::rotationSwapsAxes(1));
    EXPECT_FALSE(ffmpeg::rotationSwapsAxes(0));
    EXPECT_FALSE(ffmpeg::rotationSwapsAxes(2));
}

TEST(FfmpegRotation, TheFirstDecidingMatrixOfTheRightSizeWins) {
    EXPECT_EQ(ffmpeg::rotationFromDisplayMatrix(nullptr), 0);
    {
        StreamFixture f;
        EXPECT_EQ(ffmpeg::rotationFromDisplayMatrix(f.stream), 0) << "no side data";
    }
    {
        StreamFixture f;
        f.addMatrix(90);
        EXPECT_EQ(ffmpeg::rotationFromDisplayMatrix(f.stream), 1);
    }
    {
        StreamFixture f;
        f.addMatrix(-90);
        EXPECT_EQ(ffmpeg::rotationFromDisplayMatrix(f.stream), 0) << "-90 is shown unrotated";
    }
    {
        StreamFixture f;
        f.addMatrix(45);
        f.addMatrix(180);
        EXPECT_EQ(ffmpeg::rotationFromDisplayMatrix(f.stream), 2) << "45 does not decide, 180 does";
    }
    {
        StreamFixture f;
        f.addMatrix(180, 40);  // not nine values: ignored
        f.addMatrix(90);
        EXPECT_EQ(ffmpeg::rotationFromDisplayMatrix(f.stream), 1);
    }
}

TEST(FfmpegComment, WrittenOnceAndReadInAnyLetterCase) {
    EXPECT_FALSE(ffmpeg::readComment(nullptr).has_value());
    ffmpeg::FormatContextHolder context;
    context.reset();
    EXPECT_FALSE(ffmpeg::readComment(context.get()).has_value()) << "no comment, no mark";

    ffmpeg::setRenderedComment(context.get());
    ffmpeg::setRenderedComment(context.get());
    EXPECT_EQ(av_dict_count(context->metadata), 1);
    EXPECT_EQ(ffmpeg::readComment(context.get()).value(), "Rendered via Orvanta 1.11.26");

    av_dict_free(&context->metadata);
    av_dict_set(&context->metadata, "COMMENT", "shot on a phone", 0);
    EXPECT_EQ(ffmpeg::readComment(context.get()).value(), "shot on a phone");
}

TEST(FfmpegErrorText, CarriesTheCodeAndFfmpegsDescriptionBetweenBlanks) {
    char description[256] = {};
    av_strerror(AVERROR(EIO), description, sizeof(description));
    EXPECT_EQ(ffmpeg::errorText(AVERROR(EIO)), fmt::format(" (Error code {} - {}) ", AVERROR(EIO), description));
    EXPECT_EQ(ffmpeg::errorText(AVERROR_EOF).front(), ' ');
    EXPECT_EQ(ffmpeg::errorText(AVERROR_EOF).back(), ' ');
}

TEST(FfmpegHolders, MovesLeaveTheSourceEmptyAndResetGivesAFreshObject) {
    ffmpeg::FrameHolder frame;
    EXPECT_FALSE(frame);
    frame.reset();
    ASSERT_TRUE(frame);
    AVFrame* first = frame.get();
    ffmpeg::FrameHolder moved(std::move(frame));
    EXPECT_FALSE(frame);
    EXPECT_EQ(moved.get(), first);

    ffmpeg::PacketHolder packet;
    packet.reset();
    ASSERT_TRUE(packet);
    ASSERT_EQ(av_new_packet(packet.get(), 64), 0);
    ffmpeg::PacketHolder other;
    other = std::move(packet);
    EXPECT_FALSE(packet);
    EXPECT_EQ(other->size, 64);
    other.reset();  // unreferences the payload before taking a new packet
    EXPECT_EQ(other->size, 0);

    ffmpeg::FormatContextHolder context;
    context.reset();
    ffmpeg::FormatContextHolder taken = std::move(context);
    EXPECT_FALSE(context);
    EXPECT_TRUE(taken);
}

TEST(FfmpegCompat, CodecIdsAreTakenByNameNotByTheNumbersOfNewerReleases) {
    EXPECT_STREQ(avcodec_get_name(ffmpeg::compat::CodecAv1), "av1");
    EXPECT_STREQ(avcodec_get_name(ffmpeg::compat::CodecVp9), "vp9");
    EXPECT_STREQ(avcodec_get_name(ffmpeg::compat::CodecWebp), "webp");
    EXPECT_STREQ(avcodec_get_name(ffmpeg::compat::CodecPng), "png");
#if LIBAVCODEC_VERSION_MAJOR == 59
    EXPECT_EQ(static_cast<int>(ffmpeg::compat::CodecAv1), 226);
    EXPECT_STREQ(avcodec_get_name(static_cast<AVCodecID>(225)), "xpm");
#endif
}
