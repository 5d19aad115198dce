#include "cards/export3/event_captions.h"

#include "cards/export3/tagging_event_hint.h"

EventCaptions formatEventCaptions(const tagging_data::TagEntity& event, EntityCache& cache) {
    TaggingEventSummary summary = summarizeTaggingEvent(event, cache);
    return {std::move(summary.players), std::move(summary.labels), std::move(summary.team)};
}
