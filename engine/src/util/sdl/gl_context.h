#pragma once
// The OpenGL context of the program's windows.

#include "util/types.h"

class Window;

namespace sdl {

class GlContext {
public:
    // Creates a context on the window (attributes from initVideo) and makes it current there.
    // Null on failure; sdl::lastError() tells why.
    static uniqptr<GlContext> create(Window& window);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // SDL_GL_MakeCurrent; true on success.
    bool makeCurrent(Window& window);
    // SDL_GL_SetSwapInterval: 0 off, 1 vsync, -1 adaptive vsync. SDL's answer: 0 on success.
    int setSwapInterval(int interval);
    int swapInterval() const;

private:
    explicit GlContext(void* handle) : handle_(handle) {}
    void* handle_;
};

}  // namespace sdl
