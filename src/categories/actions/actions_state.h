#pragma once
// What the actions category keeps of a workspace between two visits: the filter chips, the
// labels switched on in the label grid, the page of results shown and the results marked done.
// The workspace holds it (Workspace::actionsState) without knowing its type.

#include <unordered_set>
#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/export3/entity_uuid.h"

namespace media {
class Media;
}

// The kind of a filter chip: which row it sits in and what it names. Stored numbers.
enum class ActionFilterKind : u32 { tag = 0, label = 1, player = 2, team = 3, media = 4 };

// One filter chip: an entity (tag, label, player, team) by its uuid, or a media.
struct ActionFilter {
    Optional<exporter3::EntityUuid> entity;
    Shared<media::Media> media;
    ActionFilterKind kind = ActionFilterKind::tag;
};

using ActionFilterList = std::vector<Shared<ActionFilter>>;

// One event on one video: the media whose video plays it and the event's range in seconds.
struct ResultKey {
    Uuid mediaUuid;
    float begin = 0.0f;
    float end = 0.0f;

    // Ordinary float equality: a NaN time never matches.
    friend bool operator==(const ResultKey& a, const ResultKey& b) {
        return a.mediaUuid == b.mediaUuid && a.begin == b.begin && a.end == b.end;
    }
};

struct ActionsState {
    // Shared with the category while it is shown, so that both see one list; null in a fresh
    // workspace.
    Shared<ActionFilterList> filters;
    std::vector<ResultKey> doneResults;
    std::unordered_set<Uuid> labelFilter;
    i32 currentPage = 0;
};
