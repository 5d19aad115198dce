#include "util/sdl/audio_recording.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "util/sdl/audio_subsystem.h"

namespace sdl {

namespace {

// SDL2 dequeues captured bytes into a buffer of ours before they enter the converter.
constexpr u32 kTransferBytes = 16384;

}  // namespace

Optional<std::vector<std::string>> recordingDeviceNames() {
    AudioSubsystem subsystem;
    std::string error;
    if (!subsystem.acquire(error)) return std::nullopt;
    int count = SDL_GetNumAudioDevices(1);
    if (count < 0) return std::nullopt;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        if (const char* name = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(name);
    }
    return names;
}

struct RecordingDevice::State {
    AudioSubsystem subsystem;
    SDL_AudioDeviceID id = 0;
    SDL_AudioSpec obtained{};
    SDL_AudioStream* stream = nullptr;
};

RecordingDevice::RecordingDevice() : state_(std::make_unique<State>()) {}

RecordingDevice::~RecordingDevice() {
    close();
}

bool RecordingDevice::open(std::string_view name, std::string& error) {
    close();
    if (!state_->subsystem.acquire(error)) return false;
    // SDL2 opens by name and, given a name it does not know, lets some drivers treat it as a
    // path or a server address; only names SDL listed are opened.
    bool known = false;
    int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i) {
        const char* listed = SDL_GetAudioDeviceName(i, 1);
        if (listed && name == listed) known = true;
    }
    if (!known) {
        error = "No recording device has this name";
        return false;
    }
    const std::string deviceName(name);
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = nullptr;  // drained through SDL_DequeueAudio
    // SDL2 looks names up from the most recently added device: of equal names, the last listed.
    state_->id = SDL_OpenAudioDevice(deviceName.c_str(), 1, &wanted, &state_->obtained, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (state_->id == 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

bool RecordingDevice::createStream(std::string& error) {
    if (state_->id == 0) {
        error = "The recording device is not open";
        return false;
    }
    if (state_->stream) return true;
    const SDL_AudioSpec& in = state_->obtained;
    state_->stream = SDL_NewAudioStream(in.format, in.channels, in.freq, AUDIO_S16LSB, 2, 48000);
    if (!state_->stream) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

void RecordingDevice::resume() {
    if (state_->id != 0) SDL_PauseAudioDevice(state_->id, 0);
}

void RecordingDevice::pause() {
    if (state_->id != 0) SDL_PauseAudioDevice(state_->id, 1);
}

void RecordingDevice::close() {
    if (state_->stream) {
        SDL_FreeAudioStream(state_->stream);
        state_->stream = nullptr;
    }
    if (state_->id != 0) {
        SDL_CloseAudioDevice(state_->id);
        state_->id = 0;
    }
    state_->subsystem.release();
}

bool RecordingDevice::isOpen() const {
    return state_->id != 0;
}

bool RecordingDevice::hasStream() const {
    return state_->stream != nullptr;
}

i32 RecordingDevice::available() {
    if (!state_->stream) return -1;
    std::array<u8, kTransferBytes> transfer;
    // Bounded by what was captured when the drain began, so a device that captures faster than
    // this loop runs cannot keep it going.
    u32 pending = state_->id != 0 ? SDL_GetQueuedAudioSize(state_->id) : 0;
    while (pending > 0) {
        u32 got = SDL_DequeueAudio(state_->id, transfer.data(), std::min<u32>(pending, kTransferBytes));
        if (got == 0) break;
        if (SDL_AudioStreamPut(state_->stream, transfer.data(), static_cast<int>(got)) != 0) return -1;
        pending -= std::min(pending, got);
    }
    return SDL_AudioStreamAvailable(state_->stream);
}

i32 RecordingDevice::read(void* destination, u32 bytes) {
    if (!state_->stream) return -1;
    return SDL_AudioStreamGet(state_->stream, destination, static_cast<int>(bytes));
}

}  // namespace sdl
