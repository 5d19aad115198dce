#pragma once
// Start-up and shut-down of SDL's video subsystem, with the program's hints and OpenGL context
// attributes (OpenGL 3.3 core; no depth, stencil or multisample attributes).

#include <string>

namespace sdl {

// Raises "Cannot initialize SDL video: {}" with SDL's text when SDL refuses.
void initVideo();
void quitVideo();
bool isVideoInitialized();

// SDL's text of the last error on this thread.
std::string lastError();

}  // namespace sdl
