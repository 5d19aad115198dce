// The montage's sound: a frame's worth per rate (whole stereo frames per record at odd counts),
// gains, speed changes, saturation, the strips that add nothing, buffering across frames and the
// track level meters.

#include <numeric>

#include "assembling/manager/audio_samples.h"
#include "assembling/manager/manager_context.h"
#include "assembling/manager/track.h"
#include "assembling/strip/strip_media.h"
#include "assembling_test_support.h"
#include "clip/frame.h"
#include "recording_strip.h"
#include "workspace/media/file.h"

namespace {

using assembling::ManagerContext;
using assembling_test::MontageFixture;
using assembling_test::parseJson;
using assembling_test::RecordingStrip;
using assembling_test::run;

// Stereo frames of (left, right).
std::vector<i16> stereo(std::size_t frames, i16 left, i16 right) {
    std::vector<i16> out;
    for (std::size_t i = 0; i < frames; ++i) {
        out.push_back(left);
        out.push_back(right);
    }
    return out;
}

TEST(MontageAudioSamples, OneFramesWorthPerRate) {
    const std::pair<std::optional<float>, u64> cases[] = {
        {std::nullopt, 3200}, {30.0f, 3200}, {25.0f, 3840}, {50.0f, 1920}, {60.0f, 1600}, {29.97f, 3203},
    };
    for (const auto& [rate, samples] : cases) EXPECT_EQ(assembling::samplesPerFrame(rate), samples) << rate.value_or(0);

    std::vector<u64> shares;
    for (u64 record = 0; record < 6; ++record) shares.push_back(assembling::wholeStereoShare(3203, record));
    EXPECT_EQ(shares, (std::vector<u64>{3202, 3204, 3202, 3204, 3202, 3204}));
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), u64{0}), 6u * 3203u) << "the average stays 3203";
    EXPECT_EQ(assembling::wholeStereoShare(3200, 7), 3200u);
}

TEST(MontageAudioSamples, ScalingTruncatesTowardZeroAndClamps) {
    std::vector<i16> samples{-3, 3, 32767, -32768, 1};
    assembling::scaleSamples(samples, 0.5f);
    EXPECT_EQ(samples, (std::vector<i16>{-1, 1, 16383, -16384, 0}));
    std::vector<i16> loud{20000, -20000};
    assembling::scaleSamples(loud, 2.0f);
    EXPECT_EQ(loud, (std::vector<i16>{32767, -32768}));
}

TEST(MontageAudioSamples, SpeedChangesPickOrInterpolateStereoFrames) {
    std::vector<i16> ramp;
    for (i16 i = 0; i < 1600; ++i) {
        ramp.push_back(static_cast<i16>(i * 4));
        ramp.push_back(static_cast<i16>(-i * 4));
    }
    const std::vector<i16> faster = assembling::stretchStereoSamples(ramp, 2.0f);
    ASSERT_EQ(faster.size(), 1600u);
    EXPECT_EQ(faster[2 * 10], 80) << "output frame 10 is input frame 20";
    EXPECT_EQ(faster[2 * 10 + 1], -80) << "and keeps its right channel";

    const std::vector<i16> slower = assembling::stretchStereoSamples(ramp, 0.5f);
    ASSERT_EQ(slower.size(), 6400u);
    // Output frame i lies at i ÷ 3199 × 1600 input frames.
    const float p = 1001.0f / 3199.0f * 1600.0f;
    const auto a = static_cast<int>(p);
    const float t = p - static_cast<float>(a);
    EXPECT_EQ(slower[2 * 1001],
              static_cast<i16>(static_cast<float>(a * 4) * (1 - t) + static_cast<float>((a + 1) * 4) * t));
    EXPECT_EQ(slower[2 * 3199], 1599 * 4) << "the last output frame holds the last input frame";
    EXPECT_LT(slower[2 * 1001 + 1], 0);

    EXPECT_EQ(assembling::stretchStereoSamples(std::vector<i16>{7, -7}, 0.9f), (std::vector<i16>{7, -7}))
        << "one output frame takes input frame 0 (no 0 ÷ 0)";
    EXPECT_TRUE(assembling::stretchStereoSamples(ramp, 0.0f).empty());
}

class MontageAudio : public MontageFixture {
protected:
    void SetUp() override {
        MontageFixture::SetUp();
        // The recording kind replaces the library's timer strip, which registers with the montage.
        kind = std::make_unique<assembling_test::RecordingStripKind>();
        manager->setFramerate(30.0f);
        context = manager->getContext(this);
        context->frame = 0;
    }
    void TearDown() override {
        context = nullptr;
        kind.reset();
        MontageFixture::TearDown();
    }
    Shared<RecordingStrip> add(int row, std::vector<i16> sound) {
        const std::string json = R"({"type":"timer","position":0,"duration":100,"entity_row_index":)" +
                                 std::to_string(row) + "}";
        auto strip = std::static_pointer_cast<RecordingStrip>(run(manager->createStrip(*parseJson(json)->asObject())));
        strip->sound = std::move(sound);
        return strip;
    }
    Shared<clip::Frame> mix() {
        Shared<clip::Frame> record;
        EXPECT_TRUE(manager->mixFrameAudio(context, record));
        return record;
    }
    // Steps to the next frame and mixes it.
    Shared<clip::Frame> mixNext() {
        context->frame += 1;
        return mix();
    }

    uniqptr<assembling_test::RecordingStripKind> kind;
    Shared<ManagerContext> context;
};

