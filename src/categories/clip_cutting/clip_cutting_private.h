#pragma once
// The clip cutting category's state and operations: the two faces and their widgets
// (clip_cutting.cpp), the choice and loading of the video (clip_cutting_selection.cpp), the
// ranges on the timeline with their undo (clip_cutting_ranges.cpp, clip_cutting_timeline.cpp)
// and the cutting into clips or a render (clip_cutting_cuts.cpp). Main thread only.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/categories/category_args.h"
#include "app/shell/top_panel.h"
#include "categories/clip_cutting/clip_cutting.h"
#include "categories/clip_cutting/cut_range_rules.h"
#include "gui/widget_handle.h"
#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/signal.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class CardMediaList;
class MediaDirCreatorDialog;
class Timeline;
class TimelineArea;
class TimelineView;
class VideoPlayer;
struct TimelineEntity;
struct VideoEncoderWindowHandle;
namespace clip {
class Clip;
}
namespace dialogs {
class PopupEditBox;
}
namespace gui {
class Button;
class CheckBox;
class Flow;
class Painter;
class Text;
class Widget;
struct Event;
}  // namespace gui
namespace media {
class Cut;
class Directory;
class Media;
}  // namespace media

namespace category {

// Snapshots the undo stack keeps, the shortest pause between two snapshots, and the quiet after
// which a drag of a bar pushes a new one.
inline constexpr std::size_t ClipCuttingUndoLimit = 300;
inline constexpr u64 ClipCuttingUndoThrottleMs = 500;
inline constexpr u64 ClipCuttingDragQuietMs = 1000;
// The names the popup accepts are shorter than this (in code points).
inline constexpr u32 ClipNameLengthLimit = 100;
// The settings side panel's width.
inline constexpr float ClipCuttingSettingsWidth = 248.0f;

struct ClipCutting::P {
    using Snapshot = std::vector<std::pair<float, float>>;

    P(app::Program& program, Workspace& workspace, const ClipCuttingArgs* args);
    ~P();

    // ---- faces (clip_cutting.cpp) ----
    void showMediaListFace();
    void buildLayout();
    void buildSidePanel();
    void buildToolbar();
    // The timeline's keys: the group "clip_cutting" for shortcut candidates, the timeline's own
    // handling for the rest.
    bool onKey(const gui::Event& event);
    void askResetRanges();

    // ---- selection (clip_cutting_selection.cpp) ----
    // Starts selectMedia on the workspace's runner under the category's watchers.
    void startSelectMedia(MediaID id);
    co::Task<bool> selectMedia(MediaID id);
    co::Task<bool> processSelectedMedia();

    // ---- timeline (clip_cutting_timeline.cpp) ----
    void createTimeline();
    void buildTimelineView();
    void drawTimeline(gui::Painter& painter);
    // The cursor to the clip's frame, then the view centred on it.
    void followPlayerFrame();
    // The tens of the last frame the cursor trace named (playback may skip frames).
    int tracedTens = -1;
    bool onTimelineInput(const gui::Event& event);
    void refreshTimeline();
    void openRangeMenu(TimelineEntity* bar);
    TimelineEntity* barOf(const CutRange& range) const;

    // ---- ranges (clip_cutting_ranges.cpp) ----
    CutRange* addRange(float start, float end);
    void removeRange(CutRange* range);
    void removeSelectedRanges();
    void resetRanges();
    void clearRanges();
    void cutHere();
    void pushUndo();
    void undo();
    std::vector<CutRange*> selectedRanges() const;
    void toggleSelectAll();
    void deselectAll();
    void showRangeInfo(const CutRange& range);
    void rebuildRangeList();
    void onBarChanged(TimelineEntity* bar);
    void seekClip(float seconds);
    float clipDuration() const;

    // ---- cutting (clip_cutting_cuts.cpp) ----
    void confirmCuts();
    void renderCuts();
    void askNameAndCut(Shared<media::Directory> directory, bool render);
    void askClipName(Func<void(std::string_view)> onName);
    // The name the popup proposes: the given one, else "<video> <Cut>".
    std::string proposedClipName() const;
    void cutRanges(std::string_view name, Shared<media::Directory> directory, bool render);
    // What follows the saves: onDone, else the media list; a failed save stays with a message.
    void afterSaves(std::vector<std::string> failures);

    app::Program& program;
    Workspace& workspace;
    Shared<media::Media> selectedMedia;
    media::Cut* selectedCut = nullptr;
    Shared<media::Media> sourceMedia;
    Weak<media::Media> sourceWeak;
    bool selectionIsCut = false;
    // The opening parameters, never changed.
    Optional<MediaID> media;
    Optional<float> start;
    Optional<float> end;
    std::string name;
    bool showMediaList = true;
    Func<void()> onDone;
    Optional<RangeSeconds> initialRange;
    // Largest start first after each list rebuild.
    std::vector<uniqptr<CutRange>> ranges;
    std::vector<Shared<Snapshot>> undoStack;
    u64 lastUndoPushMs = 0;
    u64 lastEntityChangeMs = 0;
    // Milliseconds of the undo throttle (getTicksMs unless a test injects a clock).
    Func<u64()> clock;
    // Set while the category places a bar itself: such changes push no snapshot.
    bool placingBar = false;
    Shared<app::TopPanel::Toolbox> undoToolbox;
    Shared<app::TopPanel::Toolbox> actionToolbox;
    // The player's frame signal and the timeline's four: each a slot of its own, connected anew
    // (never twice) on every load.
    SignalConnection<> frameConnection;
    SignalConnection<TimelineEntity*> rangeChangedConnection;
    SignalConnection<TimelineEntity*> selectedConnection;
    SignalConnection<TimelineEntity*> deselectedConnection;
    SignalConnection<TimelineEntity*> rightClickConnection;
    // Counts the saving passes finished (tests wait for them).
    u32 savesFinished = 0;

    Shared<TimelineView> timelineView;
    Shared<TimelineArea> timelineArea;
    gui::WidgetHandle rangeMenu;
    uniqptr<dialogs::PopupEditBox> namePopup;
    uniqptr<Timeline> timeline;
    uniqptr<VideoEncoderWindowHandle> encoderWindow;
    uniqptr<MediaDirCreatorDialog> dirDialog;
    uniqptr<CardMediaList> mediaList;
    Shared<clip::Clip> clip;
    VideoPlayer* videoPlayer = nullptr;

    // From the layouts.
    Shared<gui::Flow> layoutRoot;
    Shared<gui::CheckBox> selectedOnlyBox;
    Shared<gui::CheckBox> copyTaggingBox;
    Shared<gui::Button> resetButton;
    Shared<gui::Button> cutButton;
    Shared<gui::Button> selectAllButton;
    Shared<gui::Widget> timelineParent;
    Shared<gui::Text> durationText;
    Shared<gui::Flow> rangeList;

    // Declared last, destroyed first: tasks, popup, button and list callbacks stop here.
    WatcherMaster watchers;
};

}  // namespace category
