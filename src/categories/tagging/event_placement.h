#pragma once
// Where a tagged event goes on the time axis and what its bar reads, apart from the editor's
// widgets: the tag's window around the playing time, the fixed-row rule that keeps a row free
// of overlaps, the cut-offs applied when a running (continuous) tag ends, and the bar's caption.
//
//   auto window = tagWindow(10.0f, &shot);           // 8 .. 13 for 2 s before, 3 s after
//   auto probe = overlapProbe(10.0f, &shot);         // ask the timeline's row with this
//   auto range = newEventRange(window, {}, overlap); // the range the event gets

#include <string>
#include <string_view>
#include <utility>

#include <span>

#include "cards/export3/event_captions.h"
#include "categories/tagging/running_tag.h"
#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/tagging_document/tagging_types.h"

namespace db {
struct TagData;
class TaggingData;
}

namespace categories::tagging {

struct TimeRange {
    float start = 0.0f;
    float end = 0.0f;

    friend bool operator==(const TimeRange&, const TimeRange&) = default;
};

// How long a fresh, non-continuous instance blinks on the timeline.
inline constexpr u64 CreatedHighlightMs = 600;
// In fixed-row mode an instance pushed behind its predecessor lasts at least this long.
inline constexpr float FixedRowMinLength = 1.0f;

// A continuous tag, or an instance made without the tag's record, starts and ends at `t` and
// grows while it runs.
bool isContinuousTag(const db::TagData* tag);
// [t - before, t + after], or [t, t] for a continuous instance.
TimeRange tagWindow(float t, const db::TagData* tag);
// The interval tested for an overlap in the tag's fixed row: the window, or a sliver after `t`
// for a continuous instance.
TimeRange overlapProbe(float t, const db::TagData* tag);
// The explicit range when given; else the window, moved behind `overlapping` (the first
// instance of the row overlapping the probe) when that one ends after the window's start.
TimeRange newEventRange(TimeRange window, const Optional<TimeRange>& explicitRange,
                        const Optional<TimeRange>& overlapping);
// The instance as created: the tag's uuid, the range and, with the record, the tag's
// activation labels (empty texts).
tagging_data::TagEntity makeEvent(const Uuid& tag, TimeRange range, const db::TagData* record);
// The range kept inside the media: from 0 at the earliest and, for a media of fixed length
// (`mediaEnd` given), to its end at the latest; a live recording has no end yet. A range that
// would end before it starts keeps its start and no length.
TimeRange limitToMedia(TimeRange range, const Optional<float>& mediaEnd);
// The range of a running instance once it stops: shifted by the tag's cut-offs (none without
// the record). The timeline limits the result.
TimeRange stoppedRange(TimeRange running, const db::TagData* tag);

// The bar's caption: the tag name, the three caption texts and, when the event's comment is in
// the tagging's comment table, " - " and the comment.
// Every live running event ends no earlier than `now` (never shortened); `place` is called for
// each live one, in list order. Stale records are skipped.
void growRunningEvents(db::TaggingData& document, std::span<const RunningTag> records, float now,
                       Func<void(tagging_data::EntityHandle)> place);

std::string eventBarCaption(std::string_view tagName, const EventCaptions& captions, const Optional<std::string>& comment);

}  // namespace categories::tagging
