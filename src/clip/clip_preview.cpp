#include "clip/clip_preview.h"

#include "clip/clip.h"
#include "clip/clip_readback.h"
#include "util/image/codec.h"
#include "util/render/framebuffer.h"
#include "workspace/host.h"
#include "workspace/workspace.h"

namespace media_util {

std::vector<char> renderClipThumbnailJpeg(clip::Clip& clip) {
    Renderer* renderer = clip.workspace().host().renderer();
    if (!renderer) return {};
    Framebuffer framebuffer(*renderer);
    clip::RenderOptions options;
    options.drawOverlay = true;
    Optional<Image> picture = clip::renderClipRgb(*renderer, framebuffer, clip, ClipPreviewWidth, ClipPreviewHeight,
                                                  options);
    if (!picture) return {};
    uniqdata<unsigned char> jpeg = image::encodeJpegRgb(picture->pixels.data(), picture->width, picture->height,
                                                        picture->stride, image::ClipPreviewJpegQuality);
    return std::vector<char>(jpeg.begin(), jpeg.end());
}

}  // namespace media_util
