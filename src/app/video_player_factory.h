#pragma once
// Who builds the program's video player. The player lives in a library above the shell; the
// executable hands its factory over at start-up (as categories register), and tests hand over the
// one they want. Without a factory the program runs without a player. Main thread only.

#include "cards/video_player/player_host.h"
// Complete types: the factory's function wrapper requires them of its parameters.
#include "gui/widget.h"
#include "workspace/workspace.h"

namespace app {

void setVideoPlayerFactory(PlayerHost::PlayerFactory factory);
// Null when none was handed over.
PlayerHost::PlayerFactory* videoPlayerFactory();

// The shader of timeline bars for a renderer (null when it does not load), handed over the same
// way; without it timelines draw no bars.
using EntityShaderFactory = Func<Shared<EntityShader>(Renderer* renderer)>;
void setEntityShaderFactory(EntityShaderFactory factory);
EntityShaderFactory* entityShaderFactory();

}  // namespace app
