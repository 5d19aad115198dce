#pragma once
// A translucent band at the bottom of a player's picture telling the progress of long work, with
// an optional CANCEL button. The caller holds it; it may outlive its player harmlessly.

#include <string>
#include <string_view>

#include "util/co/watcher.h"
#include "util/types.h"

class VideoPlayer;
namespace gui {
class Button;
class Image;
class Rectangle;
class Text;
class Widget;
}  // namespace gui

class ProgressOverlay {
public:
    ProgressOverlay(VideoPlayer& owner, float size);
    ~ProgressOverlay();
    ProgressOverlay(const ProgressOverlay&) = delete;
    ProgressOverlay& operator=(const ProgressOverlay&) = delete;

    void update(std::string_view text, float fraction);
    void setProgress(float fraction);
    // An empty callable takes the button away.
    void setOnCancel(WatcherMaster& scope, Func<void()> callback);
    void close();
    // The player went first: the overlay stays inert.
    void forgetOwner();

    const std::string& label() const { return label_; }
    float size() const { return size_; }
    gui::Button* cancelButton() const { return cancelButton_; }
    bool isShown() const { return !band_.expired(); }
    Shared<gui::Widget> band() const { return band_.lock(); }

private:
    void build();
    void removeBand();
    void updateCancelVisibility();
    void slideIn(gui::Rectangle& band, gui::Image& viewport);

    WatcherMaster scope_;
    std::string text_;
    std::string label_;
    float size_;
    float fraction_ = 0.0f;
    VideoPlayer* owner_;
    Weak<gui::Widget> band_;
    gui::Rectangle* bar_ = nullptr;
    gui::Text* labelWidget_ = nullptr;
    gui::Button* cancelButton_ = nullptr;
    Shared<Watcher> cancelWatcher_;
    Shared<Func<void()>> cancel_;
};
