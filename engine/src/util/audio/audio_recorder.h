#pragma once
// Microphone recording. start opens a recording device by name and connects a drain to a signal
// of the caller (a per-frame tick): on every emission the drain hands everything captured since
// the last one to the caller's callback, as blocks of signed 16-bit stereo samples at 48000 Hz.
//
// A recording ends with stopRecording, with the recorder, or when the caller's WatcherMaster is
// cancelled: the next emission then closes the device, captured or not, and calls nothing.
// Everything runs on the main thread; SDL's audio thread only fills the capture queue.

#include <string>
#include <string_view>
#include <vector>

#include "util/audio/audio_capture_data.h"
#include "util/signal.h"
#include "util/types.h"

namespace co {
class TaskRunner;
}

class AudioRecorder {
public:
    struct Recording;

    AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;
    // Stops every recording, in the order they started.
    ~AudioRecorder();

    // The recording devices' names in SDL's order; empty when SDL cannot list them.
    static std::vector<std::string> listDeviceNames();

    // Opens the device named exactly `deviceName` and starts capturing; `tick` paces the drain,
    // `runner` is kept alive as long as the recording. Raises std::runtime_error with "No
    // recording devices found", "Failed to open audio device {}: {}" (after two attempts) or
    // "Failed to create audio stream: {}"; the recorder is unchanged then.
    Recording& start(WatcherMaster& master, Signal<>& tick, Shared<co::TaskRunner> runner,
                     std::string_view deviceName, Func<void(AudioCaptureData)> onData);

    // Closes the recording's device at once and removes it; a recording not held here is ignored.
    // Safe from within the recording's own callback, which must then return without touching it.
    void stopRecording(const Recording* recording);

    std::size_t recordingCount() const { return recordings_.size(); }
    bool holds(const Recording* recording) const;

private:
    void drain(Recording& recording);

    std::vector<uniqptr<Recording>> recordings_;
};
