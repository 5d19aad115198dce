#include "cards/timeline/timeline_panel.h"

#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_view.h"
#include "gui/root.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/split.h"

void buildTimelinePanel(PlayerHost& program, const Shared<clip::Clip>& clip, const Shared<gui::Widget>& parent,
                        Shared<TimelineView>& viewOut, Shared<TimelineArea>& areaOut, const Shared<gui::Widget>& bar) {
    if (!parent) throw std::bad_weak_ptr();
    Shared<gui::Widget> self = parent->shared_from_this();
    Shared<gui::Split> split = gui::makeChild<gui::Split>(*self, gui::SplitMode::Stretch);
    split->setVertical();
    split->setSplitPos(32.0f);
    if (gui::Root* root = self->root.get()) {
        split->setFirstBackground(root->getColor("background_black"));
        split->setSecondBackground(root->getColor("background_dark"));
    }
    Shared<TimelineView> view = TimelineView::create({split->getFirst(), &program, clip, bar});
    Shared<TimelineArea> area = TimelineArea::create(split->getSecond(), *view, clip);
    view->attachArea(area.get());
    viewOut = view;
    areaOut = area;
    if (bar) {
        if (Shared<gui::Widget> barParent = bar->parent.lock(); barParent && barParent->children.size() >= 2) {
            barParent->moveChildToIndex(bar.get(), static_cast<u32>(barParent->children.size() - 2));
        }
    }
}
