#pragma once
// The live windows of the process, in creation order, for event dispatch by SDL window id and
// for moving the GL context off a window that goes away. Main thread only.

#include <span>

#include "util/types.h"

class Window;

namespace sdl {

void registerWindow(Window& window);
// Calls the unregister listener first. A window that is not registered is a verification failure.
void unregisterWindow(Window& window);
std::span<Window* const> windows();
// The registered window with this SDL window id, or null.
Window* findWindow(u32 sdlWindowId);

// Called with every window just before it leaves the list; the renderer uses it to make its
// context current on another window. An empty function removes the listener.
void setUnregisterListener(Func<void(Window&)> listener);

}  // namespace sdl
