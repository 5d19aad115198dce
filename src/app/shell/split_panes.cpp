#include "app/shell/split_panes.h"

#include "gui/widgets/buffered.h"
#include "gui/widgets/split.h"

namespace app {

gui::Widget* splitPane(gui::Split& split, int index) {
    if (index == 0) return split.getFirst().get();
    if (index == 1) return split.getSecond().get();
    return nullptr;
}

void setSplitPaneVisible(gui::Split& split, int index, bool visible) {
    if (index == 0) split.setFirstVisible(visible);
    if (index == 1) split.setSecondVisible(visible);
}

}  // namespace app
