#include "util/sdl/audio_playback.h"

#include <SDL.h>

namespace sdl {

namespace {

// Frames per device period: about 21 ms at 48000 Hz.
constexpr Uint16 kPeriodFrames = 1024;

std::string defaultPlaybackName() {
    char* name = nullptr;
    SDL_AudioSpec spec;
    if (SDL_GetDefaultAudioInfo(&name, &spec, 0) == 0 && name) {
        std::string out = name;
        SDL_free(name);
        return out;
    }
    // Drivers without a notion of a default device (disk, dummy) name none.
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("default output of ") + (driver ? driver : "unknown driver");
}

}  // namespace

uniqptr<PlaybackDevice> PlaybackDevice::openDefault(std::string& error) {
    uniqptr<PlaybackDevice> device(new PlaybackDevice());
    if (!device->subsystem_.acquire(error)) return nullptr;

    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 2;
    wanted.samples = kPeriodFrames;
    wanted.callback = nullptr;  // fed through SDL_QueueAudio
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts from the program's format to whatever the device needs.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0) {
        error = SDL_GetError();
        return nullptr;
    }
    device->id_ = id;
    device->periodBytes_ = static_cast<u32>(obtained.samples) * 4;
    device->name_ = defaultPlaybackName();
    SDL_PauseAudioDevice(id, 0);
    return device;
}

PlaybackDevice::~PlaybackDevice() {
    if (id_ == 0) return;
    SDL_PauseAudioDevice(id_, 1);
    SDL_CloseAudioDevice(id_);
}

bool PlaybackDevice::queue(const void* data, u32 bytes, std::string& error) {
    if (SDL_QueueAudio(id_, data, bytes) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

u32 PlaybackDevice::queuedBytes() const {
    return SDL_GetQueuedAudioSize(id_);
}

void PlaybackDevice::pause() {
    SDL_PauseAudioDevice(id_, 1);
}

}  // namespace sdl
