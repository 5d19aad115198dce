#pragma once
// The player's on-screen popup: a dark disc in the middle of the viewport with an icon, held and
// then faded out over the following frames. One per player; a new popup replaces the shown one.

#include <string>
#include <string_view>

#include "cards/video_player/player_popup_fade.h"
#include "util/co/watcher.h"
#include "util/signal.h"

class Texture;
namespace gui {
class Custom;
class Painter;
class Widget;
}  // namespace gui

class PlayerPopup {
public:
    explicit PlayerPopup(gui::Widget& owner);
    ~PlayerPopup();
    PlayerPopup(const PlayerPopup&) = delete;
    PlayerPopup& operator=(const PlayerPopup&) = delete;

    void show(std::string_view iconKey, std::string_view text, u8 holdFrames);
    void close();
    bool isShown() const { return !widget_.expired(); }
    const PlayerPopupFade& fade() const { return fade_; }
    const std::string& iconKey() const { return iconKey_; }
    const std::string& text() const { return text_; }

private:
    void tick();
    void draw(gui::Painter& painter);

    gui::Widget& owner_;
    WatcherMaster watchers_;
    Weak<gui::Custom> widget_;
    Shared<Texture> icon_;
    std::string iconKey_;
    std::string text_;
    PlayerPopupFade fade_;
    SignalConnection<> frameCallback_;
};
