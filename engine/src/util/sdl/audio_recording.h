#pragma once
// Recording devices: their names, and one opened device whose captured samples pass through a
// converter into the program's capture format (signed 16-bit little-endian, two interleaved
// channels, 48000 Hz). The device itself is opened in its own format.

#include <string>
#include <string_view>
#include <vector>

#include "util/optional.h"
#include "util/types.h"

namespace sdl {

// The names of the recording devices in SDL's order; empty when SDL cannot list them (the audio
// subsystem does not start).
Optional<std::vector<std::string>> recordingDeviceNames();

class RecordingDevice {
public:
    RecordingDevice();
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;
    ~RecordingDevice();

    // Opens the device named exactly `name`, paused. Of several devices with one name the last in
    // SDL's order is opened. False with an error text when no device has the name or SDL refuses.
    bool open(std::string_view name, std::string& error);
    // Creates the converter from the device's format into the capture format. False with SDL's
    // text.
    bool createStream(std::string& error);
    void resume();
    void pause();
    // Destroys the converter, then closes the device; the microphone is released at once.
    void close();

    bool isOpen() const;
    bool hasStream() const;

    // Bytes of converted samples ready to read, after moving what the device has captured into
    // the converter; -1 when the converter fails.
    i32 available();
    // Reads up to `bytes` converted bytes; the number read, or -1 when the converter fails.
    i32 read(void* destination, u32 bytes);

private:
    struct State;
    uniqptr<State> state_;
};

}  // namespace sdl
