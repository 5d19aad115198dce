#include "cards/video_player/program_video_player.h"

#include "cards/timeline/entity_shader.h"
#include "cards/video_player/video_player.h"
#include "gui/widget.h"
#include "workspace/workspace.h"

PlayerHost::PlayerFactory programVideoPlayerFactory() {
    return [](gui::Widget& parent, PlayerHost& host, Workspace& workspace) -> Shared<PlayerHost::Player> {
        return std::make_shared<VideoPlayer>(parent, host, &workspace, VideoPlayerOptions{});
    };
}

Shared<EntityShader> makeProgramEntityShader(Renderer* renderer) {
    if (!renderer) return nullptr;
    auto shader = std::make_shared<EntityShader>();
    if (!shader->load(*renderer)) return nullptr;
    return shader;
}
