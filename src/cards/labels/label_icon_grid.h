#pragma once
// The label icon grid: one row of small toggle buttons, one per entry of the predefined label
// list, each showing its label's icon. Screens use it as a label filter: a button at full
// strength is a selected label, a faint one is not. Every click toggles one label and reports the
// whole selection. GUI thread only.
//
//   buildLabelIconGrid(workspace::labelOrder(ws), watchers, *grid,
//                      [this](const LabelSelection& labels) { filterBy(labels); }, {});

#include <functional>
#include <unordered_set>
#include <vector>

#include "util/uuid.h"
#include "workspace/labels.h"

class WatcherMaster;

namespace gui {
class Grid;
}

using LabelSelection = std::unordered_set<Uuid>;

// Appends a button per entry to `grid` (which is not emptied first) and lays the grid out as one
// row. The buttons share one copy of `selected`; the caller's set is never changed. The click
// handlers live as long as `owner`.
void buildLabelIconGrid(const std::vector<LabelOrderEntry>& labels, WatcherMaster& owner, gui::Grid& grid,
                        const std::function<void(const LabelSelection&)>& onChange, const LabelSelection& selected);
