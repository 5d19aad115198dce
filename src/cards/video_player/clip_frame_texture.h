#pragma once
// A clip's current frame as a texture of its own, for features that draw on a still (the static
// drawing editor, miniatures). No burned-in text takes part.

#include "util/optional.h"
#include "util/types.h"

class Renderer;
class Texture;

namespace clip {
class Clip;
}

// At the clip's own size, or `height` pixels high with the clip's aspect; empty when the clip
// has no size or does not draw.
Shared<Texture> renderClipFrameToTexture(Renderer& renderer, clip::Clip& clip, Optional<int> height);
