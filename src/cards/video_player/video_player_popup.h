#pragma once
// VideoPlayerPopup: a clip shown in a window of its own over the program's root, playing a range
// (a tagged event, a statistics entry). The holder owns the player; the window goes when the
// user closes it or the holder closes or goes.

#include "util/co/watcher.h"
#include "util/types.h"

class PlayerHost;
class VideoPlayer;
class Workspace;

namespace clip {
class Clip;
}
namespace gui {
class Widget;
class Window;
}  // namespace gui

class VideoPlayerPopup {
public:
    VideoPlayerPopup() = default;
    VideoPlayerPopup(const VideoPlayerPopup&) = delete;
    VideoPlayerPopup& operator=(const VideoPlayerPopup&) = delete;
    ~VideoPlayerPopup();

    // Makes a window on the host's root with a player of its own (the player it showed before is
    // released), plays the clip from `start` to `end` seconds and gives the viewport the keyboard.
    void open(PlayerHost& host, Workspace* workspace, const Shared<clip::Clip>& clip, float start, float end);
    // Releases the player and removes the window when it still exists.
    void close();

    VideoPlayer* player() const { return player_.get(); }
    Shared<gui::Window> window() const;

private:
    Shared<VideoPlayer> player_;
    Weak<gui::Widget> window_;
    // Cuts a close the window already queued when the holder goes first.
    WatcherMaster watchers_;
};
