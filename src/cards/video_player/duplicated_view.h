#pragma once
// DuplicatedView: a second window that mirrors a video player's picture, for example on a
// projector. It shows every newly rendered frame of its source scaled to fit, fades to a
// placeholder image when the source's clip changes, offers a fullscreen button while the mouse
// moves over it, and passes mouse moves, presses and releases on the picture back to the source
// as if they had happened there. The window is a desktop window of its own when the program
// has native windows, else a floating window over the parent's. GUI thread only.

#include "gui/event.h"
#include "gui/popups/popup.h"
#include "gui/widget.h"
#include "util/math/vec.h"
#include "util/types.h"

class Framebuffer;
class VideoPlayer;

namespace gui {
class Button;
class Flow;
class Image;
struct ProgramWindow;
}  // namespace gui

class DuplicatedView final : public gui::Popup {
public:
    static constexpr Vec2f WindowSize{960.0f, 540.0f};
    static constexpr u64 ButtonBarShownMs = 2000;

    // Opens the window over `parent` mirroring `sourcePlayer`, which outlives the view (a player
    // destroys its views first). A widget that is gone raises std::bad_weak_ptr and leaves
    // nothing behind.
    DuplicatedView(gui::Widget& parent, VideoPlayer& sourcePlayer);
    ~DuplicatedView() override;

    // The picture height the view draws, in pixels: the player renders at least this tall.
    int requiredHeight() const;
    bool isShowingPlaceholder() const { return showingPlaceholder_; }
    bool isFullscreen() const { return fullscreen_; }
    gui::Image& image() const { return *image_; }
    gui::Flow& buttonBar() const { return *buttonBar_; }
    gui::Button& fullscreenButton() const { return *fullscreenButton_; }
    // The window's own fullscreen mode, apart from the player's.
    void toggleFullscreen();
    // Once per program frame: the button bar shows for a while after the last mouse move.
    void tick();
    // The pointer over the picture as fractions of it, clamped to 0..1 for the source.
    Vec2f pointerOnPicture() const;

private:
    void setPicture(Framebuffer* target);
    void fadeToPlaceholder();
    void showPlaceholderImage();
    bool onMouse(const gui::Event& event);
    u64 nowMs() const;

    VideoPlayer* sourcePlayer_;
    bool fullscreen_ = false;
    bool showingPlaceholder_ = true;
    u64 lastMouseMove_ = 0;
    bool mouseMoved_ = false;
    gui::EventConnection mouseListener_;
    gui::ProgramWindow* desktop_ = nullptr;
    Shared<gui::Widget> contentRef_;
    Shared<gui::Image> image_;
    Shared<gui::Flow> buttonBar_;
    Shared<gui::Button> fullscreenButton_;
    SignalConnection<> tickConnection_;
};
