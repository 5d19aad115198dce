#include "cards/timeline/tracks_view.h"

#include <algorithm>

#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_area.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widget.h"
#include "gui/widgets/rectangle.h"
#include "util/co/event_queue.h"

TracksView::TracksView(gui::Widget& container, TimelineArea& view, Timeline& timeline, RowCallback rowCallback)
    : container_(&container), view_(&view), rowCallback_(std::move(rowCallback)), timeline_(&timeline) {
    view.verticalScrollSignal.connect(viewConnection_, [this] { rebuild(); });
    timeline.onTrackAdded.connect(timelineConnection_, [this](TimelineTrack* track) { onTrackAdded(track); });
    // The hook outlives nothing: it checks the view's scope first and is cleared on destruction.
    container.setOnLayout([this, alive = watcherMaster_.makeWatcher()] {
        if (alive->isValid()) scheduleRebuild();
    });
    rebuild();
}

TracksView::~TracksView() {
    timelineConnection_.disconnect();
    viewConnection_.disconnect();
    container_->setOnLayout({});
    releaseAllRows();
    rowCallback_ = nullptr;
    watcherMaster_.cancelAll();
}

TracksView::RowMap::iterator TracksView::releaseRow(RowMap::iterator row) {
    if (Shared<gui::Widget> widget = row->second.lock()) widget->removeFromParent();
    return rows_.erase(row);
}

void TracksView::releaseAllRows() {
    for (auto it = rows_.begin(); it != rows_.end();) it = releaseRow(it);
}

void TracksView::rebuild() {
    const float top = container_->getAbsolutePosition().y;
    const float height = container_->dimensions.y;
    const i32 first = timeline_->rowAt(*view_, top);
    const i32 last = timeline_->rowAt(*view_, top + height);

    for (auto it = rows_.begin(); it != rows_.end();) it = it->first < first ? releaseRow(it) : std::next(it);
    for (auto it = rows_.begin(); it != rows_.end();) it = it->first > last ? releaseRow(it) : std::next(it);

    const Vec4f dark = [&] {
        Vec4f color = container_->root ? container_->root->getColor("background_dark") : Vec4f{0, 0, 0, 1};
        color.w = 1.0f;
        return color;
    }();
    for (i32 i = std::max(first, 0); i <= last; ++i) {
        if (rows_.contains(i)) continue;
        Shared<gui::Rectangle> row = gui::makeChild<gui::Rectangle>(*container_);
        row->setColor(dark);
        rows_.emplace(i, row);
        if (rowCallback_) rowCallback_(i, *row);
    }

    const float viewTop = view_->widget().getAbsolutePosition().y;
    const float containerTop = container_->getAbsolutePosition().y;
    for (const auto& [index, weak] : rows_) {
        Shared<gui::Widget> row = weak.lock();
        if (!row) continue;
        const float rowY = viewTop + timeline_->rowTop(*view_, static_cast<u32>(index));
        const float nextY = viewTop + timeline_->rowTop(*view_, static_cast<u32>(index + 1));
        row->setRect({0.0f, rowY - containerTop}, {container_->dimensions.x, nextY - rowY});
    }
}

void TracksView::refresh() {
    releaseAllRows();
    rebuild();
}

void TracksView::setTimeline(Timeline& timeline) {
    timeline_ = &timeline;
    // Added tracks of the new timeline count from now on; the old one may be about to go.
    timeline.onTrackAdded.connect(timelineConnection_, [this](TimelineTrack* track) { onTrackAdded(track); });
}

std::map<i32, Shared<gui::Widget>> TracksView::rows() const {
    std::map<i32, Shared<gui::Widget>> out;
    for (const auto& [index, weak] : rows_) out.emplace(index, weak.lock());
    return out;
}

void TracksView::onTrackAdded(TimelineTrack* track) {
    const auto index = static_cast<i32>(timeline_->trackIndex(track));
    auto row = rows_.find(index);
    if (row == rows_.end()) return;
    releaseRow(row);
    rebuild();
}

void TracksView::scheduleRebuild() {
    gui::PhysicalWindow* window = container_->getPhysicalWindow();
    if (!window) return;
    window->eventQueue()->post(watcherMaster_, [this] { rebuild(); });
}
