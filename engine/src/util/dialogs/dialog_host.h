#pragma once
// What a native dialog needs of the program and of its owner: the program's event queue, which
// the program's frame drains on the main thread, the fullscreen state of the owner's top-level
// window, and the program's texts.

#include <string>

#include "util/co/event_queue.h"
#include "util/types.h"

class Localisation;
class Window;

// The fullscreen switch of a window; either function may be empty (no window to handle).
struct FullscreenControl {
    Func<bool()> isFullscreen;
    Func<void(bool on)> setFullscreen;

    // The switch of a program window.
    static FullscreenControl of(Window& window);
};

struct DialogHost {
    SharedEventQueue events;
    // The owner's top-level window: switched to windowed mode while a dialog is open.
    FullscreenControl window;
    // Titles are looked up here; without it the key is the title.
    const Localisation* localisation = nullptr;
};
