#pragma once
// gui::buildGroupBoxList: a vertical list of group boxes, one per item, whose content the caller
// fills; optional remove buttons in the headers, drag reordering by the headers and an "ADD"
// button below. The caller owns the items and rebuilds the list (clearFirst) whenever they change.

#include <cstddef>
#include <string>

#include "gui/widgets/group_box.h"
#include "util/co/watcher.h"
#include "util/types.h"

class Texture;

namespace gui {

struct GroupBoxListHeader {
    // Literal header text.
    std::string title;
    // Shown untinted; none for a title alone.
    Shared<Texture> icon;
};

struct GroupBoxListParams {
    // Receives the list and the "ADD" button; owned by a shared pointer.
    Widget* parent = nullptr;
    u64 count = 0;
    // Fills the box of item `index` and returns its header.
    Func<GroupBoxListHeader(size_t index, GroupBox& box)> buildItem;
    bool clearFirst = false;
    // Its presence adds the remove buttons.
    Func<void(size_t index)> onRemove;
    // Item `from` dropped at `to`; its presence makes the boxes draggable.
    Func<void(int from, int to)> onReorder;
    Func<void()> onAdd;
};

// Builds the list into params.parent. Moves onRemove, onReorder and onAdd out of the record;
// every handler is bound to `owner`.
void buildGroupBoxList(WatcherMaster& owner, GroupBoxListParams& params);

}  // namespace gui
