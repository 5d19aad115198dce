// Mixing of queued voices into chunks, without a device.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "util/audio/voice_mixer.h"

namespace {

using Chunk = std::array<i16, audio_format::chunkSamples>;

std::vector<i16> constant(std::size_t count, i16 value) {
    return std::vector<i16>(count, value);
}

}  // namespace

// Sums saturate once, to the 16-bit range, in both directions; in-range sums are exact.
TEST(AudioVoiceMixer, SumsSaturateToSixteenBits) {
    struct Case {
        i16 a, b, c;
        i16 mixed;
    };
    const Case cases[] = {
        {30000, 30000, 0, 32767},     {-30000, -30000, 0, -32768}, {32767, 1, 0, 32767},
        {-32768, -1, 0, -32768},      {20000, -5000, 100, 15100},  {30000, 30000, -30000, 30000},
        {-32768, 32767, 0, -1},
    };
    for (const Case& c : cases) {
        VoiceMixer mixer;
        const auto a = constant(1024, c.a), b = constant(1024, c.b), third = constant(1024, c.c);
        mixer.queue(1, a.data(), 1024);
        mixer.queue(2, b.data(), 1024);
        mixer.queue(3, third.data(), 1024);
        Chunk out{};
        ASSERT_TRUE(mixer.mixChunk(out));
        EXPECT_EQ(out[0], c.mixed) << c.a << " + " << c.b << " + " << c.c;
        EXPECT_EQ(out[1023], c.mixed);
    }
}

// A voice gives up to one chunk of consecutive samples across its blocks; what it lacks is silence.
TEST(AudioVoiceMixer, ChunkTakesConsecutiveSamplesAcrossBlocks) {
    VoiceMixer mixer;
    std::vector<i16> first(700), second(700);
    for (int i = 0; i < 700; ++i) {
        first[i] = static_cast<i16>(i);
        second[i] = static_cast<i16>(1000 + i);
    }
    mixer.queue(0, first.data(), 700);
    mixer.queue(0, second.data(), 700);
    EXPECT_EQ(mixer.queuedBufferCount(0), 2);

    Chunk out{};
    ASSERT_TRUE(mixer.mixChunk(out));
    for (int i = 0; i < 700; ++i) ASSERT_EQ(out[i], i);
    for (int i = 700; i < 1024; ++i) ASSERT_EQ(out[i], 1000 + (i - 700));
    EXPECT_EQ(mixer.queuedBufferCount(0), 1) << "the first block is used up, the second partly";

    out.fill(-1);
    ASSERT_TRUE(mixer.mixChunk(out));
    for (int i = 0; i < 376; ++i) ASSERT_EQ(out[i], 1000 + 324 + i);
    for (int i = 376; i < 1024; ++i) ASSERT_EQ(out[i], 0) << "silence after the voice ran out, at " << i;
    EXPECT_EQ(mixer.queuedBufferCount(0), 0);

    out.fill(7);
    EXPECT_FALSE(mixer.mixChunk(out)) << "no voice had data";
    EXPECT_EQ(out[0], 7) << "an empty chunk is not written";
}

// Counts are of blocks: one block of 10000 samples counts 1 until its last sample is mixed, and
// a dry voice keeps its id until it is stopped.
TEST(AudioVoiceMixer, BufferCountAndVoiceIds) {
    VoiceMixer mixer;
    const auto block = constant(10000, 5);
    mixer.queue(100, block.data(), 10000);
    mixer.queue(101, block.data(), 0);
    EXPECT_FALSE(mixer.hasVoice(101)) << "a count of 0 creates nothing";
    Chunk out{};
    for (int chunk = 0; chunk < 9; ++chunk) {
        ASSERT_TRUE(mixer.mixChunk(out));
        EXPECT_EQ(mixer.queuedBufferCount(100), 1) << "after chunk " << chunk;
    }
    ASSERT_TRUE(mixer.mixChunk(out));
    EXPECT_EQ(mixer.queuedBufferCount(100), 0);
    EXPECT_EQ(out[10000 - 9 * 1024 - 1], 5);
    EXPECT_EQ(out[10000 - 9 * 1024], 0);

    EXPECT_TRUE(mixer.hasVoice(100));
    EXPECT_EQ(mixer.findFreeVoiceId(100), 101u);
    mixer.queue(101, block.data(), 1);
    EXPECT_EQ(mixer.findFreeVoiceId(100), 102u);
    mixer.stopVoice(100);
    EXPECT_EQ(mixer.findFreeVoiceId(100), 100u);
    EXPECT_EQ(mixer.queuedBufferCount(100), 0);
    mixer.stopVoice(555);  // unknown: nothing happens
    EXPECT_EQ(mixer.queuedBufferCount(101), 1);
}
