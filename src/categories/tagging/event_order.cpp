#include "categories/tagging/event_order.h"

#include <algorithm>
#include <limits>

#include "util/error.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

namespace {

const tagging_data::TagEntity& resolvedEvent(const db::TaggingData& doc, const tagging_data::EntityHandle& handle) {
    const tagging_data::TagEntity* event = doc.entities.find(handle);
    if (!event) unreachable();
    return *event;
}

}  // namespace

u32 tagOrderPosition(const db::TaggingData& doc, const Uuid& tag) {
    u32 position = std::numeric_limits<u32>::max();
    for (std::size_t i = 0; i < doc.tagOrder.size(); ++i)
        if (doc.tagOrder[i] == tag) position = static_cast<u32>(i);
    return position;
}

bool compareEventsByStart(const tagging_data::EntityHandle& a, const tagging_data::EntityHandle& b,
                          const db::TaggingData& doc) {
    return resolvedEvent(doc, a).timeStart < resolvedEvent(doc, b).timeStart;
}

bool compareEventsByTagOrder(const tagging_data::EntityHandle& a, const tagging_data::EntityHandle& b,
                             const db::TaggingData& doc) {
    const tagging_data::TagEntity& first = resolvedEvent(doc, a);
    const tagging_data::TagEntity& second = resolvedEvent(doc, b);
    const u32 pa = tagOrderPosition(doc, first.tag);
    const u32 pb = tagOrderPosition(doc, second.tag);
    if (pa != pb) return pa < pb;
    return first.timeStart < second.timeStart;
}

void sortEvents(std::vector<tagging_data::EntityHandle>& handles, const db::TaggingData& doc, bool byTagOrder) {
    std::stable_sort(handles.begin(), handles.end(), [&](const auto& a, const auto& b) {
        return byTagOrder ? compareEventsByTagOrder(a, b, doc) : compareEventsByStart(a, b, doc);
    });
}

Optional<float> neighbourEventStart(db::TaggingData& doc, float now, bool next, const Optional<Uuid>& tag) {
    const std::vector<tagging_data::EntityRef> events = doc.entitiesByTime(tag);
    if (next) {
        for (const tagging_data::EntityRef& ref : events)
            if (ref.entity->timeStart >= now + EventJumpMargin) return ref.entity->timeStart;
        return {};
    }
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->entity->timeStart <= now - EventJumpMargin) return it->entity->timeStart;
    return {};
}

}  // namespace categories::tagging
