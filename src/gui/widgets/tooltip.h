#pragma once
// gui::Tooltip: the small dark box that opens next to a widget when the mouse rests on it: a
// title (literal or a localisation key), an optional shortcut line and optional rich content the
// owner builds into an offscreen widget.
//
// The box is not part of the owner's subtree: showing adds a popup widget to the owner's top
// widget, so it is drawn above everything, and hiding removes it. It appears after 0.1 s and fades
// in over 0.3 s. Every callback it schedules is guarded by its own scope and by the owner's, so
// timers that outlive either do nothing.

#include <optional>
#include <string>
#include <string_view>

#include "gui/widget.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/tooltip_painter.h"
#include "util/co/watcher.h"

namespace gui {

// What a tooltip is made from.
struct TooltipDesc {
    // The title, or its localisation key.
    std::string_view text;
    bool textIsKey = false;
    // Builds rich content into an offscreen widget; may be empty.
    Func<void(Offscreen&)> contentBuilder;
    // Path of a key-binding action ("container/.../action"); empty for none.
    std::string_view keybinding;
    // Shortcut text shown when there is no key-binding path.
    std::string_view shortcut;
    // The owner is enabled (a disabled owner's box is dimmer).
    bool enabled = true;
    // Shows and hides itself by watching the mouse over the owner.
    bool hover = true;
};

// The shortcut text of the key-binding action at the path (its key strokes joined by ", ", empty
// when it has none), or none when no action is there. The program sets it once its key bindings
// exist; without it a key-binding path gives no shortcut line.
using TooltipShortcutLookup = Func<std::optional<std::string>(std::string_view path)>;
void setTooltipShortcutLookup(TooltipShortcutLookup lookup);

class Tooltip {
public:
    // The delay before the box appears and the length of its fade-in.
    static constexpr float DelaySeconds = 0.1f;
    static constexpr float FadeSeconds = 0.3f;

    Tooltip(Widget& owner, WatcherMaster& ownerScope, TooltipDesc desc);
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;
    ~Tooltip();

    // Replaces the tooltip in the slot; a shown one is replaced by a shown one.
    static void install(Widget& owner, WatcherMaster& ownerScope, uniqptr<Tooltip>& slot, TooltipDesc desc);

    void show(Widget& owner, WatcherMaster& ownerScope);
    void hide();
    // The shown title, from the next paint on (the key is kept for retranslate).
    void setText(std::string_view text) { title_ = text; }
    // Places the box at this rectangle instead of the owner's.
    void setAnchor(Vec2f position, Vec2f size);
    // The title again from its key, after a language change.
    void retranslate();
    // The owner's enabled state, which dims the box.
    void setEnabled(bool value) { enabled_ = value; }

    bool isShown() const { return shown_; }
    bool isEnabled() const { return enabled_; }
    // Fade-in progress 0..1.
    float alpha() const { return alpha_; }
    // The popup while the box is up (and waiting for its delay).
    Shared<Widget> popup() const { return popup_.lock(); }
    Shared<Offscreen> content() const { return content_.lock(); }
    const std::string& title() const { return title_; }
    const std::string& shortcut() const { return shortcut_; }
    // The paint arguments of the current frame for the owner (what the popup's draw paints).
    TooltipPaintArgs paintArgs(Widget& owner) const;

private:
    struct Content;

    void startFade(Widget& owner, Shared<Watcher> own, Shared<Watcher> ownerWatcher);
    void buildContent(Widget& owner, const Shared<Watcher>& ownerWatcher);

    // The owner holds the tooltip, so it outlives it.
    Widget& owner_;
    bool shown_ = false;
    bool enabled_ = true;
    Weak<Widget> popup_;
    Weak<Offscreen> content_;
    Func<void(Offscreen&)> contentBuilder_;
    bool built_ = false;
    // Counts shows and hides, so that the timers of a show act only while it lasts.
    u32 showSerial_ = 0;
    float alpha_ = 0.0f;
    std::string title_;
    std::string titleKey_;
    std::string shortcut_;
    Vec2f anchorPosition_{};
    Vec2f anchorSize_{};
    bool anchorSet_ = false;
    TooltipPainter painter_;
    // The framebuffer the content renders into; kept while the popup may draw it.
    Shared<Content> contentBuffer_;
    uniqptr<EventConnection> hoverListener_;
    // Declared last, destroyed first: pending timers and the paint callback stop before the rest goes.
    WatcherMaster scope_;
};

}  // namespace gui
