#pragma once
// Notifications: short messages shown as toasts over a window's content. The toasts of one
// window stack in one column at its top right, newest on top; each counts down the last three
// seconds in its title ("[3] ", "[2] ", "[1] "), slides out to the right in its last second and
// goes by itself after 480 ticks (8 s), or at once by its close or action button. Every
// notification is logged as "GUI Notification: {}" and emitted on the root's notification signal.

#include <string>
#include <string_view>

#include "gui/popups/notification_title.h"
#include "gui/widget.h"
#include "util/co/watcher.h"
#include "util/optional.h"

namespace gui {

class Button;
class Flow;
class Rectangle;
class Text;

// An action offered on a toast; its callback runs only while the watcher is valid.
struct NotificationButton {
    std::string label;
    Shared<Watcher> watcher;
    Shared<Func<void()>> callback;
};

struct NotificationParams {
    NotificationTitle title = NotificationTitle::INFO;
    // Shown unchanged: callers translate it themselves.
    std::string text;
    Optional<NotificationButton> button;
    // No sound; travels only with the root's notification signal.
    bool silent = false;
};

class Notification : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Notification;
    static constexpr u32 LifeTicks = 480;
    // The title shows the countdown from this many ticks left.
    static constexpr u32 CountdownTicks = 180;
    // The closing motion starts with this many ticks left.
    static constexpr u32 ClosingTicks = 60;
    static constexpr float Width = 500.0f;
    // The title is formatted into a buffer of this many bytes (the last one the terminator).
    static constexpr std::size_t TitleBufferSize = 256;

    // The button part of the parameters is moved out.
    Notification(const Shared<Widget>& parent, NotificationParams& params);
    ~Notification() override;

    WidgetType getType() const override { return Kind; }
    // Scaled, turned and shifted about its centre, without clipping.
    void draw(Painter& painter) override;
    // 500 wide, as high as its text column.
    void updateLayout() override;
    // The appear motion, the widgets, the tick subscription.
    void init() override;

    // Replaces the callable run when the toast ends.
    void setOnClose(Func<void()> callable);
    // One step of the countdown (the root's tick).
    void tick();

    u32 ticksLeft() const { return ticksLeft_; }
    float scale() const { return scale_; }
    float tilt() const { return tilt_; }
    float offsetX() const { return offsetX_; }
    Vec3f colour() const { return colour_; }
    Text* titleText() const { return titleText_; }
    Text* messageText() const { return messageText_; }
    Button* closeButton() const { return closeButton_; }
    // Null without an action.
    Button* actionButton() const { return actionButton_; }

    // "[n] " with n = ticksLeft / 60 when ticksLeft <= 180, else empty.
    static std::string countdownPrefix(u32 ticksLeft);
    // The prefix and the title as the 256-byte buffer holds them: at most 255 bytes, cut at a
    // code point boundary.
    static std::string titleLine(u32 ticksLeft, std::string_view title);

private:
    void build();
    void runOnClose();

    Rectangle* strip_ = nullptr;
    Rectangle* background_ = nullptr;
    Text* titleText_ = nullptr;
    Text* messageText_ = nullptr;
    Button* closeButton_ = nullptr;
    Button* actionButton_ = nullptr;
    Flow* column_ = nullptr;
    Func<void()> onClose_;
    float scale_ = 0.0f;
    float tilt_ = 0.0f;
    float offsetX_ = 0.0f;
    float laidOutColumnHeight_ = 0.0f;
    std::string title_;
    std::string text_;
    Vec3f colour_{};
    Optional<NotificationButton> button_;
    u32 ticksLeft_ = LifeTicks;
    // Last, destroyed first: the buttons' clicks and the tick subscription stop with the toast.
    WatcherMaster watcherMaster_;
};

// Shows a notification with the kind and text on the anchor's window; returns the toast (owned
// by the window's column).
Notification* notify(Widget& anchor, NotificationTitle title, std::string_view text);
Notification* notifyWidget(Widget& anchor, NotificationParams& params);
// Runs the action; a std::exception from it becomes an ERROR notification with its message and
// gives true. Other exceptions pass through.
bool notifyAlt(Widget& anchor, Func<void()>& action);

}  // namespace gui
