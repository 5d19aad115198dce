// The clip cutting category's timeline: made anew for every loaded video, drawn into the bottom
// panel's area, following the player's frame and routing the area's input.

#include "app/program.h"
#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_panel.h"
#include "cards/timeline/timeline_view.h"
#include "cards/video_player/video_player.h"
#include "categories/clip_cutting/clip_cutting_private.h"
#include "clip/clip.h"
#include "gui/event.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "gui/widgets/custom.h"
#include "util/log.h"

namespace category {

namespace {

// The bars of ranges: at least a second long, in rows of 30 pixels, snapping, never overlapping
// on one row.
TimelineOptions rangeTimelineOptions() {
    TimelineOptions options;
    options.minLength = 1.0f;
    options.allowRowChange = 1;
    options.dragOnPress = 1;
    options.rowHeight = 30.0f;
    options.handleWidth = 12.0f;
    options.labelScale = 0.75f;
    options.labelOffsetY = 0.0f;
    options.flatStyle = 0;
    options.removeEmptyRows = 1;
    options.cursorFollowsResize = 0;
    options.snapping = 1;
    options.avoidOverlap = 1;
    options.rippleEdits = 0;
    options.maxLabelPointSize = 100;
    options.labelAlignment = 1;
    options.paintInset = 0.0f;
    options.paintOffsetY = 0.0f;
    options.pushOnEndResize = 0;
    return options;
}

u64 ownerKeyOf(const CutRange& range) { return reinterpret_cast<u64>(&range); }

}  // namespace

TimelineEntity* ClipCutting::P::barOf(const CutRange& range) const {
    return timeline ? timeline->entityByOwner(ownerKeyOf(range)) : nullptr;
}

void ClipCutting::P::createTimeline() {
    // The old bars carry the addresses of the old ranges: both go before the new timeline.
    rangeChangedConnection.disconnect();
    selectedConnection.disconnect();
    deselectedConnection.disconnect();
    rightClickConnection.disconnect();
    timeline.reset();
    ranges.clear();
    timeline = std::make_unique<Timeline>(program.playerHost(), rangeTimelineOptions());
    // Before the notifications: the first range keeps the times it was given until its bar moves.
    resetRanges();
    timeline->onEntityRangeChanged.connect(rangeChangedConnection, [this](TimelineEntity* bar) { onBarChanged(bar); });
    auto showSelection = [this](TimelineEntity* bar) {
        for (const uniqptr<CutRange>& range : ranges)
            if (ownerKeyOf(*range) == bar->owner()) showRangeInfo(*range);
        refreshTimeline();
    };
    timeline->onEntitySelected.connect(selectedConnection, showSelection);
    timeline->onEntityDeselected.connect(deselectedConnection, showSelection);
    timeline->onEntityRightClicked.connect(rightClickConnection, [this](TimelineEntity* bar) { openRangeMenu(bar); });
}

void ClipCutting::P::buildTimelineView() {
    if (!timelineParent) return;
    timelineParent->clearChildren();
    timelineArea.reset();
    timelineView.reset();
    buildTimelinePanel(program.playerHost(), clip, timelineParent, timelineView, timelineArea);
    // The panel's split fills the parent at every layout.
    if (!timelineParent->children.empty()) {
        timelineParent->children.back()->setWidthFromParent(0);
        timelineParent->children.back()->setHeightFromParent(0);
    }
    timelineView->zoomToFit();
    timelineArea->addListener([this](const gui::Event& event) { return onKey(event); });
    timelineArea->setOnDraw(watchers, [this](gui::Painter& painter) { drawTimeline(painter); });
    // Connected again on every load: the player calls the category once per frame, never twice.
    videoPlayer->frameChanged.connect(frameConnection, [this] { followPlayerFrame(); });
}

void ClipCutting::P::drawTimeline(gui::Painter& painter) {
    if (timeline && timelineArea && timelineView) timeline->render(painter, *timelineArea, *timelineView, false);
}

void ClipCutting::P::followPlayerFrame() {
    if (!clip || !timelineView) return;
    const int frame = clip->currentFrame();
    timelineView->setFrame(frame);
    timelineView->centerOnCurrentFrame();
    // A trace of the cursor, one line each time it enters another ten frames (playback on a busy
    // machine skips frames, so the multiples of ten themselves may never come).
    if (frame / 10 != tracedTens) {
        tracedTens = frame / 10;
        log::write(log::Debug, "Clip cutting: cursor at frame {}", frame);
    }
}

bool ClipCutting::P::onTimelineInput(const gui::Event& event) {
    if (!timeline || !timelineArea || !timelineView) return false;
    if (event.kind == gui::EventKind::MouseDown) {
        // A press on the bars gives them the keys.
        gui::Widget& canvas = timelineArea->widget();
        if (gui::Root* root = canvas.root.get()) {
            const Vec2f at = root->getMousePos();
            const Vec2f origin = canvas.getAbsolutePosition();
            if (at.x >= origin.x && at.y >= origin.y && at.x <= origin.x + canvas.dimensions.x &&
                at.y <= origin.y + canvas.dimensions.y)
                canvas.focus();
        }
    }
    return timeline->handleInput(timelineArea, timelineView, event);
}

void ClipCutting::P::refreshTimeline() {
    if (!timelineParent) return;
    timelineParent->invalidate();
    if (timelineArea) timelineArea->surface().invalidate();
}

void ClipCutting::P::openRangeMenu(TimelineEntity* bar) {
    if (!timelineParent || !timeline) return;
    timeline->setEntitySelected(bar, true);
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(rangeMenu, *timelineParent, std::nullopt);
    menu->addIconButton(1, "REMOVE", "icons/x.webp", "red");
    menu->setOnSubmit(watchers, [this](u32 id) {
        if (id == 1) removeSelectedRanges();
    });
}

}  // namespace category
