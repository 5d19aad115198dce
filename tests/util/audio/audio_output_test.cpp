// The sound output on SDL's disk driver: what reaches the device, the voice ids, the stream's
// closing after silence and its re-opening, and the retry of a device that fails to open. The
// output's clock is a counter the tests advance; the device itself plays in real time.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "audio_test_support.h"
#include "util/audio/audio.h"
#include "util/programdata/program_data.h"
#include "support/test_paths.h"

namespace {

using audio_test::DiskAudioFixture;

class AudioOutput : public DiskAudioFixture {
protected:
    Audio::Clock clock() {
        return [this] { return nowMs; };
    }
    // Mixes until every listed voice is used up, then until the device has played it. The
    // device takes a period from its queue and writes it in one step, so once it has taken two
    // further periods of silence queued behind the sound, the sound is in its file.
    void playOut(Audio& audio, std::initializer_list<u64> voices) {
        mixUntilPlayedOut(audio, voices);
        const std::vector<i16> trailingSilence(3 * 2048, 0);
        audio.queueSamples(kSilenceVoice, trailingSilence.data(), static_cast<u32>(trailingSilence.size()));
        mixUntilPlayedOut(audio, {kSilenceVoice});
        ASSERT_TRUE(audio_test::waitFor([&] { return audio.pendingDeviceBytes() == 0; })) << "the device stopped playing";
    }

    void mixUntilPlayedOut(Audio& audio, std::initializer_list<u64> voices) {
        for (int frame = 0; frame < 1000; ++frame) {
            const bool queued = std::any_of(voices.begin(), voices.end(), [&](u64 v) { return audio.queuedBufferCount(v) > 0; });
            if (!queued) return;
            nowMs += 16;
            audio.tick();
        }
    }

    static constexpr u64 kSilenceVoice = 999;
    u64 nowMs = 1000;
};

// The voice id, or "none" as a value the output never hands out.
u64 idOf(const Optional<u64>& id) {
    return id ? *id : ~u64(0);
}

i16 saturated(int sum) {
    return static_cast<i16>(std::clamp(sum, -32768, 32767));
}

}  // namespace

// Two voices queued together come out as one stream: sample by sample their sum, saturated to
// 16 bits, and the longer voice alone once the shorter has run out.
TEST_F(AudioOutput, TwoVoicesMixWithSaturation) {
    // Loud voice: even samples large positive, odd large negative; never 0, so no frame of the
    // mix is silent. The quiet voice saturates the first half and shifts the second slightly.
    std::vector<i16> loud(3000), quiet(2000);
    for (int i = 0; i < 3000; ++i) loud[i] = static_cast<i16>(i % 2 == 0 ? 20000 + (i % 97) * 100 : -20000 - (i % 89) * 100);
    for (int i = 0; i < 2000; ++i) {
        const int magnitude = i < 1000 ? 15000 + (i % 31) * 10 : 100 + i % 50;
        quiet[i] = static_cast<i16>(i % 2 == 0 ? magnitude : -magnitude);
    }
    std::vector<i16> expected(3000);
    for (int i = 0; i < 3000; ++i) expected[i] = saturated(loud[i] + (i < 2000 ? quiet[i] : 0));
    ASSERT_EQ(expected[0], 32767);
    ASSERT_EQ(expected[1], -32768);
    ASSERT_EQ(expected[1500], 20000 + (1500 % 97) * 100 + 100 + 1500 % 50);

    {
        Audio audio(clock());
        audio.init();
        ASSERT_TRUE(audio.isStreamOpen());
        audio.queueSamples(0, loud.data(), 3000);
        audio.queueSamples(42, quiet.data(), 2000);
        playOut(audio, {0, 42});
    }  // closing the device flushes its file

    const std::vector<i16> played = audio_test::withoutSilentFrames(audio_test::readSamples(dir / "out.raw"));
    EXPECT_EQ(played, expected);
    EXPECT_EQ(logCount("Audio device initialized: "), 1u);
    EXPECT_EQ(logCount("Stopping audio stream"), 1u) << "destruction closes the open stream";
}

// playSound hands out the lowest free id from 100; a voice that has played out keeps its id
// until it is stopped. A kind without a file plays nothing.
TEST_F(AudioOutput, SoundVoiceIdsAndTheirReuse) {
    ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
    {
        Audio audio(clock());
        audio.init();
        EXPECT_EQ(idOf(audio.playSound(SoundKind::error)), 100u);
        EXPECT_EQ(idOf(audio.playSound(SoundKind::success)), 101u);
        EXPECT_EQ(audio.queuedBufferCount(100), 1);

        nowMs += 2000;
        audio.tick();
        EXPECT_EQ(audio.queuedBufferCount(100), 0) << "played out";
        EXPECT_EQ(idOf(audio.playSound(SoundKind::notification)), 102u);
        audio.stopVoice(100);
        EXPECT_EQ(idOf(audio.playSound(SoundKind::startup)), 100u);
        EXPECT_EQ(idOf(audio.playSound(SoundKind::renderFinished)), 103u);

        EXPECT_FALSE(audio.playSound(static_cast<SoundKind>(6)));
        EXPECT_EQ(idOf(audio.playSound(SoundKind::warning)), 104u) << "the failed call took no id";
    }
    ProgramData::shutdown();
}

