#pragma once
// Every media kind, for the workspace code that creates, loads and duplicates media of any kind.

#include "workspace/media/assembling.h"
#include "workspace/media/cut.h"
#include "workspace/media/dynamic_drawing.h"
#include "workspace/media/file.h"
#include "workspace/media/player_layout.h"
#include "workspace/media/static_drawing.h"
