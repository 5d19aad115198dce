#pragma once
// The frame selector in the program's main window: its list card in the category panel, its bar
// in a bottom panel 100 pixels high, the chosen media scrubbed in the program's video player.

#include "cards/frame_selector/frame_selector.h"
#include "cards/video_player/player_host.h"

namespace app {
class Program;
}

namespace category {

class ProgramFrameSelectorShell final : public FrameSelectorShell {
public:
    // Raises "Video player is not initialized" without the program's player, and "Program window
    // is not built" without its panels.
    ProgramFrameSelectorShell(app::Program& program, Workspace& workspace);

    void arrangeForChoosing() override;
    void showClip(const Shared<clip::Clip>& clip) override;
    gui::Widget& categoryPanel() override { return categoryPanel_; }
    gui::Widget& bottomPanel() override { return bottomPanel_; }
    gui::Widget& topWidget() override { return topWidget_; }
    uniqptr<CardMediaList> makeListCard(CardMediaListParams params) override;

    PlayerHost::Player& videoPlayer() const { return player_; }

private:
    app::Program& program_;
    Workspace& workspace_;
    PlayerHost::Player& player_;
    gui::Widget& categoryPanel_;
    gui::Widget& bottomPanel_;
    gui::Widget& topWidget_;
};

}  // namespace category
