#pragma once
// The factory of the program's own player ({false, true, true, true, true}), which the executable
// hands to the shell at start-up.

#include "cards/video_player/player_host.h"

PlayerHost::PlayerFactory programVideoPlayerFactory();

// The program's shader of timeline bars, loaded for the renderer; null when it does not load.
Shared<EntityShader> makeProgramEntityShader(Renderer* renderer);
