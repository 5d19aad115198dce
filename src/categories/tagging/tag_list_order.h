#pragma once
// Which tagged instances the tag list shows and in which order, apart from its widgets: the
// filter test over the document, the order of the grouped lists (the editor's tag order, then
// the start time), the tag order written back after the user dragged the tag boxes, and the text
// of the selection count.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "categories/tagging/tag_list_model.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"
#include "workspace/tagging_document/entity_store.h"

namespace db {
class TaggingData;
}

namespace categories::tagging {

// One visible instance: its tag as the workspace knows it, and the instance.
struct TagListItem {
    Optional<TagID> tag;
    tagging_data::EntityHandle ref;
};

// The tag's id; none when the workspace no longer knows the tag.
using TagResolver = std::function<Optional<TagID>(const Uuid&)>;
// The tag's place in the editor's tag order; none for a tag outside it.
using TagOrderIndex = std::function<Optional<u32>(TagID)>;

// The live instances in slot order that pass the filter bar, carry every label of
// `requiredLabels` and whose tag the workspace still knows.
std::vector<TagListItem> collectVisibleInstances(const db::TaggingData& tagging, const TagListFilter& filter,
                                                 std::span<const Uuid> requiredLabels, const TagResolver& resolveTag);

// True when a goes before b: by tag order (tags outside it last), then by start. A stale
// instance here is a fault: "invalid or expired handle".
bool compareTagListItems(const TagListItem& a, const TagListItem& b, const db::TaggingData& tagging,
                         const TagOrderIndex& orderIndex);
// Stable: instances of one tag with one start keep slot order.
void sortTagListItems(std::vector<TagListItem>& items, const db::TaggingData& tagging, const TagOrderIndex& orderIndex);

// The tag order after a drag: the tags of the boxes in their on-screen order, each once.
std::vector<Uuid> tagOrderFromBoxes(std::span<const Uuid> boxesOnScreen);

// "{count text} [m:ss]" from the plural form of the count ("*" stands for the number) and the
// selected instances' total length; a negative total counts as 0.
std::string selectionCountText(std::string_view pluralForm, u32 count, float totalSeconds);

}  // namespace categories::tagging
