#pragma once
// The texts a tagged event's bar shows after its tag name: its players ("[A][B]"), its labels
// (" - far post, header") and its team (" -Home- "), each empty when the event has none that the
// cache knows. Built on the event summary, so the bar, the tag list and the tooltip agree.

#include <string>

class EntityCache;

namespace tagging_data {
struct TagEntity;
}

struct EventCaptions {
    std::string first;
    std::string second;
    std::string third;

    friend bool operator==(const EventCaptions&, const EventCaptions&) = default;
};

EventCaptions formatEventCaptions(const tagging_data::TagEntity& event, EntityCache& cache);
