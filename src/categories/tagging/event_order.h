#pragma once
// The two orders of tagged events (by start, and by the tagging's tag order) and the targets of
// the bottom bar's jumps: the neighbouring event start and the neighbouring detected cut. Pure
// functions over the document, so that the bar and its tests share them.

#include <map>
#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/tagging_document/entity_store.h"

namespace db {
class TaggingData;
}

namespace categories::tagging {

// A jump passes over event starts closer than this to the cursor, so that pressing "next" right
// after a jump does not land on the same event again.
inline constexpr float EventJumpMargin = 0.25f;
// The same for detected cuts.
inline constexpr float CutJumpMargin = 0.1f;

// The last position of `tag` in the tagging's tag order (as the tag list's boxes count it);
// the largest u32 for a tag not in the order.
u32 tagOrderPosition(const db::TaggingData& doc, const Uuid& tag);

// Both handles must resolve; a stale one is an internal error ("Reached unreachable function").
bool compareEventsByStart(const tagging_data::EntityHandle& a, const tagging_data::EntityHandle& b,
                          const db::TaggingData& doc);
// By the last position of the event's tag in the tag order (unlisted tags after every listed
// one), then by start.
bool compareEventsByTagOrder(const tagging_data::EntityHandle& a, const tagging_data::EntityHandle& b,
                             const db::TaggingData& doc);
// Stable: equal elements keep their input order.
void sortEvents(std::vector<tagging_data::EntityHandle>& handles, const db::TaggingData& doc, bool byTagOrder);

// The start to jump to from `now`: the first start at least the margin after it (next), or the
// last start at least the margin before it (previous); only events of `tag` when given.
Optional<float> neighbourEventStart(db::TaggingData& doc, float now, bool next, const Optional<Uuid>& tag = {});
// The detected cut to jump to from `now`, with the cut margin.
template <class Color>
Optional<float> neighbourCut(const std::map<float, Color>& cuts, float now, bool next) {
    if (next) {
        for (const auto& [at, color] : cuts)
            if (!(now + CutJumpMargin > at)) return at;
        return {};
    }
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it)
        if (!(it->first > now - CutJumpMargin)) return it->first;
    return {};
}

}  // namespace categories::tagging