TEST_F(MontageAudio, AShortBufferWaitsAndTheRestStaysForLaterFrames) {
    Shared<RecordingStrip> strip = add(0, stereo(1500, 100, -100));
    Shared<clip::Frame> first = mix();
    EXPECT_TRUE(first->sound.empty()) << "3000 of 3200 samples mix nothing";
    EXPECT_TRUE(first->soundId.isNull());
    EXPECT_EQ(first->width, 1280);
    Shared<clip::Frame> second = mixNext();
    ASSERT_EQ(second->sound.size(), 3200u);
    EXPECT_EQ(second->sound[0], 100);
    EXPECT_EQ(second->sound[1], -100);
    EXPECT_FALSE(second->soundId.isNull());
    EXPECT_EQ(context->audioBuffers.at(strip.get()).size(), 2800u);

    const int takes = strip->audioTakes;
    Shared<clip::Frame> again = mix();
    EXPECT_EQ(strip->audioTakes, takes) << "a second mix of one frame takes nothing new";
    EXPECT_TRUE(again->sound.empty()) << "2800 buffered are not a frame's worth";
}

TEST_F(MontageAudio, SumsSaturateAndGainsScale) {
    add(0, stereo(1600, 30000, -30000));
    add(1, stereo(1600, 30000, -30000));
    Shared<clip::Frame> loud = mix();
    ASSERT_EQ(loud->sound.size(), 3200u);
    EXPECT_EQ(loud->sound[0], 32767);
    EXPECT_EQ(loud->sound[1], -32768);

    struct Case {
        float stripVolume;
        float trackVolume;
        bool muted;
        std::vector<i16> expected;  // first stereo frame; empty when nothing is mixed
    };
    const Case cases[] = {
        {1.005f, 1.0f, false, {-3, 3}}, {0.5f, 1.0f, false, {-1, 1}}, {1.0f, 0.5f, false, {-1, 1}},
        {1.0f, 1.0f, true, {}},         {1.0f, 0.0005f, false, {}},   {0.001f, 1.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stripVolume << " on a track at " << c.trackVolume);
        ASSERT_TRUE(run(manager->parseJSONStrips(*parseJson("[]")->asArray())));
        context->audioBuffers.clear();
        Shared<RecordingStrip> strip = add(0, stereo(1600, -3, 3));
        strip->volume = c.stripVolume;
        Shared<assembling::Track> track = manager->trackAtRow(0);
        track->volume = c.trackVolume;
        track->muted = c.muted;
        Shared<clip::Frame> record = mixNext();
        if (c.expected.empty()) {
            EXPECT_TRUE(record->sound.empty());
            EXPECT_EQ(track->peakCount, 0u) << "and no meter update";
        } else {
            ASSERT_EQ(record->sound.size(), 3200u);
            EXPECT_EQ((std::vector<i16>{record->sound[0], record->sound[1]}), c.expected);
            EXPECT_EQ(track->peakCount, 1u);
        }
        track->volume = 1.0f;
        track->muted = false;
    }
}

TEST_F(MontageAudio, MetersRiseByAQuarterAndFallByATenth) {
    Shared<RecordingStrip> strip = add(0, stereo(1600, -32768, 16384));
    Shared<assembling::Track> track = manager->trackAtRow(0);
    mix();
    EXPECT_FLOAT_EQ(track->levelLeft, 0.25f);
    EXPECT_FLOAT_EQ(track->levelRight, 0.125f);
    mixNext();
    EXPECT_FLOAT_EQ(track->levelLeft, 0.4375f);
    strip->sound.clear();
    mixNext();
    EXPECT_FLOAT_EQ(track->levelLeft, 0.4375f * 0.9f);

    // Two strips on one track: the level moves towards their average peak.
    strip->sound = stereo(1600, 32767, 0);
    add(0, stereo(1600, 0, 0));
    track->levelLeft = 0.0f;
    mixNext();
    EXPECT_NEAR(track->levelLeft, 0.25f * (32767.0f / 32768.0f) / 2.0f, 1e-6f);
}

TEST_F(MontageAudio, AStillMediaStripGivesNoSound) {
    auto file = std::make_shared<media::File>(*ws, MediaID{21}, false);
    file->setFileType(media::FileType::video);
    ws->loadedMedias().push_back(LoadedMedia{file, 0});
    Shared<assembling::Strip> still = run(manager->createStrip(
        *parseJson(
             R"({"type":"media","media_id":21,"cut_begin":0,"cut_end":300,"stopframe_index":4,"entity_row_index":0})")
             ->asObject()));
    ASSERT_NE(still, nullptr);
    mix();
    EXPECT_TRUE(context->audioBuffers.empty());
    EXPECT_EQ(manager->trackAtRow(0)->peakCount, 0u);
}

TEST_F(MontageAudio, OddFramesWorthsHandOutWholeStereoFramesSoChannelsNeverSwap) {
    manager->setFramerate(29.97f);
    EXPECT_EQ(manager->audioSamplesPerFrame(), 3203u);
    add(0, stereo(1602, 1000, -1000));
    u64 total = 0;
    u64 consumed = 0;
    for (int record = 0; record < 30; ++record) {
        Shared<clip::Frame> frame = record == 0 ? mix() : mixNext();
        ASSERT_FALSE(frame->sound.empty());
        EXPECT_EQ(frame->sound.size() % 2, 0u) << "record " << record;
        total += frame->sound.size();
        // A consumer that drops every third record still reads left first.
        if (record % 3 == 2) continue;
        consumed += frame->sound.size();
        EXPECT_EQ(frame->sound.front(), 1000);
        EXPECT_EQ(frame->sound[1], -1000);
    }
    EXPECT_EQ(total, 30u * 3203u);
    EXPECT_GT(consumed, 0u);
}

}  // namespace
