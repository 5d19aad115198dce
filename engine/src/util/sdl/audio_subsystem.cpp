#include "util/sdl/audio_subsystem.h"

#include <SDL.h>

namespace sdl {

bool AudioSubsystem::acquire(std::string& error) {
    if (held_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    held_ = true;
    return true;
}

void AudioSubsystem::release() {
    if (!held_) return;
    held_ = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string currentAudioDriver() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

}  // namespace sdl
