#pragma once
// Drawing a clip's current picture off-screen and reading it back: the frame reader, the frame
// request worker and the clip previews share it. GL work, on the thread that owns the context.

#include "clip/clip.h"
#include "util/image/image.h"
#include "util/optional.h"

class Renderer;
class Framebuffer;

namespace clip {

// The clip's picture drawn into `target`, resized to width × height (RGB, cleared to black first),
// read back as packed 8-bit RGB rows (stride 3 × width), top row first. Empty when the clip drew
// nothing or the framebuffer could not be made. The renderer's target and viewport are restored.
Optional<Image> renderClipRgb(Renderer& renderer, Framebuffer& target, Clip& clip, int width, int height,
                              const RenderOptions& options);

}  // namespace clip
