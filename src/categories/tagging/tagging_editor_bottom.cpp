#include "categories/tagging/tagging_editor_bottom.h"

#include "util/co/coro.h"

#include <algorithm>

#include "app/program.h"
#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_panel.h"
#include "cards/timeline/timeline_view.h"
#include "cards/timeline/tracks_view.h"
#include "categories/tagging/entity_event_index.h"
#include "categories/tagging/entry_decisions.h"
#include "categories/tagging/event_order.h"
#include "categories/tagging/row_height_control.h"
#include "categories/tagging/tagging_editor.h"
#include "clip/clip.h"
#include "gui/event.h"
#include "gui/layout/xml_layout.h"
#include "gui/painter.h"
#include "gui/popups/notification.h"
#include "gui/render/renderer_backend.h"
#include "gui/widget.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/button.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/split.h"
#include "util/co/task_runner.h"
#include "util/log.h"
#include "util/render/renderer.h"
#include "util/ticks.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/workspace.h"

namespace categories::tagging {

namespace {

// The header column's width beside the timeline.
constexpr float HeaderColumnWidth = 220.0f;
// Moves closer together than this belong to one undo step.
constexpr u64 MoveUndoPauseMs = 1000;

}  // namespace

gui::LayoutContract editorBottomLayoutContract() {
    using gui::WidgetType;
    return {std::string("layouts/category/tagging/editor_bottom.xml"),
            {{"tagging_timeline", WidgetType::Empty},
             {"arranger_cuts_parent", WidgetType::Empty},
             {"but_settings", WidgetType::Button},
             {"but_detach", WidgetType::Button},
             {"but_select_all", WidgetType::Button},
             {"but_auto_detect_cuts", WidgetType::Button},
             {"but_prev_cut", WidgetType::Button},
             {"but_next_cut", WidgetType::Button}}};
}

TaggingEditorBottom::TaggingEditorBottom(TaggingEditorPimpl& editor, gui::Widget& parent, PlayerHost& host,
                                         Timeline& timeline, Workspace& workspace, db::TaggingData& tagging,
                                         const Shared<clip::Clip>& clip, bool detached, Clock clock)
    : editor_(editor),
      workspace_(workspace),
      tagging_(tagging),
      timeline_(timeline),
      detached_(detached),
      clock_(clock ? std::move(clock) : Clock([] { return getTicksMs(); })) {
    // A holder of the parent's size, so that the bar can leave again without touching what else
    // the parent holds.
    Shared<gui::Empty> holder = gui::makeChild<gui::Empty>(parent);
    gui::Empty* raw = holder.get();
    holder->setOnLayout([raw] {
        if (Shared<gui::Widget> p = raw->parent.lock()) raw->setDimensions(p->getInnerSize());
    });
    holder_ = holder;
    gui::XmlLayout layout;
    try {
        layout.load(holder_, "layouts/category/tagging/editor_bottom.xml");
    } catch (...) {
        holder_->removeFromParent();
        throw;
    }
    auto any = [&](std::string_view id) {
        Shared<gui::Widget> widget = layout.getElementById(id);
        if (!widget) {
            holder_->removeFromParent();
            gui::XmlLayout::throwCannotFetchElement(id);
        }
        return widget;
    };
    auto button = [&](std::string_view id) {
        Shared<gui::Button> widget = std::dynamic_pointer_cast<gui::Button>(
            layout.getElement(id, gui::WidgetType::Button));
        if (!widget) {
            holder_->removeFromParent();
            gui::XmlLayout::throwCannotFetchElement(id);
        }
        return widget;
    };
    Shared<gui::Widget> timelineParent = any("tagging_timeline");
    Shared<gui::Widget> cutsParent = any("arranger_cuts_parent");
    Shared<gui::Button> settings = button("but_settings");
    Shared<gui::Button> detach = button("but_detach");
    Shared<gui::Button> selectAll = button("but_select_all");
    Shared<gui::Button> detectCuts = button("but_auto_detect_cuts");
    Shared<gui::Button> prevCut = button("but_prev_cut");
    Shared<gui::Button> nextCut = button("but_next_cut");

    settings->setOnClick(watchers_, [this] { editor_.program().openPreferences(TaggingPreferencesTab); });
    // Bound to the bar: closing it stops a detection that has not begun yet.
    detectCuts->setOnClick(watchers_, [this] {
        co::TaskRunner::spawn(workspace_.taskRunner(), watchers_, editor_.actionAutoDetectCuts());
    });
    detach->setOnClick(watchers_, [this] {
        if (onDetach) onDetach(!detached_);
    });
    selectAll->setOnClick(watchers_, [this] {
        editor_.selectAll();
        editor_.redrawTimeline();
    });
    prevCut->setOnClick(watchers_, [this] { gotoCut(false); });
    nextCut->setOnClick(watchers_, [this] { gotoCut(true); });

    // The row height control at the end of the buttons row; new heights rebuild the headers.
    if (Shared<gui::Widget> row = settings->parent.lock()) {
        Shared<gui::Flow> controls = gui::makeChild<gui::Flow>(*row);
        controls->setDirection(gui::FlowDirection::Right);
        controls->setInnerAlignVert(gui::AlignVert::Center);
        controls->setSpacing(4);
        buildRowHeightControl({editor_.program().settings(), timeline_, *controls, [this] { rebuildTracksView(); }});
    }

    // The timeline split: headers on the left, the timeline panel on the right.
    Shared<gui::Split> split = gui::makeChild<gui::Split>(*timelineParent, gui::SplitMode::Stretch);
    split->setWidthFromParent(0);
    split->setHeightFromParent(0);
    split->setSplitPos(HeaderColumnWidth);
    headersParent_ = split->getFirst();
    buildTimelinePanel(host, clip, split->getSecond(), view_, area_);
    area_->setOnDraw(watchers_, [this](gui::Painter& painter) {
        timeline_.render(painter, *area_, *view_, false);
        drawMarkedRange(painter);
    });
    view_->seekSignal.subscribe(watchers_, [this] {
        if (onSeek) onSeek();
    });
    view_->playingSignal.subscribe(watchers_, [this](bool playing) { onPlayingChanged(playing); });
    area_->addListener([this](const gui::Event& event) { return onCanvasInput(event); });

    // The detected cuts, scrolled and zoomed with the timeline's view.
    Shared<gui::Custom> cuts = gui::makeChild<gui::Custom>(*cutsParent);
    cuts->setWidthFromParent(0);
    cuts->setHeightFromParent(0);
    cuts->setOnDraw(watchers_, [this](gui::Painter& painter) { drawCuts(painter); });
    cutsCanvas_ = cuts;

    // The user's own edits on the timeline: the first move after a pause keeps the state before it.
    timeline_.onEntityRangeChanged.subscribe(watchers_,
                                             [this](TimelineEntity* entity) { onEntityMoved(entity->owner()); });
    // A finished drag re-places the events it moved (back into their tag's row, say).
    timeline_.onEntityDragged.subscribe(watchers_, [this](TimelineEntity* entity) {
        editor_.markEventChanged(editor_.eventIndex().handleOf(entity->owner()));
    });
    timeline_.onEntityDoubleClicked.subscribe(watchers_,
                                              [this](TimelineEntity* entity) { onEntityDoubleClicked(entity); });
    timeline_.onEntityRightClicked.subscribe(watchers_, [this](TimelineEntity* entity) { onEntityContext(entity); });

    // Reopening the tagging starts where it was left, inside the clip.
    const WorkspaceTaggingState& state = workspace_.taggingState();
    if (state.lastTime) {
        float at = std::max(0.0f, *state.lastTime);
        if (clip)
            at = std::min(at, clip->duration());
        else
            at = 0.0f;
        editor_.seekTo(at);
    }
    rebuildTracksView();
}

TaggingEditorBottom::~TaggingEditorBottom() {
    WorkspaceTaggingState& state = workspace_.taggingState();
    rememberLastMedia(state, tagging_.resolveMediaId(workspace_));
    state.lastTime.reset();
    if (view_) state.lastTime = currentTime();
    tracksView_.reset();
    rowMenu_.close();
    clearRows();
    area_.reset();
    view_.reset();
    cutsCanvas_.reset();
    if (holder_) holder_->removeFromParent();
}

float TaggingEditorBottom::currentTime() const {
    // Without footage the view has no frames to count: the editor keeps the time itself.
    if (!view_ || !editor_.clip() || view_->fps() <= 0.0f) return editor_.currentTime();
    return static_cast<float>(view_->currentFrame()) / view_->fps();
}

void TaggingEditorBottom::setCursor(float seconds) {
    if (view_ && !view_->isScrubbing()) view_->setFrame(static_cast<i32>(seconds * view_->fps()));
}

void TaggingEditorBottom::refresh() {
    if (area_) area_->surface().invalidate();
    if (cutsCanvas_) cutsCanvas_->invalidate();
}

void TaggingEditorBottom::syncTime(u8 mode) {
    const float t = currentTime();
    const bool moved = t != editor_.currentTime();
    // The editor's seek puts the clip at the time less its shift, never before its start.
    if (mode == 2 || (mode == 1 && moved)) editor_.seekTo(t);
    editor_.extendRunningEvents();
    setCursor(t);
}

void TaggingEditorBottom::gotoTag(bool next, bool sameTagOnly) {
    const float now = editor_.currentTime();
    Optional<Uuid> tag;
    if (sameTagOnly) {
        const std::vector<tagging_data::EntityHandle> selected = editor_.selectedEventHandles();
        if (selected.size() != 1) {
            if (view_)
                gui::notify(view_->widget(), gui::NotificationTitle::ERROR,
                            editor_.program().translate("TAGGING.ONE_SELECT_REQUIRED"));
            return;
        }
        const tagging_data::TagEntity* event = tagging_.entities.find(selected.front());
        if (!event) return;
        tag = event->tag;
    }
    if (const Optional<float> target = neighbourEventStart(tagging_, now, next, tag)) {
        log::write(log::Debug, "Tagging: jumped to the event at {:.2f}", *target);
        seek(1, *target);
    }
}

void TaggingEditorBottom::gotoCut(bool next) {
    if (const Optional<float> target = neighbourCut(tagging_.autocut.cells, editor_.currentTime(), next))
        seek(1, *target);
}

void TaggingEditorBottom::seek(u8, float seconds) { editor_.seekTo(seconds); }

void TaggingEditorBottom::onEntityMoved(u64 ownerKey) {
    const tagging_data::EntityHandle handle = editor_.eventIndex().handleOf(ownerKey);
    tagging_data::TagEntity* event = tagging_.entities.find(handle);
    if (!event) return;
    const u64 now = clock_();
    if (!everMoved_ || now > lastMoveMs_ + MoveUndoPauseMs) editor_.beginChange();
    everMoved_ = true;
    lastMoveMs_ = now;
    TimelineEntity* entity = timeline_.entityByOwner(ownerKey);
    if (!entity) return;
    event->timeStart = entity->start;
    event->timeEnd = entity->end;
    tagging_.markChanged();
    editor_.markEventChanged(handle);
}

void TaggingEditorBottom::drawCuts(gui::Painter& painter) {
    if (!cutsCanvas_ || !view_ || !area_ || tagging_.autocut.cells.empty()) return;
    gui::RendererBackend* backend = gui::rendererBackendOf(*cutsCanvas_);
    if (!backend) return;
    const Vec2f origin = painter.currentTransform();
    // Times map through the view onto the track area, which starts right of the headers.
    const float areaX = origin.x + area_->widget().getAbsolutePosition().x - cutsCanvas_->getAbsolutePosition().x;
    const float height = cutsCanvas_->dimensions.y;
    const float left = origin.x;
    const float right = origin.x + cutsCanvas_->dimensions.x;
    for (const CutOverlayRect& rect :
         cutOverlayRects(tagging_.autocut.cells, [&](float seconds) { return areaX + view_->timeToPixel(seconds); })) {
        const float x0 = std::max(rect.x0, std::max(left, areaX));
        const float x1 = std::min(rect.x1, right);
        if (x1 <= x0) continue;
        backend->renderer().drawRect(rect.color, {x0, origin.y}, {x1 - x0, height});
    }
}

}  // namespace categories::tagging
