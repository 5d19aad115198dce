#pragma once
// The video merger window lives in the cards library, above the shell: the executable registers
// how to open it, and the program keeps the open one in its slot. Destroying the window stops a
// running merge, after the file written so far has been finished.

#include "util/types.h"

namespace app {

class Program;

class VideoMergerWindow {
public:
    virtual ~VideoMergerWindow() = default;
};

// Opens the window into the slot, replacing (and so closing) the one it holds.
using VideoMergerWindowOpener = Func<void(Program& program, uniqptr<VideoMergerWindow>& slot)>;

// Replaces the opener; an empty one leaves the menu entry doing nothing.
void registerVideoMergerWindow(VideoMergerWindowOpener opener);

}  // namespace app
