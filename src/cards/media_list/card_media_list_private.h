#pragma once
// The media list card's state and its steps: layout, list rebuild, sections, cells, thumbnails,
// frame update and imports. Tests reach it through CardMediaList::pimpl().

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cards/media_list/card_media_list.h"
#include "cards/media_list/cell_hover_preview.h"
#include "cards/media_list/media_import_queue.h"
#include "cards/media_list/media_list_model.h"
#include "cards/media_list/media_list_organise.h"
#include "cards/media_list/media_removal.h"
#include "workspace/category_request.h"
#include "cards/media_list/missing_media_finder.h"
#include "cards/pickers/media_icon_picker.h"
#include "gui/event.h"
#include "gui/file_selector/file_selector.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/rectangle_selection.h"
#include "util/co/task.h"
#include "util/types.h"

class Texture;
class Framebuffer;
class MediaListFilterPopup;
class MediaListVariousPopup;
namespace dialogs {
class PopupEditBox;
}
namespace cloud {
class StorageUsageBar;
struct CloudFile;
}  // namespace cloud
namespace workspace {
class TopPanelToolbox;
}
namespace gui {
class Button;
class CheckBox;
class EditBox;
class Flow;
class GroupBox;
class Image;
class Rectangle;
class ScrollBox;
class Text;
class Tree;
class TreeNode;
}  // namespace gui

enum class CellKind : int { directoryUp = 0, directory = 1, media = 2 };

struct CellDescription {
    CellKind kind = CellKind::media;
    Optional<MediaID> mediaId;
    Optional<int> mediaType;
    Optional<i64> directoryId;
    bool selectable = false;
    Func<void()> onClick;
    Func<void()> onContextMenu;
};

struct MediaListCell {
    bool selected = false;
    bool highlighted = false;
    gui::GroupBox* groupBox = nullptr;
    Weak<gui::Flow> flow;
    Weak<gui::CheckBox> checkBox;
    Weak<gui::Button> thumbnailButton;
    Weak<gui::Image> picture;
    Weak<gui::Button> nameButton;
    Weak<gui::Rectangle> infoBox;
    Weak<gui::Text> infoText;
    CellKind kind = CellKind::media;
    Optional<MediaID> mediaId;
    Optional<int> mediaType;
    Optional<i64> directoryId;
    Func<void()> onClick;
    Func<void()> onContextMenu;
    Weak<gui::Flow> markRow;
    Weak<gui::Image> previewIcon;
    gui::EventConnection pointerConnection;
};

// A decoded thumbnail as the card applies it: 8-bit RGB rows without padding.
struct CellThumbnail {
    u64 duration = 0;
    bool failed = false;
    i32 width = 0;
    i32 height = 0;
    std::vector<unsigned char> rgb;
};

struct CellThumbnailCacheEntry {
    Shared<Texture> texture;
    std::string str_duration;
};

// A host callback bound to the host's scope: never called once the host has gone.
class WatchedCallback {
public:
    void set(WatcherMaster& owner, Func<void(MediaID)> fn) {
        watcher_ = owner.makeWatcher();
        fn_ = std::make_shared<Func<void(MediaID)>>(std::move(fn));
    }
    void invoke(MediaID id) const {
        if (isLive()) (*fn_)(id);
    }
    // Set, and its host still there.
    bool isLive() const { return watcher_ && watcher_->isValid() && fn_ && *fn_; }

private:
    Shared<Watcher> watcher_;
    Shared<Func<void(MediaID)>> fn_;
};

struct CardMediaListPimpl {
    // Asks for a media's thumbnail; answers at most once on the GUI thread, never after the
    // scope has cancelled.
    using ThumbnailSource = Func<void(WatcherMaster& scope, MediaID id, Func<void(CellThumbnail)> answer)>;
    // Imports one path into the directory; true when a media was made.
    using PathImporter = Func<co::Task<bool>(std::string path)>;

    CardMediaListPimpl(CardMediaList& owner, gui::Widget& parent, Workspace& workspace, CardMediaListParams params);
    ~CardMediaListPimpl();

    void buildLayout();
    // The tool box on the program's top panel: import files, import from the cloud and, except in
    // a compact card, find missing files.
    void buildImportToolbox();
    void toggleSearch();
    // Folds the search box away unless it holds the keyboard focus or some text.
    void collapseSearchIfIdle();
    // Selects the cells the rubber band touches (window coordinates; the size may be negative);
    // with the left Ctrl or GUI key held the selection grows instead.
    void selectInRectangle(Vec2f origin, Vec2f size, bool additive);
    void collapseAll();
    void openFilterPopup();
    void openViewPopup();
    // The refresh button: the analysis cache refreshes, and the button rests for a second.
    void refreshAnalysis();
    void updateFilterAccent();
    void openCloudBrowser();
    void linkCloudFile(const cloud::CloudFile& file);
    void findMissingFiles();
    // The marker icons of a media; the list is rebuilt when the picker closes.
    void openMediaIconPicker(MediaID id);
    bool onListEvent(const gui::Event& event);
    void frameUpdate();

