#include "cards/video_player/video_player_popup.h"

#include "cards/video_player/video_player.h"
#include "gui/root.h"
#include "gui/widgets/image.h"
#include "gui/widgets/window.h"

VideoPlayerPopup::~VideoPlayerPopup() { close(); }

void VideoPlayerPopup::open(PlayerHost& host, Workspace* workspace, const Shared<clip::Clip>& clip, float start,
                            float end) {
    close();
    gui::Root& root = host.guiRoot();
    gui::WindowParams params;
    params.size = Vec2f{960.0f, 600.0f};
    Shared<gui::Window> window = gui::makeChild<gui::Window>(root, std::move(params));
    window_ = window;
    player_ = std::make_shared<VideoPlayer>(*window->getContent(), host, workspace, VideoPlayerOptions{});
    player_->setClip(clip, true, true);
    player_->setPlayRange(start, end);
    if (gui::Image* viewport = player_->viewport()) root.setFocused(viewport);
    // The window's close button: the player goes with the window.
    window->setOnClose([this, watcher = watchers_.makeWatcher()](bool) {
        if (!watcher->isValid()) return;
        player_.reset();
        if (Shared<gui::Widget> shown = window_.lock()) shown->removeFromParent();
        window_.reset();
    });
}

void VideoPlayerPopup::close() {
    player_.reset();
    if (Shared<gui::Widget> shown = window_.lock()) {
        if (auto* window = dynamic_cast<gui::Window*>(shown.get())) window->setOnClose(nullptr);
        shown->removeFromParent();
    }
    window_.reset();
}

Shared<gui::Window> VideoPlayerPopup::window() const {
    return std::dynamic_pointer_cast<gui::Window>(window_.lock());
}
