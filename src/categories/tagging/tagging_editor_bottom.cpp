#include "categories/tagging/tagging_editor_bottom.h"

#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_panel.h"
#include "cards/timeline/timeline_view.h"
#include "categories/tagging/entry_decisions.h"
#include "categories/tagging/event_order.h"
#include "categories/tagging/tagging_editor.h"
#include "gui/popups/notification.h"
#include "app/program.h"
#include "clip/clip.h"
#include "gui/event.h"
#include "gui/widget.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/empty.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/workspace.h"

namespace categories::tagging {

TaggingEditorBottom::TaggingEditorBottom(TaggingEditorPimpl& editor, gui::Widget& parent, PlayerHost& host,
                                         Timeline& timeline, Workspace& workspace, db::TaggingData& tagging,
                                         const Shared<clip::Clip>& clip)
    : editor_(editor),
      workspace_(workspace), tagging_(tagging), timeline_(timeline) {
    // A holder of the parent's size, so that the panel can leave again without touching
    // what else the parent holds.
    Shared<gui::Empty> holder = gui::makeChild<gui::Empty>(parent);
    gui::Empty* raw = holder.get();
    holder->setOnLayout([raw] {
        if (Shared<gui::Widget> p = raw->parent.lock()) raw->setDimensions(p->getInnerSize());
    });
    holder_ = holder;
    buildTimelinePanel(host, clip, holder_, view_, area_);
    area_->setOnDraw(watchers_, [this](gui::Painter& painter) { timeline_.render(painter, *area_, *view_, false); });
    view_->seekSignal.subscribe(watchers_, [this] {
        if (onSeek) onSeek();
    });
    area_->addListener([this, area = Weak<TimelineArea>(area_), view = Weak<TimelineView>(view_)](const gui::Event& event) {
        return timeline_.handleInput(area.lock(), view.lock(), event);
    });
}

TaggingEditorBottom::~TaggingEditorBottom() {
    rememberLastMedia(workspace_.taggingState(), tagging_.resolveMediaId(workspace_));
    area_.reset();
    view_.reset();
    if (holder_) holder_->removeFromParent();
}

void TaggingEditorBottom::setCursor(float seconds) {
    if (view_ && !view_->isScrubbing()) view_->setFrame(static_cast<i32>(seconds * view_->fps()));
}

void TaggingEditorBottom::refreshRows() { refresh(); }

void TaggingEditorBottom::refresh() {
    if (area_) area_->surface().invalidate();
}

void TaggingEditorBottom::gotoTag(bool next, bool sameTagOnly) {
    const float now = editor_.currentTime();
    Optional<Uuid> tag;
    if (sameTagOnly) {
        const std::vector<tagging_data::EntityHandle> selected = editor_.selectedEventHandles();
        if (selected.size() != 1) {
            gui::Widget* anchor = view_ ? &view_->widget() : nullptr;
            if (anchor)
                gui::notify(*anchor, gui::NotificationTitle::ERROR,
                            editor_.program().translate("TAGGING.ONE_SELECT_REQUIRED"));
            return;
        }
        const tagging_data::TagEntity* event = tagging_.entities.find(selected.front());
        if (!event) return;
        tag = event->tag;
    }
    if (const Optional<float> target = neighbourEventStart(tagging_, now, next, tag)) seek(1, *target);
}

void TaggingEditorBottom::gotoCut(bool next) {
    if (const Optional<float> target = neighbourCut(tagging_.autocut.cells, editor_.currentTime(), next))
        seek(1, *target);
}

void TaggingEditorBottom::seek(u8, float seconds) { editor_.seekTo(seconds); }

void TaggingEditorBottom::rebuildTracksView() { refresh(); }

}  // namespace categories::tagging
