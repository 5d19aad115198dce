#include "categories/clip_cutting/cut_range_rules.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "util/str/value_text.h"
#include "workspace/tagging_document/tagging_data.h"

namespace category {

namespace {

// Whole seconds toward zero; a negative or not-a-number time counts as 0.
u32 wholeSeconds(float seconds) {
    if (!(seconds > 0.0f)) return 0;
    return static_cast<u32>(std::min(static_cast<double>(seconds), 4294967295.0));
}

}  // namespace

Optional<RangeSeconds> initialRangeOf(Optional<float> start, Optional<float> end, bool isCut, float cutBegin,
                                      float cutEnd) {
    const bool given = start.has_value() && end.has_value();
    if (!isCut) {
        if (!given) return {};
        return RangeSeconds{*start, *end};
    }
    if (given) return RangeSeconds{*start + cutBegin, *end + cutBegin};
    return RangeSeconds{cutBegin, cutEnd};
}

std::string rangeListText(float start, float end) { return str::formatTimeRange(start, end, false); }

std::string rangeClipName(float start, float end, std::string_view name) {
    return fmt::format("[{}] {}", rangeListText(start, end), name);
}

std::string rangeInfoText(float start, float end, RangeInfoWords& words) {
    const u32 s = wholeSeconds(start);
    const u32 e = wholeSeconds(end);
    const u32 d = wholeSeconds(end - start);
    std::string text = fmt::format(
        "{}: {} {} {:02} {} ({} {}:{:02} {} {}:{:02})", words.translate("CLIP_CUTTING.CURRENTLY_SELECTED_RANGE"),
        d / 60, words.translatePlural("CLIP_CUTTING.MINUTES", d / 60), d % 60,
        words.translatePlural("CLIP_CUTTING.SECONDS", d % 60), words.translate("CLIP_CUTTING.FROM"), s / 60, s % 60,
        words.translate("CLIP_CUTTING.TO"), e / 60, e % 60);
    if (text.size() > 255) text.resize(255);
    return text;
}

std::size_t reduceTaggingToRange(db::TaggingData& copy, float rangeStart, float rangeEnd, float mediaOffset) {
    std::vector<tagging_data::EntityHandle> outside;
    copy.entities.forEach([&](tagging_data::EntityHandle handle, tagging_data::TagEntity& event) {
        const float start = event.timeStart + mediaOffset;
        const float end = event.timeEnd + mediaOffset;
        if (rangeStart > end || start > rangeEnd) {
            outside.push_back(handle);
            return;
        }
        event.timeStart = start - rangeStart;
        event.timeEnd = end - rangeStart;
    });
    return copy.entities.remove(outside);
}

}  // namespace category
