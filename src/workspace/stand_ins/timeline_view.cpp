#include "workspace/stand_ins/timeline_view.h"

#include <algorithm>

#include "util/json/json.h"

void TimelineView::saveViewState(ojson::Object& out) const {
    out.setInt64("version", 1);
    out.setFloat("pixels_per_frame", pixelsPerFrame);
    out.setInt64("frame_position", framePosition);
    out.setFloat("scroll_position", scrollPosition);
}

void TimelineView::loadViewState(const ojson::Object& in) {
    if (in.readNumber("pixels_per_frame", pixelsPerFrame)) pixelsPerFrame = std::clamp(pixelsPerFrame, 0.002f, 8.0f);
    in.readNumber("frame_position", framePosition);
    in.readNumber("scroll_position", scrollPosition);
}
