#include "clip/clip.h"

#include <algorithm>

#include "clip/burnout_text_renderer.h"
#include "workspace/media/media.h"
#include "workspace/media/media_type.h"
#include "workspace/media/source_resolution.h"

namespace clip {

namespace {

// The burn-out settings to draw for the media: its own when switched on, else those of the media a
// dynamic drawing is drawn over.
const BurnoutTextData* burnoutSettingsFor(const Shared<media::Media>& media, Shared<media::Media>& keepAlive) {
    if (!media) return nullptr;
    if (media->burnout()) return &*media->burnout();
    if (media->type() != media::Type::dynamic_drawing) return nullptr;
    keepAlive = resolveSourceMedia(media);
    if (keepAlive && keepAlive->burnout()) return &*keepAlive->burnout();
    return nullptr;
}

}  // namespace

RenderResult Clip::renderWithOverlay(Renderer& renderer, Framebuffer& target, const OverlayContext* overlay,
                                     BurnoutTextRenderer& burnout, const RenderOptions& options) {
    RenderResult result = render(renderer, target, options);
    if (!result.drawn) return result;
    if (options.drawOverlay) {
        Shared<media::Media> source;
        if (const BurnoutTextData* settings = burnoutSettingsFor(media(), source)) {
            const float hint = burnout.draw(target, overlay, *settings);
            result.redrawHint = std::min(hint, result.redrawHint);
        }
    }
    burnout.lowerRedrawHint(result.redrawHint);
    if (result.madeByProgram) burnout.setMadeByProgram(true);
    return result;
}

}  // namespace clip
