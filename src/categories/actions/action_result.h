#pragma once
// One result of the actions search: a tagged event on one video (the tagging's own or an
// attached camera angle), with the texts its cell shows, and weak handles of the widgets that
// show it (empty while it is not on the page or in the queue).

#include <string>
#include <vector>

#include "categories/actions/actions_state.h"
#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"

class Texture;

namespace db {
class TaggingData;
}
namespace gui {
class Button;
class Widget;
}  // namespace gui

struct ActionResult {
    // The media whose video plays this result.
    Uuid mediaUuid;
    Shared<db::TaggingData> tagging;
    // The event's slot in the tagging's event store and its handle's generation; -1 when unset.
    i32 eventIndex = -1;
    i64 eventId = -1;
    // The name of the event's tag.
    std::string caption;
    Uuid tagUuid;
    // The tag's colour, then 0.
    Vec4f textColor{1.0f, 1.0f, 1.0f, 0.0f};
    // Names of the players the entity cache knows, in the event's order; uuids of all of them.
    std::vector<std::string> playerNames;
    std::vector<Uuid> playerUuids;
    // "name" or "name: metadata"; the marked form colours the metadata.
    std::vector<std::string> labelTexts;
    std::vector<std::string> labelTextsMarked;
    std::vector<Uuid> labelUuids;
    std::string teamName;
    Optional<Uuid> teamUuid;
    std::string comment;
    // Seconds of the tagging's video, never negative.
    float begin = 0.0f;
    float end = 0.0f;
    // Offset of this result's video against the tagging's own (0 for the tagging's video).
    float shift = 0.0f;

    Weak<gui::Widget> cell;
    Weak<gui::Button> cellButton;
    Weak<gui::Button> queueButton;
    Shared<Texture> thumbnail;

    ResultKey key() const { return {mediaUuid, begin, end}; }
};

using ActionResultList = std::vector<Shared<ActionResult>>;