// Without init (a headless program) nothing plays and nothing opens.
TEST_F(AudioOutput, HeadlessOutputDoesNothing) {
    Audio audio(clock());
    const i16 samples[4] = {1, 2, 3, 4};
    audio.queueSamples(0, samples, 4);
    audio.tick();
    EXPECT_FALSE(audio.playSound(SoundKind::error));
    EXPECT_EQ(audio.queuedBufferCount(0), 0);
    EXPECT_FALSE(audio.isStreamOpen());
    EXPECT_EQ(logCount("Initializing audio..."), 0u);
}

// After 301 chunks without data (about 3.2 s) the stream closes; the next queued samples open it
// again, with the pacing restarted, and they reach the device. A count of 0 opens nothing.
TEST_F(AudioOutput, StreamClosesAfterSilenceAndReopensOnNextSound) {
    Audio audio(clock());
    audio.init();
    const std::vector<i16> blip(1000, 1234);
    audio.queueSamples(0, blip.data(), 1000);
    audio.tick();
    nowMs += 3000;  // the data chunk and fewer than 301 silent ones
    audio.tick();
    EXPECT_TRUE(audio.isStreamOpen());
    EXPECT_EQ(logCount("Stopping audio stream"), 0u);
    nowMs += 400;
    audio.tick();
    EXPECT_FALSE(audio.isStreamOpen());
    EXPECT_EQ(logCount("Stopping audio stream"), 1u);

    audio.queueSamples(5, blip.data(), 0);
    EXPECT_FALSE(audio.isStreamOpen()) << "a count of 0 does nothing at all";
    EXPECT_EQ(audio.queuedBufferCount(5), 0);

    setenv("SDL_DISKAUDIOFILE", (dir / "reopened.raw").c_str(), 1);
    std::vector<i16> second(2000);
    for (int i = 0; i < 2000; ++i) second[i] = static_cast<i16>(500 + i);
    audio.queueSamples(0, second.data(), 2000);
    EXPECT_TRUE(audio.isStreamOpen());
    EXPECT_EQ(logCount("Audio device initialized: "), 2u);
    playOut(audio, {0});
    EXPECT_TRUE(audio.isStreamOpen());
    nowMs += 3500;
    audio.tick();
    EXPECT_FALSE(audio.isStreamOpen()) << "silent again";
    EXPECT_EQ(audio_test::withoutSilentFrames(audio_test::readSamples(dir / "reopened.raw")), second);
}

// After a stall of the main loop one tick mixes at most 999 chunks; the next one goes on.
TEST_F(AudioOutput, StallCatchesUpWithAtMost999Chunks) {
    Audio audio(clock());
    audio.init();
    const std::vector<i16> longSound(999 * 1024 + 5000, 300);
    audio.queueSamples(0, longSound.data(), static_cast<u32>(longSound.size()));
    nowMs += 20000;
    audio.tick();
    EXPECT_EQ(audio.queuedBufferCount(0), 1) << "5000 samples are left for the next tick";
    audio.tick();
    EXPECT_EQ(audio.queuedBufferCount(0), 0);
}

// A device that cannot be opened is tried again after a wait that doubles, not on every queued
// block; once it opens, the sound plays.
TEST_F(AudioOutput, FailedOpenIsRetriedWithBackOff) {
    setenv("SDL_DISKAUDIOFILE", (dir / "missing-directory/out.raw").c_str(), 1);
    Audio audio(clock());
    audio.init();
    EXPECT_FALSE(audio.isStreamOpen());
    EXPECT_EQ(logCount("Cannot open audio device"), 1u);

    const std::vector<i16> block(512, 77);
    for (int frame = 0; frame < 60; ++frame) {
        audio.queueSamples(0, block.data(), 512);
        nowMs += 16;  // 960 ms in all: still within the first wait of 1 s
    }
    EXPECT_EQ(logCount("Cannot open audio device"), 1u) << "no attempt per block";
    nowMs += 40;
    audio.queueSamples(0, block.data(), 512);
    EXPECT_EQ(logCount("Cannot open audio device"), 2u) << "tried again after 1 s";
    nowMs += 1999;
    audio.queueSamples(0, block.data(), 512);
    EXPECT_EQ(logCount("Cannot open audio device"), 2u) << "the second wait is 2 s";

    setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
    nowMs += 1;
    audio.queueSamples(0, block.data(), 512);
    EXPECT_TRUE(audio.isStreamOpen());
    EXPECT_EQ(logCount("Audio device initialized: "), 1u);
}
