#include "cards/media_list/cell_hover_preview.h"

#include <algorithm>
#include <cmath>

#include "clip/clip.h"

void CellHoverPreview::enter(MediaID media) {
    hovered_ = media;
    inside_ = true;
    ++ticket_;
    clip_.reset();
    icon_ = Icon::none;
    redraw_ = false;
}

void CellHoverPreview::leave(MediaID media) {
    if (media != hovered_) return;
    inside_ = false;
    ++ticket_;
    clip_.reset();
    icon_ = Icon::none;
    redraw_ = false;
}

u64 CellHoverPreview::beginLoad(MediaID media) {
    if (!inside_ || media != hovered_) return 0;
    icon_ = Icon::sync;
    return ++ticket_;
}

bool CellHoverPreview::complete(u64 ticket, MediaID media, Shared<clip::Clip> previewClip) {
    if (ticket == 0 || ticket != ticket_ || !inside_ || media != hovered_) return false;
    if (!previewClip) {
        icon_ = Icon::error;
        return false;
    }
    clip_ = std::move(previewClip);
    icon_ = Icon::play;
    return true;
}

void CellHoverPreview::noPreview(u64 ticket) {
    if (ticket == ticket_) clip_.reset();
}

int CellHoverPreview::frameForPointer(float pointerX, float left, float width, int frameCount) {
    if (frameCount <= 0 || !(width > 0.0f)) return 0;
    const double fraction = (static_cast<double>(pointerX) - left) / width;
    const double frame = std::floor(static_cast<double>(frameCount) * fraction);
    if (!(frame > 0.0)) return 0;
    return static_cast<int>(std::min(frame, static_cast<double>(frameCount - 1)));
}

bool CellHoverPreview::scrub(MediaID media, float pointerX, float left, float width) {
    if (!clip_ || media != hovered_ || !inside_) return false;
    try {
        clip_->seekFrame(frameForPointer(pointerX, left, width, clip_->frameCount()));
        redraw_ = true;
        return true;
    } catch (const std::exception&) {
        clip_.reset();
        return false;
    }
}
