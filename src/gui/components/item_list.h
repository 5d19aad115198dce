#pragma once
// gui::buildItemList: fills a caller's flow with a list of clickable item rows. The caller owns
// the items and rebuilds the whole list (clearFirst) whenever they change; each optional part of
// a row (check box, remove button, decorations, drag handle) and the "ADD" button after the rows
// is switched on by the presence of its callback.

#include <cstddef>
#include <optional>
#include <string>

#include "gui/widgets/flow.h"
#include "util/co/watcher.h"
#include "util/math/generic_vec.h"
#include "util/types.h"

class Texture;

namespace gui {

class Button;

struct ItemListEntry {
    // Literal text of the item button; callers translate and format it themselves.
    std::string text;
    Shared<Texture> icon;
    Vec3f iconColor{1.0f, 1.0f, 1.0f};
    // Initial state of the row's check box.
    bool checked = false;
    // The icon at scale 1 with the texture's own aspect (thumbnails) instead of a square icon.
    bool fullIcon = false;
};

struct ItemListParams {
    // The caller's flow that receives everything; owned by a shared pointer.
    Flow* list = nullptr;
    u64 count = 0;
    // Describes row `index`; receives the row's freshly made item button.
    Func<ItemListEntry(size_t index, Shared<Button>& button)> getItem;
    std::optional<float> width;
    std::optional<i32> ptSize;
    // Height of the item buttons and side of the check box, remove button and drag handle.
    float rowHeight = 24.0f;
    bool hideWhenEmpty = false;
    float iconScale = 0.7f;
    // 0 down, 1 right, 2 box_right, as the flow's XML attribute.
    i32 direction = 0;
    bool showNoResults = false;
    bool clearFirst = false;
    Func<void(size_t index, int mouseButton)> onClick;
    // Returns the state the box shall show; its presence adds the check boxes.
    Func<bool(size_t index, bool state)> onCheck;
    Func<void(size_t index, Flow& row)> decorateRow;
    Func<void(size_t index)> onRemove;
    // A row dragged from `from` and dropped at `to`; its presence makes the rows draggable.
    Func<void(int from, int to)> onReorder;
    Func<void()> onAdd;
};

// Builds the list into params.list. Moves onClick, onCheck, onRemove, onReorder and onAdd out of
// the record; every handler kept by the widgets is bound to `owner`.
void buildItemList(WatcherMaster& owner, ItemListParams& params);

}  // namespace gui
