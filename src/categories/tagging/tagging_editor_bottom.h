#pragma once
// The tagging editor's bottom bar, built from "layouts/category/tagging/editor_bottom.xml": the
// buttons (settings, detach, select all, cut detection, previous and next cut) with the row height
// control, the strip of detected cuts, and the timeline split into the tag row headers on the left
// and the timeline panel (ruler and the track area in which the editor's Timeline draws one bar
// per tagged event) on the right. It writes moves on the timeline back into the events, jumps
// between events and cuts, and on teardown remembers the tagging's media and time.

#include <map>
#include <vector>

#include "categories/tagging/marked_range.h"
#include "gui/layout/layout_contract.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"

class PlayerHost;
class Timeline;
class TimelineArea;
class TimelineView;
class TracksView;
class Workspace;
struct TimelineEntity;

namespace clip {
class Clip;
}
namespace db {
class TaggingData;
}
namespace gui {
class Flow;
class Painter;
class Rectangle;
class Text;
class Widget;
struct Event;
}  // namespace gui

namespace categories::tagging {

class TaggingEditorPimpl;

// The layout's elements, in the order the bar fetches them.
gui::LayoutContract editorBottomLayoutContract();

// A row header's name colour on the tag's colour: black on light colours (a component sum above
// 1.5), else white.
Vec4f rowHeaderTextColor(Vec3f tagColor);
// The header texts' point size for a row height: min(height - 4, 14), whole points.
u32 rowHeaderPointSize(float rowHeight);

// One rectangle of the cuts overlay, in the canvas's own x (from the canvas's left edge).
struct CutOverlayRect {
    float x0 = 0.0f;
    float x1 = 0.0f;
    Vec4f color{};
};
// The segments (each in its boundary's colour at half opacity, from the previous boundary or 0)
// and then the 2-pixel boundary lines (white at a quarter), with `toX` mapping seconds to x.
template <class Cuts, class ToX>
std::vector<CutOverlayRect> cutOverlayRects(const Cuts& cuts, ToX toX) {
    std::vector<CutOverlayRect> rects;
    float previous = 0.0f;
    for (const auto& [at, color] : cuts) {
        rects.push_back({toX(previous), toX(at), Vec4f{color.x, color.y, color.z, 0.5f}});
        previous = at;
    }
    for (const auto& [at, color] : cuts) rects.push_back({toX(at) - 1.0f, toX(at) + 1.0f, Vec4f{1, 1, 1, 0.25f}});
    return rects;
}

// The marked range's rectangle over the tag rows (white at a quarter), none while it is hidden.
template <class ToX>
Optional<CutOverlayRect> markedRangeRect(const MarkedRange& range, ToX toX) {
    if (!range.shown) return {};
    return CutOverlayRect{toX(range.start), toX(range.end), Vec4f{1, 1, 1, 0.25f}};
}

// The preferences tab the bar's settings button opens: the tagging tab.
inline constexpr i32 TaggingPreferencesTab = 2;

class TaggingEditorBottom {
public:
    using Clock = Func<u64()>;

    // Builds the bar into `parent` (the program's bottom panel, or the detached window's content).
    // Raises "Cannot fetch element {}" for a missing or mistyped layout element. `clock` reads
    // milliseconds for the move write-back's pause (getTicksMs when empty).
    TaggingEditorBottom(TaggingEditorPimpl& editor, gui::Widget& parent, PlayerHost& host, Timeline& timeline,
                        Workspace& workspace, db::TaggingData& tagging, const Shared<clip::Clip>& clip,
                        bool detached = false, Clock clock = {});
    // Takes the bar out and remembers the tagging's media and the cursor's time in the workspace.
    ~TaggingEditorBottom();
    TaggingEditorBottom(const TaggingEditorBottom&) = delete;
    TaggingEditorBottom& operator=(const TaggingEditorBottom&) = delete;

    // Moves the cursor to a time of the tagging's time line.
    void setCursor(float seconds);
    // The row headers' counts and names again (after tag edits and removals).
    void refreshRows();
    void refresh();
    bool isDetached() const { return detached_; }

    TimelineView* view() const { return view_.get(); }
    TimelineArea* area() const { return area_.get(); }
    gui::Widget* cutsCanvas() const { return cutsCanvas_.get(); }
    // The current cursor time: frame / fps of the view.
    float currentTime() const;