    void setCurrentDirectory(const Shared<media::Directory>& directory);
    void rebuildList(bool refresh);
    // Inside the trash: the row telling that its media are deleted for good after some days.
    void addTrashNotice();
    // Shown while the finished listing has no cell: the directory is empty, or the search and
    // filters let nothing through.
    void updateEmptyState();
    void rebuildDirectoryTree();
    void addTreeChildren(gui::TreeNode& node, const Shared<media::Directory>& directory);
    void followCurrentDirectoryInTree(const Shared<media::Directory>& directory);
    gui::GroupBox* getGroupBox(const std::string& key, bool translate, Optional<int> mediaType, Optional<u8> fileType,
                               bool directorySection);
    Shared<MediaListCell> createCell(gui::GroupBox* section, CellDescription description);
    void addDirectoryUpCell();
    void addDirectoryCells();
    void buildMediaCell(const MediaListModel::CellRequest& request);
    void setCellKindIcon(MediaListCell& cell, int mediaType, Optional<u8> fileType);
    void addCellMark(MediaListCell& cell, std::string_view icon);
    void addCellLockOverlay(MediaListCell& cell);
    void queueCellThumbnail(Weak<MediaListCell> cell, int mediaType, Optional<u8> fileType, bool refresh);
    void applyThumbnail(MediaListCell& cell, int mediaType, Optional<u8> fileType, bool refresh,
                        const CellThumbnail& thumbnail);
    void refreshSelection();
    // Hover preview of a media cell: the clip is made after a short rest of the pointer, and the
    // pointer's position over the thumbnail scrubs it.
    void attachHoverPreview(const Shared<MediaListCell>& cell);
    void onCellHoverEnter(const Weak<MediaListCell>& cell);
    void onCellHoverLeave(const Weak<MediaListCell>& cell);
    void showPreviewIcon(MediaListCell& cell);
    // The preview picture over the cell's thumbnail, hidden until its first frame is drawn.
    void installCellPreview(const Shared<MediaListCell>& cell);
    // Detaches the preview picture and ends the preview (the pointer left, the list is rebuilt).
    void stopHoverPreview();
    // The frame update's last step: the scrubbed frame into the preview picture.
    void renderCellPreview();
    std::vector<MediaID> shownMediaIds() const;
    std::vector<MediaID> selectedMediaIds() const;
    // The floating add button of hosts with onAdd, shown while media are selected.
    void createAddButton();

    void openImportDialog();
    void onImportDialogResult(std::vector<std::string> paths);
    void appendImportPaths(std::vector<std::string> paths);
    // A path the directory already holds: the list is rebuilt, the media revealed and announced.
    void onExistingMedia(const Shared<media::Media>& media);
    void startImport();
    co::Task<bool> importPath(std::string path);
    void fetchThumbnail(WatcherMaster& scope, MediaID id, Func<void(CellThumbnail)> answer);

    // ---- organising: selection toolbox, moving, directories, media menu, removal ----
    void buildSelectionToolbox();
    void selectAllMedia();
    void selectAllDirectories();
    void deselectAll();
    void startMoving();
    void cancelMoving();
    void moveHere();
    // Press and motion on a cell's buttons: dragging a cell moves the selection.
    void attachCellDrag(const Shared<MediaListCell>& cell);
    void startDragMove(const Shared<MediaListCell>& cell, gui::Button& button);
    void dropMovedItems();
    void removeSelectionFromToolbox();
    void showDirectoryMenu(const Shared<media::Directory>& directory);
    void onDirectoryMenuEntry(const Shared<media::Directory>& directory, u32 id);
    void openNewDirectoryPopup(const Shared<media::Directory>& parent, bool enterNewDirectory);
    void createDirectory(const Weak<media::Directory>& parent, bool enterNewDirectory, std::string_view text);
    void openDirectoryRenamePopup(const Shared<media::Directory>& directory);
    void applyDirectoryRename(const Weak<media::Directory>& directory, std::string_view text);
    void openDirectoryColorSelector(const Shared<media::Directory>& directory);
    void setDirectoryColor(const Weak<media::Directory>& directory, Vec3f color);
    void removeDirectoryFromMenu(const Shared<media::Directory>& directory);
    void showBackgroundMenu();
    bool removeDirectory(const Shared<media::Directory>& directory);
    co::Task<void> actionGoToDir(MediaID id);
    void showMediaMenu(MediaID id);
    void onMediaMenuEntry(const MediaMenuContext& context, CID id);
    void openRenamePopup(MediaID id);
    void renameMedia(MediaID id, std::string_view text);
    co::Task<void> actionRemoveSingle(RemoveMethod method, MediaID id);
    co::Task<void> actionRemoveSelected(RemoveMethod method);
    co::Task<void> actionShowDir(MediaID id);
    co::Task<void> actionRenderSingle(MediaID id);
    co::Task<void> actionRenderMultiple(std::vector<MediaID> ids);
    co::Task<void> actionBurnoutSettings(MediaID id);
    co::Task<void> actionCloudUpload(MediaID id);
    co::Task<void> actionAssemblingMode(MediaDescription description, std::set<MediaID> addressed);
    co::Task<void> actionDynamicDrawingMode(MediaID id, CID entry);
    co::Task<void> actionCreateCopy(MediaID id);
    co::Task<void> showPopupForMedia(MediaID id);
    // A category switch, made from the program's queue: it destroys the screen holding the card.
    void requestCategory(workspace::CategoryRequest request);
    void spawnAction(co::Task<void> task);
    std::string translate(std::string_view key) const;
    std::string translatePlural(std::string_view key, u32 count) const;

