#pragma once
// The camera angles of the open tagging as small players kept in step with the editor's time:
// the master footage first, then every attached stream, each shown at the editor's time plus its
// time shift. In the sidebar (the side panel the tag list gives up) a click puts an angle into the
// editor's main player; in the grid (the editor's video split) or a window of its own the
// master's player drives the editor. Each angle has a menu to play, rename, shift or remove it.
//
// Angles are always rebuilt from the document and find their stream record by media uuid when
// they act, so undo, attaching and removing never leave one pointing at a stale record. Every
// callback is bound to the view's or the angle's watchers.

#include <string>
#include <string_view>
#include <vector>

#include "gui/layout/layout_contract.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/tagging_document/tagging_types.h"

class VideoPlayer;
class VideoPlayerControls;

namespace clip {
class Clip;
}
namespace db {
class TaggingData;
}
namespace gui {
class Button;
class ContextMenu;
class DropdownList;
class Flow;
class Grid;
class Popup;
class ScrollBox;
class Split;
class Text;
class Widget;
}  // namespace gui
namespace dialogs {
class PopupEditBox;
}

namespace categories::tagging {

class TaggingEditorPimpl;
class TimeShiftPopup;

// "layouts/category/tagging/streams_view.xml": the ids the view fetches and their kinds.
gui::LayoutContract streamsViewLayoutContract();

// The first record of the document's attached streams with that media; null when none.
tagging_data::AttachedStream* findAttachedStream(db::TaggingData& tagging, const Uuid& media);

// Whether the clip shows that media.
bool clipShowsMedia(const Shared<clip::Clip>& clip, const Uuid& media);

// Menu entry ids of an angle's menu.
enum class AngleMenuEntry : u32 { remove = 1, play = 2, rename = 3, timeShift = 4 };

class StreamsView {
public:
    class AngleEntry {
    public:
        AngleEntry(StreamsView& view, const Uuid& media, bool master);
        // Hands the editor's active-player role on first when this angle's player holds it.
        ~AngleEntry();
        AngleEntry(const AngleEntry&) = delete;
        AngleEntry& operator=(const AngleEntry&) = delete;

        StreamsView& view;
        // Sidebar: the angle's button; otherwise an empty container in the grid.
        Weak<gui::Widget> cell;
        // Holds the player, the label row and the badges (the cell itself outside the sidebar).
        Weak<gui::Widget> host;
        // Sidebar only: the cell button, disabled while the angle is out of range.
        Weak<gui::Button> selectButton;
        bool clipRequested = false;
        Shared<clip::Clip> preview;
        Shared<VideoPlayer> player;
        Uuid mediaUuid;
        Weak<gui::Text> shiftLabel;
        Weak<gui::Text> nameLabel;
        Weak<gui::Widget> nowPlayingBadge;
        Weak<gui::Widget> outOfRangeBadge;
        bool master = false;
        // Declared last, destroyed first: the cell's click and the preview request stop here.
        WatcherMaster watchers;

        // The angle's record in the document, looked up now; null for the master.
        tagging_data::AttachedStream* stream() const;
        // The shift of its record, 0 for the master or a record gone meanwhile.
        float timeShift() const;
        bool showsNowPlaying() const { return !nowPlayingBadge.expired(); }
        bool showsOutOfRange() const { return !outOfRangeBadge.expired(); }
    };

    // Builds the view into `parent`. Raises "Cannot fetch element {}" for a broken layout; then
    // nothing of the view stays in the parent.
    StreamsView(gui::Widget& parent, tagging_data::StreamViewMode mode, TaggingEditorPimpl& editor);
    ~StreamsView();
    StreamsView(const StreamsView&) = delete;
    StreamsView& operator=(const StreamsView&) = delete;

    tagging_data::StreamViewMode mode() const { return mode_; }
    bool isSidebar() const { return mode_ == tagging_data::StreamViewMode::sidebar; }
    // The sidebar flow, or the grid while it exists.
    gui::Widget* playersContainer() const;
    gui::DropdownList* modeDropdown() const;
    gui::Widget* layoutRoot() const;
    VideoPlayerControls* controlBar() const { return controlBar_.get(); }

    // ---- the angles ----
    void buildAngles();
    void clearAngles();
    // After the editor restored its document from the undo history.
    void rebuild();
    void onStreamsChanged();
    void onTimeChanged();
    // Every preview to `seconds` of the editor's time line, before the editor itself moves there.
    void seek(float seconds);

    const std::vector<uniqptr<AngleEntry>>& angles() const { return angles_; }
    // The first angle of the media; null when none.
    AngleEntry* findAngle(const Uuid& media) const;
    AngleEntry& addAngle(const Uuid& media, bool master);
    void loadPreview(AngleEntry& angle, bool syncMain);
    void setNowPlaying(AngleEntry& angle, bool show);
    void syncAngle(AngleEntry& angle);
    void updateTimeShiftLabel(AngleEntry& angle);
    // Sidebar: the angle goes into the editor's main player at the editor's time, then `then`
    // runs; otherwise only `then` runs.
    void playAngle(AngleEntry& angle, Func<void()> then = {});
    // The "stream_N" keys (index N - 1; 0 is the master).
    void playAngleAt(u32 index);

    // ---- the angle menu ----
    void openAngleMenu(const Uuid& media);
    void onAngleMenu(const Uuid& media, u32 id);
    void editTimeShift(const Uuid& media);
    void openTimeShiftPopup(const Uuid& media);
    void onTimeShiftChosen(const Uuid& media, float shift);
    void openRenamePopup(const Uuid& media);
    void onRenamed(const Uuid& media, std::string_view text);
    void onRemoveConfirmed(const Uuid& media, bool yes);
    gui::ContextMenu* openMenu() const;
    TimeShiftPopup* timeShiftPopup() const { return timeShiftPopup_.get(); }
    dialogs::PopupEditBox* renamePopup() const { return renamePopup_.get(); }

private:
    void buildModeDropdown(gui::Widget& flowSettings);
    void syncAngleAt(AngleEntry& angle, float editorTime);
    void showOutOfRange(AngleEntry& angle);
    void buildLabelRow(AngleEntry& angle, gui::Widget& host, const std::string& name);
    // Pauses the player that drives the editor before a time shift is edited.
    void pauseDrivingPlayer();
    // One undo point before the document changes, marked for saving after.
    void beginDocumentChange();
    void endDocumentChange();

    tagging_data::StreamViewMode mode_;
    TaggingEditorPimpl& editor_;
    Weak<gui::Widget> parent_;
    Weak<gui::Split> layoutRoot_;
    Weak<gui::Split> controlsSplit_;
    Weak<gui::Widget> controlsParent_;
    Weak<gui::ScrollBox> playersParent_;
    Weak<gui::Grid> grid_;
    Weak<gui::Flow> sidebarFlow_;
    Weak<gui::DropdownList> dropdown_;
    gui::WidgetHandle openMenu_;
    uniqptr<TimeShiftPopup> timeShiftPopup_;
    uniqptr<dialogs::PopupEditBox> renamePopup_;
    // The popup's first change takes the undo point; later ones of the same popup join it.
    bool shiftChangeTaken_ = false;
    uniqptr<VideoPlayerControls> controlBar_;
    std::vector<uniqptr<AngleEntry>> angles_;
    // Declared last, destroyed first: every callback the view installs stops here.
    WatcherMaster watchers_;
};

}  // namespace categories::tagging
