#pragma once
// The column of track headers beside a timeline: one dark row widget per visible track row,
// lined up with the track area and scrolled with it. Only visible rows exist; a row that scrolls
// in is created and handed to the owner's row callback, which fills it (name, toggles ...).
//
//   tracksView_ = std::make_unique<TracksView>(*container, *area, *timeline,
//                                              [this](i32 row, gui::Widget& cell) { ... });
//
// Main thread only. The owner keeps the container alive for the view's life.

#include <map>

#include "util/co/watcher.h"
#include "util/signal.h"
#include "util/types.h"

class Timeline;
class TimelineArea;
class TimelineTrack;
namespace gui {
class Widget;
}

class TracksView {
public:
    using RowCallback = Func<void(i32 row, gui::Widget& rowWidget)>;

    // `view` is the track area whose vertical offset and position place the rows.
    TracksView(gui::Widget& container, TimelineArea& view, Timeline& timeline, RowCallback rowCallback);
    // Every live row leaves the container; a rebuild still queued is dropped.
    ~TracksView();
    TracksView(const TracksView&) = delete;
    TracksView& operator=(const TracksView&) = delete;

    // Drops the rows that left the visible range, creates those that entered it, places all.
    void rebuild();
    // Every visible row anew (and through the row callback again).
    void refresh();
    // Geometry and track indices come from `timeline` from now on, and so do its added tracks;
    // rows already shown keep their contents until refresh.
    void setTimeline(Timeline& timeline);

    // The materialised rows' widgets (null for a row destroyed elsewhere), ascending by row.
    std::map<i32, Shared<gui::Widget>> rows() const;

private:
    using RowMap = std::map<i32, Weak<gui::Widget>>;
    RowMap::iterator releaseRow(RowMap::iterator row);
    void releaseAllRows();
    void onTrackAdded(TimelineTrack* track);
    void scheduleRebuild();

    gui::Widget* container_;
    TimelineArea* view_;
    RowCallback rowCallback_;
    Timeline* timeline_;
    RowMap rows_;
    SignalConnection<> viewConnection_;
    SignalConnection<TimelineTrack*> timelineConnection_;
    // Declared last, destroyed first: the layout hook and queued rebuilds stop here.
    WatcherMaster watcherMaster_;
};
