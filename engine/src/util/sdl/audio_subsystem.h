#pragma once
// SDL's audio subsystem, held by everything that opens audio devices. SDL counts the holders:
// the subsystem starts with the first holder (choosing the driver named by SDL_AUDIODRIVER) and
// stops with the last, so a holder never shuts audio down under another one.

#include <string>

namespace sdl {

class AudioSubsystem {
public:
    AudioSubsystem() = default;
    AudioSubsystem(const AudioSubsystem&) = delete;
    AudioSubsystem& operator=(const AudioSubsystem&) = delete;
    ~AudioSubsystem() { release(); }

    // Starts the subsystem for this holder unless it holds it already. False with SDL's text in
    // `error` when SDL refuses.
    bool acquire(std::string& error);
    void release();
    bool isHeld() const { return held_; }

private:
    bool held_ = false;
};

// The running audio driver's name; empty while the subsystem is stopped.
std::string currentAudioDriver();

}  // namespace sdl
