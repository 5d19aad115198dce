#include "cards/video_player/program_video_player.h"

#include "cards/video_player/video_player.h"
#include "gui/widget.h"
#include "workspace/workspace.h"

PlayerHost::PlayerFactory programVideoPlayerFactory() {
    return [](gui::Widget& parent, PlayerHost& host, Workspace& workspace) -> Shared<PlayerHost::Player> {
        return std::make_shared<VideoPlayer>(parent, host, &workspace, VideoPlayerOptions{});
    };
}
