#pragma once
// The tagging editor's bottom bar: the timeline panel (ruler with the playback bar, and the track
// area in which the editor's Timeline draws one bar per tag instance). The row headers, the cut
// track and the bar's buttons come with the tagging timeline; this holds their place. Its
// teardown remembers the tagging's media for the category's resume question.

#include "util/co/watcher.h"
#include "util/types.h"

class PlayerHost;
class Timeline;
class TimelineArea;
class TimelineView;
class Workspace;

namespace clip {
class Clip;
}
namespace db {
class TaggingData;
}
namespace gui {
class Widget;
}

namespace categories::tagging {

class TaggingEditorPimpl;

class TaggingEditorBottom {
public:
    // Builds the panel into `parent` (the program's bottom panel).
    TaggingEditorBottom(TaggingEditorPimpl& editor, gui::Widget& parent, PlayerHost& host, Timeline& timeline,
                        Workspace& workspace, db::TaggingData& tagging, const Shared<clip::Clip>& clip);
    // Takes the panel out and stores the tagging's media (none for a tagging without footage)
    // as the workspace's last tagged media.
    ~TaggingEditorBottom();
    TaggingEditorBottom(const TaggingEditorBottom&) = delete;
    TaggingEditorBottom& operator=(const TaggingEditorBottom&) = delete;

    // Moves the cursor to a time of the tagging's time line.
    void setCursor(float seconds);
    // Redraws the rows after instances changed.
    void refreshRows();
    void refresh();

    TimelineView* view() const { return view_.get(); }

    // ---- jumps ----
    // To the neighbouring event start (of the one selected event's tag with `sameTagOnly`, which
    // asks for exactly one selected event); nothing when there is none.
    void gotoTag(bool next, bool sameTagOnly);
    // To the neighbouring detected cut.
    void gotoCut(bool next);
    // The editor's seek, so that the player and the cursor move together.
    void seek(u8 mode, float seconds);
    // The row headers anew (a tag row came or went, the row height changed).
    void rebuildTracksView();

    // A seek on the ruler (the clip has moved); the editor lets the player follow.
    Func<void()> onSeek;
    TimelineArea* area() const { return area_.get(); }

private:
    TaggingEditorPimpl& editor_;
    Workspace& workspace_;
    db::TaggingData& tagging_;
    Timeline& timeline_;
    Shared<gui::Widget> holder_;
    Shared<TimelineView> view_;
    Shared<TimelineArea> area_;
    // Declared last, destroyed first: the area's drawing and input stop here.
    WatcherMaster watchers_;
};

}  // namespace categories::tagging
