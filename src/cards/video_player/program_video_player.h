#pragma once
// The factory of the program's own player ({false, true, true, true, true}), which the executable
// hands to the shell at start-up.

#include "cards/video_player/player_host.h"

PlayerHost::PlayerFactory programVideoPlayerFactory();
