#pragma once
// What the timelines and the video player card need of the program window, which the shell
// implements without linking the player library: the GUI root, settings, key bindings, the two
// label fonts, the program-wide entity shader, the renderer and sound output, the video pane,
// and the program's own player. The shell holds that player only as a `PlayerHost::Player`, made
// by the factory that the executable hands it at start-up.

#include <string_view>

#include "util/types.h"

class Audio;
struct DialogHost;
class Font;
class Renderer;
class Workspace;
struct KeybindingContainer;
struct Settings;

namespace clip {
class Clip;
}
namespace gui {
class Root;
class Widget;
}  // namespace gui

class EntityShader;

namespace dynamic_drawing {
class Shaders;
}
namespace visual {
class AssetManager;
}

class PlayerHost {
public:
    // The player as the program holds it.
    class Player {
    public:
        virtual ~Player() = default;
        virtual void setClip(const Shared<clip::Clip>& clip, bool play, bool revealPanel) = 0;
        // Null without a clip.
        virtual clip::Clip* clip() const = 0;
        virtual bool isPlaying() const = 0;
        virtual void setPaused(bool paused) = 0;
        virtual void closeQuickDraw() = 0;
    };
    // Builds the program's player into the video pane.
    using PlayerFactory = Func<Shared<Player>(gui::Widget& parent, PlayerHost& host, Workspace& workspace)>;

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

    // Null in programs without a window: players then draw nothing.
    virtual Renderer* renderer() { return nullptr; }
    // The program's visual asset manager and drawing shader registry; null without a renderer.
    virtual visual::AssetManager* assets() { return nullptr; }
    virtual dynamic_drawing::Shaders* visualRenderer() { return nullptr; }
    // Where the montage library keeps the shader programs of its strips for this window, made on
    // its first draw and typed by that library; null where no window keeps them.
    virtual Shared<void>* stripProgramsSlot() { return nullptr; }
    // Null without sound: players feed nothing.
    virtual Audio* audioOutput() { return nullptr; }
    // Shows the video pane of the main layout (a player shown a new clip asks for it).
    virtual void revealVideoPanel() {}
    // Moves the program's player into a window of its own, or back into the main layout.
    virtual void toggleVideoPlayerWindow() {}
    // The widget holding the main window's content, which a player in fullscreen hides under its
    // backdrop; null when the program has none.
    virtual gui::Widget* rootContainer() { return nullptr; }
    // Whether the program shows its tagging screen, where a player keeps playing while the user
    // draws on a frame.
    virtual bool isTaggingShown() { return false; }
    // The event queue and window that native dialogs of a player report to; left empty, a
    // dialog's answer is never delivered.
    virtual void describeDialogHost(DialogHost&) {}
};