    // Brings the editor to the view's time: 0 follows the player, 1 also seeks the clip when the
    // time moved, 2 seeks it even when not. Running events stretch and the cursor moves in every
    // mode.
    void syncTime(u8 mode);

    // ---- jumps ----
    // To the neighbouring event start (of the one selected event's tag with `sameTagOnly`, which
    // asks for exactly one selected event); nothing when there is none.
    void gotoTag(bool next, bool sameTagOnly);
    // To the neighbouring detected cut.
    void gotoCut(bool next);
    // The editor's seek, so that the player and the cursor move together.
    void seek(u8 mode, float seconds);
    // A live stream recording the tagging's media sets the timeline's length to what it has
    // recorded so far; the cursor stays.
    void updateLiveLength();

    // ---- handlers of the timeline, its view and the tag track canvas ----
    // Describe the event, or edit its range, as the settings ask.
    void onEntityDoubleClicked(TimelineEntity* entity);
    // The event menu, extended by the timeline's own entries.
    void onEntityContext(TimelineEntity* entity);
    // The view's own playback: the player pauses and gives up its controls while it runs.
    void onPlayingChanged(bool playing);
    bool scrubbing() const { return scrub_; }
    // Timeline input, the timeline's key actions, then the editor's keys.
    bool onCanvasInput(const gui::Event& event);

    // ---- row headers ----
    // The header column anew (a tag row came or went, the row height changed); nothing once the
    // bar's widgets are gone.
    void rebuildTracksView();
    // The header of a row: built once, with the tag's colour, event count and name.
    void makeRowHeader(i32 row, gui::Widget& parent);
    // Mouse buttons on a header: 1 toggles the tag's events, 3 opens the row menu.
    void onRowHeaderMouse(i32 row, int button);
    // The row menu: 1 selects the tag's events, 2 removes them (asking above five).
    void onRowMenuChoice(i64 tag, u32 id);
    // The header band of a tag while it exists.
    Shared<gui::Widget> rowHeaderOf(i64 tag) const;
    u32 rowHeadersBuilt() const { return headersBuilt_; }

    // A seek on the ruler (the clip has moved); the editor lets the player follow.
    Func<void()> onSeek;
    // Runs on "but_detach" with the wanted detached state.
    Func<void(bool)> onDetach;

private:
    struct RowEntry {
        Weak<gui::Widget> band;
        Weak<gui::Flow> content;
        Weak<gui::Text> count;
        Weak<gui::Text> name;
        u64 generation = 0;
        bool occupied = false;
    };
    struct RowKey {
        u32 index = 0;
        u64 generation = 0;
    };

    RowEntry* rowEntry(i64 tag);
    void buildRowHeader(RowEntry& entry, i32 row, gui::Widget& parent, u32 pointSize, i64 tag, float height);
    void refreshRow(RowEntry& entry, i64 tag);
    void clearRows();
    void toggleTagSelection(i64 tag);
    void drawCuts(gui::Painter& painter);
    void drawMarkedRange(gui::Painter& painter);
    // Headers for shown rows whose tag came after the row was made (free rows gain tags without
    // gaining tracks).
    void fillMissingHeaders();
    void onEntityMoved(u64 ownerKey);

    TaggingEditorPimpl& editor_;
    Workspace& workspace_;
    db::TaggingData& tagging_;
    Timeline& timeline_;
    bool detached_;
    Clock clock_;
    // Set while the view plays on its own.
    bool scrub_ = false;
    u64 lastMoveMs_ = 0;
    bool everMoved_ = false;
    Shared<gui::Widget> holder_;
    Weak<gui::Widget> headersParent_;
    Shared<TimelineView> view_;
    Shared<TimelineArea> area_;
    Shared<gui::Widget> cutsCanvas_;
    uniqptr<TracksView> tracksView_;
    std::map<i64, RowKey> rowKeys_;
    std::vector<RowEntry> rows_;
    u64 rowGeneration_ = 0;
    u32 headersBuilt_ = 0;
    gui::WidgetHandle rowMenu_;
    // Declared last, destroyed first: the buttons, the area's drawing and input stop here.
    WatcherMaster watchers_;
};

}  // namespace categories::tagging
