#include "cards/static_drawing/video_filters.h"

#include "util/json/json.h"

void VideoFilters::save(ojson::Object& out) const {
    if (filtersText_.empty()) return;
    ojson::ValuePtr parsed = ojson::parse(filtersText_);
    if (parsed && parsed->asArray()) out.set("filters", std::move(parsed));
}

void VideoFilters::load(const ojson::Object& in, gui::AnimationContext&, const i32*) {
    const ojson::Array* filters = in.tryGetArray("filters");
    if (!filters || filters->payload().empty()) return;
    ojson::Array merged;
    if (!filtersText_.empty()) merged.parse(filtersText_);
    merged.parse(filters->write());
    filtersText_ = merged.write();
}
