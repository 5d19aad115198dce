#include "util/sdl/gl_context.h"

#include <SDL.h>

#include "util/sdl/window.h"

namespace sdl {

uniqptr<GlContext> GlContext::create(Window& window) {
    SDL_Window* sdlWindow = window.sdlWindow();
    if (!sdlWindow) {
        SDL_SetError("the window has no SDL window");
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) return nullptr;
    if (SDL_GL_MakeCurrent(sdlWindow, context) != 0) {
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    return uniqptr<GlContext>(new GlContext(context));
}

GlContext::~GlContext() {
    SDL_GL_DeleteContext(handle_);
}

bool GlContext::makeCurrent(Window& window) {
    return SDL_GL_MakeCurrent(window.sdlWindow(), handle_) == 0;
}

int GlContext::setSwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval);
}

int GlContext::swapInterval() const {
    return SDL_GL_GetSwapInterval();
}

}  // namespace sdl
