#pragma once
// What the timeline and, later, the player card need of the program window, which the shell
// implements without linking this library: the GUI root, settings, key bindings, the two label
// fonts, the program-wide entity shader and the program's video player (paused while a ruler is
// scrubbed). A stand-in for the program's player interface: the player card fills it in.

#include "util/types.h"

class Font;
struct KeybindingContainer;
struct Settings;

namespace gui {
class Root;
}

class EntityShader;

class PlayerHost {
public:
    virtual ~PlayerHost() = default;

    virtual gui::Root& guiRoot() = 0;
    // Read afresh at every use: a changed setting applies at the next one.
    virtual Settings& settings() = 0;
    virtual KeybindingContainer& keybindings() = 0;
    virtual Font& fontRegular() = 0;
    virtual Font& fontThick() = 0;
    // The one shader of timeline bars, loaded with the program's shaders; null in programs
    // without a renderer (bars are then not drawn).
    virtual EntityShader* entityShader() = 0;
    // The program's video player: whether it plays; false when there is none.
    virtual bool isVideoPlayerPlaying() = 0;
    // Pauses or resumes the program's video player; nothing when there is none.
    virtual void setVideoPlayerPaused(bool paused) = 0;
};
