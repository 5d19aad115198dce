#pragma once
// The default playback device, fed by queued samples in the program's output format: signed
// 16-bit little-endian, two interleaved channels, 48000 frames per second. SDL converts when the
// device itself works in another format. Not thread-safe: one owner uses it.

#include <string>

#include "util/sdl/audio_subsystem.h"
#include "util/types.h"

namespace sdl {

class PlaybackDevice {
public:
    // Opens the default playback device and starts it. Null with SDL's text in `error` when the
    // audio subsystem or the device cannot be opened.
    static uniqptr<PlaybackDevice> openDefault(std::string& error);

    PlaybackDevice(const PlaybackDevice&) = delete;
    PlaybackDevice& operator=(const PlaybackDevice&) = delete;
    // Pauses and closes the device; samples still queued are dropped.
    ~PlaybackDevice();

    // The device's name as the driver reports it, else the driver's name.
    const std::string& name() const { return name_; }
    // Bytes the device takes from its queue at a time.
    u32 periodBytes() const { return periodBytes_; }

    // Appends bytes to the device's queue. False with SDL's text in `error`.
    bool queue(const void* data, u32 bytes, std::string& error);
    // Bytes queued and not yet taken by the device.
    u32 queuedBytes() const;
    void pause();

private:
    PlaybackDevice() = default;

    AudioSubsystem subsystem_;
    u32 id_ = 0;
    u32 periodBytes_ = 0;
    std::string name_;
};

}  // namespace sdl
