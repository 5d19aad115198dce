#pragma once
// The player's on-screen popup: a dark disc in the middle of the viewport with an icon and, for
// some popups, one line of text under it, held and then faded out over the following frames. One
// per player, made empty with it and attached to the viewport once the layout exists; a new popup
// replaces the shown one.

#include <string>
#include <string_view>

#include "cards/video_player/player_popup_fade.h"
#include "util/co/watcher.h"
#include "util/signal.h"
#include "util/text/text.h"

class Font;
class Texture;
namespace gui {
class Custom;
class Painter;
class Widget;
}  // namespace gui

class PlayerPopup {
public:
    static constexpr u32 TextPoints = 20;
    // The text's top edge lies this far below the disc, in interface units.
    static constexpr float TextGap = 16.0f;

    PlayerPopup() = default;
    ~PlayerPopup();
    PlayerPopup(const PlayerPopup&) = delete;
    PlayerPopup& operator=(const PlayerPopup&) = delete;

    // The viewport the popups are drawn over, and the font of their text line.
    void attach(gui::Widget& viewport, Font& font);
    bool isAttached() const { return owner_ != nullptr; }
    // Nothing before `attach`.
    void show(std::string_view iconKey, std::string_view text, u8 holdFrames);
    void close();
    bool isShown() const { return !widget_.expired(); }
    const PlayerPopupFade& fade() const { return fade_; }
    const std::string& iconKey() const { return iconKey_; }
    const std::string& text() const { return text_; }

private:
    void tick();
    void draw(gui::Painter& painter);

    // The text line centred under the disc; its top edge at `top`.
    void drawText(Vec2f centre, float top, float opacity);

    gui::Widget* owner_ = nullptr;
    ::Text textLine_;
    Weak<gui::Custom> widget_;
    Shared<Texture> icon_;
    std::string iconKey_;
    std::string text_;
    PlayerPopupFade fade_;
    SignalConnection<> frameCallback_;
    // Declared last, destroyed first: the popup widget's draw callable stops here.
    WatcherMaster watchers_;
};
