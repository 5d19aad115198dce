// The picture of one montage frame, drawn row by row from the bottom row up, and the on-picture
// editing of the selected strips.

#include <algorithm>

#include "assembling/manager/manager.h"
#include "assembling/manager/manager_context.h"
#include "assembling/manager/render_args.h"
#include "assembling/manager/track.h"
#include "assembling/strip/strip.h"
#include "assembling/strip/strip_context.h"
#include "cards/timeline/timeline.h"
#include "util/log.h"
#include "util/math/mat4.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"

namespace assembling {

namespace {

constexpr u64 StatusDrawn = 1;

}  // namespace

u64 Manager::render(const RenderArgs& args) {
    u64 status = StatusDrawn;
    Renderer& renderer = *args.renderer;
    const Mat4 projection = Mat4::ortho(0.0f, aspectRatio(), 0.0f, 1.0f);
    StateGuard framebuffer = renderer.pushFramebuffer(args.target);
    StateGuard viewport = renderer.pushViewport(0, 0, static_cast<i32>(args.target->width()),
                                                static_cast<i32>(args.target->height()));
    renderer.pushMatrix(projection);
    const i64 frame = args.context->frame;
    for (u32 row = timeline_->trackCount(); row-- > 0;) {
        const TimelineTrack* timelineRow = timeline_->trackAt(row);
        for (u32 i = 0; i < timeline_->entityCount(timelineRow); ++i) {
            const u64 owner = timeline_->entityAt(timelineRow, i)->owner();
            auto found = std::find_if(strips_.begin(), strips_.end(), [owner](const Shared<Strip>& s) {
                return reinterpret_cast<u64>(s.get()) == owner;
            });
            if (found == strips_.end()) {
                // A bar whose strip left the montage: skipped and told once, so that one stale
                // bar cannot stop every later frame.
                if (!reportedOrphanEntity_)
                    log::write(log::Warn, "Montage frame {}: a timeline bar has no strip", frame);
                reportedOrphanEntity_ = true;
                continue;
            }
            const Shared<Strip> strip = *found;
            Shared<StripContext> context = args.context->getStripContext(*strip);
            std::optional<u64> answered;
            strip->getDuration(context.get(), [&answered](u64 frames) { answered = frames; });
            const i64 length = static_cast<i64>(answered.value_or(1));
            const i64 position = strip->getPosition();
            if (frame < position || frame >= position + length) continue;
            if (!strip->track || !strip->track->visible) continue;
            StateGuard blend = args.premultiplied || strip->pitchRenderMode() != 0 ? renderer.pushBlendPremultiplied()
                                                                                   : renderer.pushBlendAlpha();
            const u64 result = strip->draw({renderer, *args.target, context, args.extra});
            status |= ((result >> 32) & 0xFFull) << 8;
            status = (status & 0xFFFFFFFFull) | ((result & 0xFFFFFFFFull) << 32);
        }
    }
    if (args.drawEditors) drawTransformEditors(args);
    renderer.popMatrix();
    return status;
}

void Manager::drawTransformEditors(const RenderArgs& args) {
    for (std::size_t i = 0; i < selectedStrips_.size(); ++i) {
        const Shared<Strip> strip = selectedStrips_[i].lock();
        if (strip && isStripActive(args.context, *strip)) strip->drawTransformEditor(args);
    }
}

u8 Manager::transformEditorPress(int button, bool& changed, Vec2f position) {
    const Vec2f scaled{position.x * aspectRatio(), position.y};
    for (std::size_t i = 0; i < selectedStrips_.size(); ++i) {
        const Shared<Strip> strip = selectedStrips_[i].lock();
        if (strip && strip->transformEditorPress(button, scaled, changed)) return 1;
    }
    return 0;
}

bool Manager::transformEditorMove(bool& changed, Vec2f position) {
    const Vec2f scaled{position.x * aspectRatio(), position.y};
    for (std::size_t i = 0; i < selectedStrips_.size(); ++i) {
        const Shared<Strip> strip = selectedStrips_[i].lock();
        if (strip && strip->transformEditorMove(scaled, changed)) return true;
    }
    return false;
}

void Manager::transformEditorRelease(bool& changed, Vec2f position) {
    const Vec2f scaled{position.x * aspectRatio(), position.y};
    for (std::size_t i = 0; i < selectedStrips_.size(); ++i) {
        if (const Shared<Strip> strip = selectedStrips_[i].lock()) strip->transformEditorRelease(scaled, changed);
    }
}

}  // namespace assembling
