#pragma once
// How one tagged event is described to the user: three short texts (labels, team, players) with
// two counts for the tagging editor's event entries, and the hover tooltip of an event: one row
// per fact (tag, labels with their values, team, players, comment), each an icon, a tint and a
// text. Names and colours come from the owner's entity cache; nothing here is stored.

#include <string>
#include <vector>

#include "gui/widgets/tooltip.h"
#include "util/math/generic_vec.h"
#include "util/types.h"
#include "workspace/tagging_document/tagging_types.h"

class EntityCache;

namespace db {
class TaggingData;
}

namespace gui {
class Widget;
}

struct TaggingEventSummary {
    // " - {}" around the labels joined by ", "; empty without a label text.
    std::string labels;
    // " -{}- " around the team's name.
    std::string team;
    // "[{}]" per resolved player, side by side.
    std::string players;
    i32 teamCount = 0;
    i32 playerCount = 0;
};

// What the tooltip shows, copied when the hint is built, so the tooltip never reaches back into
// the cache (whose records a workspace write may erase) after that.
struct TaggingEventHintContent {
    EntityCache* cache = nullptr;
    std::string commentText;
    std::vector<tagging_data::LabelRef> labels;
    std::string teamName;
    std::vector<std::string> playerNames;
    std::string tagName;
    Vec3f tagColor{1.0f, 1.0f, 1.0f};
};

struct TaggingEventHint {
    // The tooltip's parts; `content` is what its builder lays out (tooltipDesc makes the desc).
    Shared<TaggingEventHintContent> content;
    std::string labels;
    std::string team;
    std::string players;
    i32 teamCount = 0;
    i32 playerCount = 0;

    // The tooltip of the event: no title, the rows as rich content. The desc refers to the
    // content, which it shares.
    gui::TooltipDesc tooltipDesc() const;
};

TaggingEventSummary summarizeTaggingEvent(const tagging_data::TagEntity& event, EntityCache& cache);

// Raises "Reached unreachable function" when the event's tag is not in the cache: an event is
// never shown without its tag.
TaggingEventHint buildTaggingEventHint(const tagging_data::TagEntity& event, const db::TaggingData& tagging,
                                       EntityCache& cache);

// Lays the rows out in the container: tag, labels (looked up now; unknown ones give no row), team,
// players, comment.
void fillTaggingEventHint(const TaggingEventHintContent& content, gui::Widget& container);

// One row: a 20 x 20 icon tinted (r, g, b) and the text in the "thick" font (inline colour
// marks apply).
void addHintIconRow(gui::Widget& flow, std::string_view icon, std::string_view text, float r, float g, float b);
