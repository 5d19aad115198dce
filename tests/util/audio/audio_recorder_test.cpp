// Recording from SDL's disk driver, whose recording device plays back a raw file of ours: the
// captured sound lands in a WAV file that reads back, and the recording ends as it should.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "audio_test_support.h"
#include "util/audio/audio_recorder.h"
#include "util/audio/wav_writer.h"
#include "util/co/watcher.h"

namespace {

using audio_test::DiskAudioFixture;

class AudioRecorderTest : public DiskAudioFixture {
protected:
    // Half a second of sound with no silent sample, as the microphone's input.
    std::vector<i16> provideInput() {
        std::vector<i16> input(48000);
        for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<i16>(1 + int(i * 7 % 30000));
        audio_test::writeSamples(dir / "in.raw", input);
        setenv("SDL_DISKAUDIOFILEIN", (dir / "in.raw").c_str(), 1);
        return input;
    }

    std::string firstDeviceName() {
        std::vector<std::string> names = AudioRecorder::listDeviceNames();
        return names.empty() ? std::string() : names.front();
    }

    // Emits the tick the way a main loop does, once per frame, until `done`.
    template <class Done>
    bool tickUntil(Signal<>& tick, Done done) {
        return audio_test::waitFor([&] {
            tick.emit();
            return done();
        });
    }
};

std::string errorOf(auto&& call) {
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

// Everything the device captured arrives in blocks of exactly what was read, and the WAV file
// holds the input at its start (the driver plays silence after the file's end).
TEST_F(AudioRecorderTest, RecordsTheInputIntoAWavFileThatReadsBack) {
    const std::vector<i16> input = provideInput();
    const std::string device = firstDeviceName();
    ASSERT_FALSE(device.empty());

    WatcherMaster master;
    Signal<> tick;
    WavWriter writer;
    writer.open(dir / "voice.wav");
    AudioRecorder recorder;
    int blocks = 0;
    int blocksAfterCancel = 0;
    bool cancelled = false;
    recorder.start(master, tick, nullptr, device, [&](AudioCaptureData data) {
        EXPECT_EQ(data.count, data.samples.size());
        EXPECT_GT(data.count, 0u);
        ++blocks;
        if (cancelled) ++blocksAfterCancel;
        writer.write(data.samples.data(), static_cast<u32>(data.count));
    });
    ASSERT_EQ(recorder.recordingCount(), 1u);

    ASSERT_TRUE(tickUntil(tick, [&] { return writer.totalSamples() >= input.size() + 4800; }));
    master.cancelAll();
    cancelled = true;
    EXPECT_EQ(recorder.recordingCount(), 1u) << "ends at the next emission";
    tick.emit();
    EXPECT_EQ(recorder.recordingCount(), 0u);
    EXPECT_EQ(blocksAfterCancel, 0);
    EXPECT_GT(blocks, 1) << "drained once per frame";

    const u32 dataBytes = writer.totalSamples() * 2;
    ASSERT_TRUE(writer.close());
    const std::vector<i16> file = audio_test::readSamples(dir / "voice.wav");
    ASSERT_EQ(file.size() * 2, 44u + dataBytes);
    const std::vector<i16> data(file.begin() + 22, file.end());
    ASSERT_GE(data.size(), input.size());
    EXPECT_TRUE(std::equal(input.begin(), input.end(), data.begin())) << "the input, unchanged";
    EXPECT_EQ(data[input.size()], 0) << "then the driver's silence";
}

// Stopping from inside the callback is safe, and the callback is not called again.
TEST_F(AudioRecorderTest, CallbackMayStopItsOwnRecording) {
    provideInput();
    WatcherMaster master;
    Signal<> tick;
    AudioRecorder recorder;
    int calls = 0;
    AudioRecorder::Recording* self = nullptr;
    self = &recorder.start(master, tick, nullptr, firstDeviceName(), [&](AudioCaptureData) {
        ++calls;
        recorder.stopRecording(self);
    });
    ASSERT_TRUE(tickUntil(tick, [&] { return calls > 0; }));
    EXPECT_EQ(recorder.recordingCount(), 0u);
    tick.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tick.connectionSlotCount(), 0u) << "the drain is disconnected";
}

// A cancelled caller releases the device at the next emission even when nothing was captured;
// the recorder's destruction stops what is left.
TEST_F(AudioRecorderTest, CancelOrDestructionReleasesTheDevice) {
    provideInput();
    Signal<> tick;
    WatcherMaster first, second;
    int calls = 0;
    {
        AudioRecorder recorder;
        recorder.start(first, tick, nullptr, firstDeviceName(), [&](AudioCaptureData) { ++calls; });
        recorder.start(second, tick, nullptr, firstDeviceName(), [&](AudioCaptureData) {});
        EXPECT_EQ(recorder.recordingCount(), 2u);
        first.cancelAll();
        tick.emit();
        EXPECT_EQ(recorder.recordingCount(), 1u);
        EXPECT_EQ(calls, 0);
    }
    tick.emit();
    EXPECT_EQ(tick.connectionSlotCount(), 0u);
}

// Starting fails with the texts the caller shows, and leaves the recorder as it was.
TEST_F(AudioRecorderTest, FailuresLeaveTheRecorderUnchanged) {
    provideInput();
    WatcherMaster master;
    Signal<> tick;
    AudioRecorder recorder;
    const std::string unknown = errorOf([&] { recorder.start(master, tick, nullptr, "No such microphone", nullptr); });
    EXPECT_TRUE(unknown.starts_with("Failed to open audio device No such microphone: ")) << unknown;
    EXPECT_EQ(recorder.recordingCount(), 0u);

    // A driver SDL does not have: no audio at all, so no device list.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_TRUE(AudioRecorder::listDeviceNames().empty());
    EXPECT_EQ(errorOf([&] { recorder.start(master, tick, nullptr, "System audio capture device", nullptr); }),
              "No recording devices found");
    EXPECT_EQ(recorder.recordingCount(), 0u);
    EXPECT_EQ(tick.connectionSlotCount(), 0u);
}
