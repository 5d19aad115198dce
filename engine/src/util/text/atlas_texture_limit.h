#pragma once
// The GL texture size limit, for capping atlas growth.

#include "util/types.h"

// GL_MAX_TEXTURE_SIZE of the live renderer's context; 0 when there is no renderer. Asked once
// per renderer.
u32 glMaxTextureSide();
