#pragma once
// The actions category's private state and the operations its files share: the filter panel
// (actions_panel.cpp), the result cells (actions_cells.cpp), the selection queue and playback
// (actions_queue.cpp) and the cut of a result (actions_cut.cpp).

#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "cards/entity_list/entity_cache.h"
#include "categories/actions/action_result.h"
#include "categories/actions/actions_category.h"
#include "categories/actions/actions_state.h"
#include "categories/actions/result_queue.h"
#include "categories/actions/tagging_documents.h"
#include "gui/widget_handle.h"
#include "gui/widgets/rectangle_selection.h"
#include "util/co/watcher.h"
#include "util/signal.h"
#include "util/types.h"
#include "workspace/labels.h"

class SelectEntityPopup;
struct VideoEncoderWindowHandle;
class Texture;
class VideoPlayer;

namespace clip {
class Clip;
}
namespace media {
class Directory;
class Media;
}  // namespace media
namespace gui {
class Button;
class EditBox;
class Flow;
class Grid;
class ScrollBox;
class Text;
class XmlLayout;
}  // namespace gui

class SelectMediaDialog;

namespace category {

// What the cut menu of a result asks for (its entry ids).
enum class CutMode : u32 { none = 0, cutAndContinue = 1, switchToCutMode = 2, cutAndDraw = 3, cutAndRender = 4 };

// The widgets of "layouts/category/actions.xml" the screen works with, and the page shown.
struct ActionsPanel {
    Shared<gui::Flow> tagRow;
    Shared<gui::Flow> teamRow;
    Shared<gui::Flow> labelRow;
    Shared<gui::Flow> playerRow;
    Shared<gui::Flow> mediaRow;
    Shared<gui::ScrollBox> listParent;
    Shared<gui::Flow> flowResults;
    Shared<gui::Button> addTag;
    Shared<gui::Button> addTeam;
    Shared<gui::Button> addLabel;
    Shared<gui::Button> addPlayer;
    Shared<gui::Button> addMedia;
    Shared<gui::EditBox> commentBox;
    Shared<gui::Text> saveDirText;
    Shared<gui::Text> pageInfo;
    Shared<gui::Button> prevPage;
    Shared<gui::Button> nextPage;
    i32 currentPage = 0;
    Weak<gui::Flow> queueList;
    Weak<gui::Text> queueCount;
    // The one menu of the panel that may be open (the cut menu).
    gui::WidgetHandle cutMenu;

    // Fetches the widgets; raises "Cannot fetch element {}" for a missing one.
    void bind(const gui::XmlLayout& layout);
};

struct Actions::P {
    P(app::Program& program, Workspace& workspace);
    ~P();

    Workspace& workspace;
    app::Program& program;
    EntityCache entityCache;
    TaggingDocuments documents;
    // Labels, players, tags, teams.
    std::array<uniqptr<SelectEntityPopup>, 4> entityPopups;
    uniqptr<SelectMediaDialog> selectMediaDialog;
    std::vector<Shared<db::TaggingData>> taggings;
    // On at construction.
    Observable<bool> autoplay;
    Shared<ActionFilterList> filters;
    std::unordered_set<Uuid> labelFilter;
    std::vector<ResultKey> doneResults;
    Weak<ActionResult> nowPlaying;
    ResultQueue queue;
    gui::RectangleSelection rectSelection;
    Shared<clip::Clip> playingClip;
    // The render window of a cut made to be rendered.
    uniqptr<VideoEncoderWindowHandle> encoderWindow;
    std::vector<LabelOrderEntry> labelOrder;
    ActionsPanel panel;
    ActionResultList results;
    bool refreshPending = false;
    // Searches run since the category was made (the typing test counts them).
    u64 searchCount = 0;
    WatcherMaster watchers;
    // The cells of the page shown: cancelled when the page is rebuilt.
    WatcherMaster cellWatchers;

    // ---- search and pages ----
    void search();
    // Search, first page, cells, pager.
    void refreshResults();
    void refreshIfPending();
    void updatePager();
    void pageBack();
    void pageForward();
    void showPage(i32 page);

    // ---- filters ----
    void addEntityFilter(ActionFilterKind kind, const exporter3::EntityUuid& entity);
    void addMediaFilter(Shared<media::Media> media);
    void pruneEmptyFilters();
    void openEntityPicker(ActionFilterKind kind);
    void openMediaPicker();
    void entitiesChosen(ActionFilterKind kind, const std::vector<EntityId>& ids);
    void mediaChosen(MediaID id);
    // Posted: runs after the click that asked for it.
    void closeChip(Weak<ActionFilter> filter);
    void removeFilter(const ActionFilter* filter);
    void fillChipFlows();
    void fillChipFlow(gui::Flow& row, ActionFilterKind kind);
    void chipLabel(gui::Button& name, const ActionFilter& filter);
    void buildLabelGrid(gui::Grid& grid);
    void updateOutputDirText();

    // ---- cells ----
    void buildResultPage();
    void buildResultInfo(gui::Flow& column, const ActionResult& result, const std::string* mediaName, float scale);
    void loadResultThumbnail(const Weak<ActionResult>& result, const Weak<gui::Widget>& image);
    void openCutMenu(const Weak<ActionResult>& result);
    std::string mediaNameOf(const Uuid& mediaUuid);

    // ---- state colours ----
    void recolorResultCells();
    void recolorResultCell(ActionResult& result, bool queued);
    void updateQueueCount();

    // ---- queue and playback ----
    void buildQueuePanel();
    void queueAddOne(const Shared<ActionResult>& result);
    void queueAddAll();
    void queueClear();
    void queueRemoveOne(const ActionResult* result);
    void reorderQueue();
    // (x, y, width, height) in window coordinates, as the rubber band reports it.
    void selectByRectangle(Vec4f rect);
    void playResult(const Shared<ActionResult>& result);
    void playNextQueued();
    void editResultTag(const Shared<ActionResult>& result);
    VideoPlayer* videoPlayer() const;

    // ---- cutting ----
    void cutResult(const Weak<ActionResult>& result, CutMode mode);
    // The directory that the output text names: new cuts go there.
    Shared<media::Directory> outputDirectory() const;
    // The last cut made (tests and the render hand-over read it).
    Shared<media::Media> lastCut;
};

}  // namespace category
