#include "util/audio/audio_recorder.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "util/audio/audio_format.h"
#include "util/co/watcher.h"
#include "util/log.h"
#include "util/sdl/audio_recording.h"

struct AudioRecorder::Recording {
    AudioRecorder& recorder;
    Shared<co::TaskRunner> runner;
    sdl::RecordingDevice device;
    Func<void(AudioCaptureData)> onData;
    SignalConnection<> drain;
    Shared<Watcher> watcher;
    // Expires with the recording, so that the drain notices a callback that stopped it.
    Shared<EmptyType> lifetime = std::make_shared<EmptyType>();
};

AudioRecorder::AudioRecorder() = default;

AudioRecorder::~AudioRecorder() {
    while (!recordings_.empty()) stopRecording(recordings_.front().get());
}

std::vector<std::string> AudioRecorder::listDeviceNames() {
    Optional<std::vector<std::string>> names = sdl::recordingDeviceNames();
    return names ? std::move(*names) : std::vector<std::string>{};
}

AudioRecorder::Recording& AudioRecorder::start(WatcherMaster& master, Signal<>& tick, Shared<co::TaskRunner> runner,
                                               std::string_view deviceName, Func<void(AudioCaptureData)> onData) {
    auto recording = uniqptr<Recording>(new Recording{*this, std::move(runner), {}, std::move(onData), {}, {}});
    recording->watcher = master.makeWatcher();

    if (!sdl::recordingDeviceNames()) throw std::runtime_error("No recording devices found");
    std::string error;
    // Some systems refuse the first open while they ask the user for microphone access.
    if (!recording->device.open(deviceName, error) && !recording->device.open(deviceName, error))
        throw std::runtime_error(fmt::format("Failed to open audio device {}: {}", deviceName, error));
    if (!recording->device.createStream(error)) {
        recording->device.close();
        throw std::runtime_error(fmt::format("Failed to create audio stream: {}", error));
    }
    recording->device.resume();

    Recording* handle = recording.get();
    tick.connect(handle->drain, [this, handle] { drain(*handle); });
    recordings_.push_back(std::move(recording));
    return *handle;
}

void AudioRecorder::stopRecording(const Recording* recording) {
    auto it = std::find_if(recordings_.begin(), recordings_.end(), [&](const auto& r) { return r.get() == recording; });
    if (it == recordings_.end()) return;
    (*it)->device.pause();
    (*it)->device.close();
    // Erasing destroys the watcher, the drain's connection, the callback and the runner
    // reference, in that order; the connection only clears its slot, so this may run inside the
    // signal's emission.
    recordings_.erase(it);
}

bool AudioRecorder::holds(const Recording* recording) const {
    return std::any_of(recordings_.begin(), recordings_.end(), [&](const auto& r) { return r.get() == recording; });
}

void AudioRecorder::drain(Recording& recording) {
    // A cancelled caller ends the recording at the first emission, so the microphone is released
    // even when nothing has been captured since.
    if (!recording.watcher->isValid()) {
        stopRecording(&recording);
        return;
    }
    for (;;) {
        const i32 available = recording.device.available();
        if (available < 0) {
            log::write(log::Error, "Failed to read audio stream data");
            return;
        }
        // The converter hands out whole frames only.
        const u32 bytes = static_cast<u32>(available) / audio_format::bytesPerFrame * audio_format::bytesPerFrame;
        if (bytes == 0) return;
        auto block = uniqdata<i16>::allocate(bytes / audio_format::bytesPerSample);
        const i32 read = recording.device.read(block.data(), bytes);
        if (read < 0) {
            log::write(log::Error, "Failed to read audio stream data");
            return;
        }
        // Only what was read is passed on: padding a short read would put silence into the sound.
        const u64 count = static_cast<u32>(read) / audio_format::bytesPerSample;
        if (count == 0) return;
        block.resize(count);
        if (!recording.onData) continue;
        Weak<EmptyType> alive = recording.lifetime;
        recording.onData(AudioCaptureData{std::move(block), count});
        if (alive.expired()) return;
        if (!recording.watcher->isValid()) {
            stopRecording(&recording);
            return;
        }
    }
}