    CardMediaList& owner;
    gui::Widget& parent;
    Workspace& workspace;
    MediaListModel model;
    float zoom = 1.0f;
    float cellSize[2] = {128, 72};
    gui::XmlLayout layout;
    Weak<gui::ScrollBox> listParent;
    Weak<gui::Flow> flowList;
    Weak<gui::Button> searchButton;
    Weak<gui::EditBox> searchBox;
    Weak<gui::Tree> directoryTree;
    Weak<gui::Button> filterButton;
    Weak<gui::Button> variousButton;
    Weak<gui::Button> refreshButton;
    std::map<std::string, gui::GroupBox*> groupBoxes;
    std::unordered_set<std::string> foldedGroups;
    std::vector<Shared<MediaListCell>> cells;
    std::unordered_map<MediaID, CellThumbnailCacheEntry> thumbnailCache;
    ThumbnailSource thumbnailSource;
    PathImporter pathImporter;
    MediaImportQueue importQueue;
    CellHoverPreview hoverPreview;
    // The preview target, made on first use and kept for later previews.
    uniqptr<Framebuffer> previewFramebuffer;
    Weak<gui::Image> previewPicture;
    Weak<gui::Rectangle> previewMarker;
    // The pointer's place over the previewed thumbnail, from its left edge.
    float previewPointerX = 0.0f;
    // Keeps the wait cursor shown while a preview clip is made.
    Shared<void> previewCursor;
    // Cancelled when the pointer leaves a cell: its timer and clip creation end with it.
    WatcherMaster hoverWatchers;
    uniqptr<gui::FileSelector> importDialog;
    WatchedCallback onMediaSelect;
    WatchedCallback onMediaMenu;
    WatchedCallback onMediaPreview;
    WatchedCallback onMediaOpen;
    // List only media with a tagging (the filter popup's option); starts on with onlyWithTagging.
    Observable<bool> withTaggingOnly;
    // The view popup's loop option, which hosts with a player follow.
    Observable<bool> loop{true, {}};
    Weak<gui::Widget> emptyState;
    Weak<gui::Flow> addButtonFlow;
    Weak<gui::Button> addButton;
    // Theme colours read when the card is built.
    Vec4f textColor{1, 1, 1, 1};
    Vec4f backgroundColor{0, 0, 0, 1};
    Shared<workspace::TopPanelToolbox> importToolbox;
    uniqptr<cloud::StorageUsageBar> cloudBrowser;
    MissingMediaFinder missingMediaFinder;
    MediaIconPicker mediaIconPicker{&workspace};
    // Shared, so that the card's other units need not see the popup's class.
    Shared<dialogs::PopupEditBox> directoryNamePopup;
    uniqptr<MediaListFilterPopup> filterPopup;
    uniqptr<MediaListVariousPopup> viewPopup;
    gui::EventConnection listEventConnection;
    gui::RectangleSelection rectangleSelection;
    SignalConnection<Vec4f, bool, bool> rectangleConnection;
    SignalConnection<> frameConnection;
    MediaListJobs::Steps frameSteps;
    u64 frames = 0;
    i64 longestFrameMicroseconds = 0;
    MediaListOrganiseState organise;
    // Declared last, destroyed first: handlers, subscriptions and imports stop here.
    WatcherMaster widgetWatchers;
};
