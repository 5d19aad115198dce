#include "util/sdl/video.h"

#include <SDL.h>

#include "util/error.h"
#include "util/log.h"
#include "util/sdl/message_box.h"

namespace sdl {

void initVideo() {
    useErrorMessageBox();
    // The window emulates the mouse from touch itself (see TouchEmulation).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throwErrorText("Cannot initialize SDL video: {}", SDL_GetError());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    log::write(log::Debug, "SDL video started with driver {}", SDL_GetCurrentVideoDriver());
}

void quitVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool isVideoInitialized() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

std::string lastError() {
    return SDL_GetError();
}

}  // namespace sdl
