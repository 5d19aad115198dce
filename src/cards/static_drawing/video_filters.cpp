#include "cards/static_drawing/video_filters.h"

#include "util/json/json.h"

void VideoFilters::toJson(ojson::Object& out) const {
    ojson::ValuePtr filters = ojson::parse(filters_);
    if (!filters || !filters->asArray()) {
        out.putArray("filters");
        return;
    }
    out.set("filters", std::move(filters));
}

void VideoFilters::fromJson(const ojson::Object& in, gui::AnimationContext&, const i32*) {
    const ojson::Array* filters = in.tryGetArray("filters");
    filters_ = filters ? filters->write() : "[]";
}
