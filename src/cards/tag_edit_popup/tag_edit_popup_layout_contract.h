#pragma once
// The layout the tag edit popup's editing panel fetches from:
// "layouts/card/video_player_time_range.xml".

namespace gui {
struct LayoutContract;
}

gui::LayoutContract tagEditPanelLayoutContract();
