#include "cards/media_list/card_media_list.h"

#include <algorithm>

#include "cards/cloud/storage_usage_bar.h"
#include "cards/media_import/media_import_gui.h"
#include "cards/media_list/card_media_list_private.h"
#include "cards/media_list/media_list_popups.h"
#include "gui/event.h"
#include "gui/key_state.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/split.h"
#include "gui/widgets/tree.h"
#include "program/settings.h"
#include "util/co/coro.h"
#include "util/log.h"
#include "util/co/task_runner.h"
#include "workspace/host.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media/media.h"
#include "workspace/stand_ins/analysis_cache.h"
#include "workspace/stand_ins/cloud_connection.h"
#include "workspace/workspace.h"
#include "workspace/workspace_thumbnail.h"

namespace {

constexpr const char* MediaListLayout = "layouts/card/media_list.xml";
// The left GUI (Command or Windows) key, asked for by position.
constexpr Key LeftGuiKey = 74;

}  // namespace

gui::LayoutContract mediaListLayoutContract() {
    return {MediaListLayout,
            {
                {"list_parent", gui::WidgetType::ScrollBox},
                {"flow_list", gui::WidgetType::Flow},
                {"but_search", gui::WidgetType::Button},
                {"eb_search", gui::WidgetType::EditBox},
                {"directory_tree", gui::WidgetType::Tree},
                {"but_filter", gui::WidgetType::Button},
                {"but_collapse_all", gui::WidgetType::Button},
                {"but_various", gui::WidgetType::Button},
                {"but_refresh", gui::WidgetType::Button},
                {"split_top", gui::WidgetType::Split},
                {"split_left_right", gui::WidgetType::Split},
                {"selection_toolbox_parent", gui::WidgetType::Empty},
            }};
}

CardMediaListPimpl::CardMediaListPimpl(CardMediaList& owner_, gui::Widget& parent_, Workspace& workspace_,
                                       CardMediaListParams params)
    : owner(owner_),
      parent(parent_),
      workspace(workspace_),
      model(workspace_, std::move(params)),
      importQueue([this](std::string path) { return pathImporter(std::move(path)); },
                  [this] { owner.onImportFinished.emit(); }) {
    if (Settings* settings = workspace.host().programSettings()) {
        zoom = settings->media_list_global_zoom;
        if (model.params().rememberFoldedGroups) foldedGroups = settings->media_list_folded_group_boxes;
    }
    model.setCellSink([this](const MediaListModel::CellRequest& request) { buildMediaCell(request); });
    frameSteps.reveal = [this](MediaID id) {
        owner.scrollToMedia(id);
        owner.setMediaSelected(id, true);
    };
    frameSteps.listReady = [this] {
        updateEmptyState();
        owner.onListReady.emit();
        owner.onListReady.detachAll();
    };
    frameSteps.rebuild = [this] { rebuildList(true); };
    frameSteps.renderPreview = [this] { renderCellPreview(); };
    if (gui::Root* root = parent.root.get()) {
        textColor = root->getColorVec4("text");
        backgroundColor = root->getColorVec4("background_black");
    }
    withTaggingOnly.value = model.params().onlyWithTagging;
    // A media linked from the cloud may have been analysed there: the analysis marks follow.
    owner.onMediaImported.subscribe(widgetWatchers, [this](const Shared<media::Media>& media) {
        if (media && media->cloudConnected()) workspace.analysisCache().refreshIfLoggedIn();
    });
    withTaggingOnly.changed.subscribe(widgetWatchers, [this](bool on) { model.filter().withTaggingOnly = on; });
    pathImporter = [this](std::string path) { return importPath(std::move(path)); };
    thumbnailSource = [this](WatcherMaster& scope, MediaID id, Func<void(CellThumbnail)> answer) {
        fetchThumbnail(scope, id, std::move(answer));
    };
}

co::Task<bool> CardMediaListPimpl::importPath(std::string path) {
    // A directory removed meanwhile takes nothing in: the file is not put anywhere else.
    Shared<media::Directory> directory = model.currentDirectory();
    if (!directory) co_return false;
    CreateNewMediaFileFromPathParams params{workspace, widgetWatchers, std::move(path), std::move(directory), {},
                                            [this](Shared<media::File> existing) { onExistingMedia(existing); }};
    co_return co_await media_util::createNewMediaFileFromPathGui(parent, std::move(params));
}

void CardMediaListPimpl::fetchThumbnail(WatcherMaster& scope, MediaID id, Func<void(CellThumbnail)> answer) {
    ReadImageSettings settings;
    settings.useCache = true;
    // The cache decodes on a worker and answers on the workspace's thread, which is the GUI
    // thread: only the copy into the cell's picture and the upload happen here.
    workspace::thumbnailGet(
        workspace, scope, id,
        [answer = std::move(answer)](ThumbnailImage&& picture) mutable {
            CellThumbnail cell;
            cell.failed = picture.failed || !picture.rgb;
            cell.duration = picture.duration > 0 ? static_cast<u64>(picture.duration) : 0;
            const std::size_t row = static_cast<std::size_t>(std::max<i32>(picture.width, 0)) * 3;
            const std::size_t stride = picture.stride > 0 ? static_cast<std::size_t>(picture.stride) : row;
            if (picture.width <= 0 || picture.height <= 0 || stride < row ||
                picture.rgb.size() < stride * static_cast<std::size_t>(picture.height - 1) + row)
                cell.failed = true;
            if (!cell.failed) {
                cell.width = picture.width;
                cell.height = picture.height;
                cell.rgb.resize(row * static_cast<std::size_t>(picture.height));
                for (i32 y = 0; y < picture.height; ++y)
                    std::copy_n(picture.rgb.data() + stride * static_cast<std::size_t>(y), row,
                                cell.rgb.data() + row * static_cast<std::size_t>(y));
            }
            answer(std::move(cell));
        },
        std::move(settings));
}

CardMediaListPimpl::~CardMediaListPimpl() {
    if (model.params().rememberFoldedGroups) {
        if (Settings* settings = workspace.host().programSettings())
            settings->media_list_folded_group_boxes = foldedGroups;
    }
    widgetWatchers.cancelAll();
    model.requestWatchers().cancelAll();
    stopHoverPreview();
    rectangleConnection.disconnect();
    rectangleSelection.detach();
    // The tool box's buttons call into the card: it leaves the top panel first.
    importToolbox.reset();
    filterPopup.reset();
    viewPopup.reset();
    cloudBrowser.reset();
    cells.clear();
    groupBoxes.clear();
    if (auto flow = flowList.lock()) flow->clearChildren();
    parent.clearChildren();
}

void CardMediaListPimpl::buildLayout() {
    layout = gui::loadLayout(parent, MediaListLayout);
    listParent = layout.get<gui::ScrollBox>("list_parent");
    flowList = layout.get<gui::Flow>("flow_list");
    auto search = layout.get<gui::Button>("but_search");
    searchButton = search;
    auto box = layout.get<gui::EditBox>("eb_search");
    searchBox = box;
    directoryTree = layout.get<gui::Tree>("directory_tree");
    auto filter = layout.get<gui::Button>("but_filter");
    filterButton = filter;
    auto collapse = layout.get<gui::Button>("but_collapse_all");
    variousButton = layout.get<gui::Button>("but_various");
    auto refresh = layout.get<gui::Button>("but_refresh");
    refreshButton = refresh;
    collapse->setOnClick(widgetWatchers, [this] { collapseAll(); });
    filter->setOnClick(widgetWatchers, [this] { openFilterPopup(); });
    layout.get<gui::Button>("but_various")->setOnClick(widgetWatchers, [this] { openViewPopup(); });
    const CardMediaListParams& params = model.params();
    if (!params.showMedia) {
        filter->setEnabled(false);
        box->setEditable(false);
        search->setEnabled(false);
    }
    box->setVisible(false);
    search->setOnClick(widgetWatchers, [this] { toggleSearch(); });
    // Logged out when the card is built: the button stays hidden, also after a later login.
    if (workspace.cloudConnection().isLoggedIn())
        refresh->setOnClick(widgetWatchers, [this] { refreshAnalysis(); });
    else
        refresh->setVisible(false);
    buildImportToolbox();
    if (!params.compact) buildSelectionToolbox();
    auto splitTop = layout.get<gui::Split>("split_top");
    auto splitLeftRight = layout.get<gui::Split>("split_left_right");
    if (!params.showTopPane) splitTop->setFirstVisible(false);
    if (!params.showTree) splitLeftRight->setFirstVisible(false);
    if (!params.showList) splitLeftRight->setSecondVisible(false);
    box->setOnChange(widgetWatchers, [this] {
        if (auto edit = searchBox.lock()) model.filter().searchText = edit->getText();
        model.jobs().requestRebuild();
    });
    layout.get<gui::ScrollBox>("list_parent")->addListener(listEventConnection, [this](const gui::Event& event) {
        return onListEvent(event);
    });
    gui::createRectangleSelection(rectangleSelection, *layout.get<gui::ScrollBox>("list_parent"));
    rectangleSelection.onSelect.connect(rectangleConnection, [this](Vec4f rectangle, bool, bool) {
        selectInRectangle({rectangle.x, rectangle.y}, {rectangle.z, rectangle.w},
                          gui::isLeftCtrlDown() || gui::isKeyDown(LeftGuiKey));
    });
    if (gui::Root* root = parent.root.get(); root && root->onFrame) {
        root->onFrame->connect(frameConnection, [this] { frameUpdate(); });
    }
    if (gui::Root* root = parent.root.get(); root && root->onFocusChanged)
        root->onFocusChanged->subscribe(widgetWatchers, [this](gui::Widget*) { collapseSearchIfIdle(); });
    workspace.mediaAdded.subscribe(widgetWatchers,
                                   [this](const Shared<media::Media>&) { model.jobs().requestRebuild(); });
}

void CardMediaListPimpl::buildImportToolbox() {
    importToolbox.reset();
    if (!model.params().topPanelButtons) return;
    importToolbox = workspace.host().addTopPanelToolbox(0, 1);
    if (!importToolbox) return;
    // The buttons outlive nothing of the card (it releases the tool box first), but their clicks
    // arrive through the window's queue: the card's scope guards them.
    auto guarded = [this](void (CardMediaListPimpl::*action)()) {
        return [this, action, watcher = widgetWatchers.makeWatcher()] {
            if (watcher->isValid()) (this->*action)();
        };
    };
    importToolbox->addButton("MEDIA_LIST.IMPORT_FILES", "icons/import.webp",
                             guarded(&CardMediaListPimpl::openImportDialog));
    importToolbox->addButton("MEDIA_LIST.IMPORT_FROM_CLOUD", "icons/cloud.webp",
                             guarded(&CardMediaListPimpl::openCloudBrowser));
    if (!model.params().compact)
        importToolbox->addButton("MEDIA_LIST.FIND_MISSING_FILES", "icons/missing.webp",
                                 guarded(&CardMediaListPimpl::findMissingFiles));
}

void CardMediaListPimpl::openFilterPopup() {
    filterPopup.reset();
    filterPopup = std::make_unique<MediaListFilterPopup>(parent, workspace, *this);
    filterPopup->onDone = [this, watcher = widgetWatchers.makeWatcher()] {
        if (!watcher->isValid()) return;
        // The popup is still on the stack of its own close: it goes at the next frame.
        model.jobs().deferredQueue().post(widgetWatchers, [this] { filterPopup.reset(); });
    };
}

void CardMediaListPimpl::openViewPopup() {
    viewPopup.reset();
    viewPopup = std::make_unique<MediaListVariousPopup>(parent, workspace, *this);
    viewPopup->onDone = [this, watcher = widgetWatchers.makeWatcher()] {
        if (!watcher->isValid()) return;
        model.jobs().deferredQueue().post(widgetWatchers, [this] { viewPopup.reset(); });
    };
}

void CardMediaListPimpl::refreshAnalysis() {
    workspace.analysisCache().refreshIfLoggedIn();
    auto refresh = refreshButton.lock();
    if (!refresh) return;
    refresh->setEnabled(false);
    constexpr u32 RefreshRestMs = 1000;
    workspace.host().addTimer(
        widgetWatchers,
        [this] {
            if (auto button = refreshButton.lock()) button->setEnabled(true);
        },
        RefreshRestMs);
}

void CardMediaListPimpl::updateFilterAccent() {
    auto filter = filterButton.lock();
    if (!filter) return;
    filter->setAccent(model.recursive.value || model.filter().kindFilterType.has_value() || withTaggingOnly.value);
}

void CardMediaListPimpl::openCloudBrowser() {
    cloudBrowser.reset();
    gui::Widget* top = parent.getTopWidget();
    cloudBrowser = cloud::createStorageUsageBar(
        top ? *top : parent, workspace, cloud::StorageUsageBarOptions{},
        [this, watcher = widgetWatchers.makeWatcher()] {
            if (watcher->isValid())
                model.jobs().deferredQueue().post(widgetWatchers, [this] { cloudBrowser.reset(); });
        },
        [this, watcher = widgetWatchers.makeWatcher()](cloud::CloudFile file) {
            if (watcher->isValid()) linkCloudFile(file);
        });
}

void CardMediaListPimpl::linkCloudFile(const cloud::CloudFile& file) {
    // Linking a cloud file into a directory comes with the cloud client.
    log::write(log::Info, "Media list: cloud file {} picked, no cloud client to link it", file.uuid);
}

void CardMediaListPimpl::findMissingFiles() { MissingMediaFinder::open(missingMediaFinder, workspace); }

namespace {

// The search box's full width; it opens from nothing and closes to nothing.
constexpr float SearchBoxWidth = 150.0f;

}  // namespace

void CardMediaListPimpl::toggleSearch() {
    auto box = searchBox.lock();
    if (!box) return;
    if (box->isVisible()) {
        if (gui::Root* root = box->root.get()) root->setFocused(nullptr);
        box->setText("", true);
        collapseSearchIfIdle();
        return;
    }
    box->setVisible(true);
    Weak<gui::EditBox> weak = box;
    box->scheduleTimer(gui::Easing::OutQuad, 0.2f, [weak](float p) {
        if (auto edit = weak.lock()) edit->setDimensions({SearchBoxWidth * p, edit->dimensions.y});
    });
    box->focus();
    box->setText("", true);
}

void CardMediaListPimpl::collapseSearchIfIdle() {
    auto box = searchBox.lock();
    if (!box || !box->isVisible() || box->hasFocus() || !box->getText().empty()) return;
    Weak<gui::EditBox> weak = box;
    box->scheduleTimer(gui::Easing::OutQuad, 0.25f, [weak](float p) {
        auto edit = weak.lock();
        if (!edit) return;
        edit->setDimensions({SearchBoxWidth * (1.0f - p), edit->dimensions.y});
        if (p == 1.0f) edit->setVisible(false);
    });
}

void CardMediaListPimpl::selectInRectangle(Vec2f origin, Vec2f size, bool additive) {
    if (size.x < 0) {
        origin.x += size.x;
        size.x = -size.x;
    }
    if (size.y < 0) {
        origin.y += size.y;
        size.y = -size.y;
    }
    for (const auto& cell : cells) {
        if (cell->groupBox && cell->groupBox->isFolded()) continue;
        auto thumbnail = cell->thumbnailButton.lock();
        auto name = cell->nameButton.lock();
        if (!thumbnail || !name) continue;
        const Vec2f topLeft = thumbnail->getAbsolutePosition();
        const Vec2f bottomRight = name->getAbsolutePosition() + name->dimensions;
        const float left = std::max(origin.x, std::min(topLeft.x, bottomRight.x));
        const float top = std::max(origin.y, std::min(topLeft.y, bottomRight.y));
        const float right = std::min(origin.x + size.x, std::max(topLeft.x, bottomRight.x));
        const float bottom = std::min(origin.y + size.y, std::max(topLeft.y, bottomRight.y));
        const bool inside = right >= left && bottom >= top;
        bool changed = false;
        if (inside && !cell->selected) {
            cell->selected = true;
            changed = true;
        } else if (!inside && cell->selected && !additive) {
            cell->selected = false;
            changed = true;
        }
        if (changed) refreshSelection();
    }
}

void CardMediaListPimpl::collapseAll() {
    for (auto& [title, groupBox] : groupBoxes) groupBox->setFolded(true, true);
}

bool CardMediaListPimpl::onListEvent(const gui::Event& event) {
    if (event.kind == gui::EventKind::MouseDown && event.mouse.button == MouseButton::Right) {
        showBackgroundMenu();
        return true;
    }
    if (event.kind == gui::EventKind::FileDropped) {
        // Dropped paths come from outside: only existing regular files are queued.
        if (event.drop.path && isImportableDroppedPath(event.drop.path)) {
            appendImportPaths({std::string(event.drop.path)});
            startImport();
        }
        return true;
    }
    if (event.kind == gui::EventKind::ControlKey) {
        const bool plain = (event.control.flags & (ControlKeyFlag::Alt | ControlKeyFlag::Shift)) == 0;
        if (plain && (event.control.key == 'f' || event.control.key == 'F')) {
            if (auto search = searchButton.lock()) search->click();
            return true;
        }
    }
    return false;
}

void CardMediaListPimpl::frameUpdate() {
    MediaListJobs::FrameReport report = model.jobs().frameUpdate(frameSteps);
    longestFrameMicroseconds = std::max(longestFrameMicroseconds, report.microseconds);
    ++frames;
}

void CardMediaListPimpl::setCurrentDirectory(const Shared<media::Directory>& directory) {
    if (!directory) return;
    model.setCurrentDirectory(directory);
    workspace.setCurrentDirectory(directory);
    followCurrentDirectoryInTree(directory);
    owner.onDirectoryChanged.emit();
}

std::vector<MediaID> CardMediaListPimpl::selectedMediaIds() const {
    std::vector<MediaID> ids;
    for (const auto& cell : cells) {
        if (cell->selected && cell->mediaId) ids.push_back(*cell->mediaId);
    }
    return ids;
}

void CardMediaListPimpl::createAddButton() {
    if (!model.params().onAdd) return;
    auto flow = gui::makeChild<gui::Flow>(parent);
    flow->setAlignHoriz(gui::AlignHoriz::Right).setAlignVert(gui::AlignVert::Bottom);
    auto button = gui::makeChild<gui::Button>(*flow);
    button->setDimensions({48, 48});
    button->setIcon("icons/append.webp", 0.8f);
    button->setAccent(true);
    button->setVisible(false);
    button->setOnClick(widgetWatchers, [this] {
        if (model.params().onAdd) model.params().onAdd(selectedMediaIds());
    });
    addButtonFlow = flow;
    addButton = button;
}

std::vector<MediaID> CardMediaListPimpl::shownMediaIds() const {
    std::vector<MediaID> ids;
    for (const auto& cell : cells) {
        if (cell->mediaId) ids.push_back(*cell->mediaId);
    }
    return ids;
}

void CardMediaListPimpl::openImportDialog() {
    gui::FileSelectorParams selector;
    selector.title = "Import files";
    selector.mode = gui::FileSelectorMode::selectFile;
    selector.multiSelect = true;
    selector.filters = {"All files", "*"};
    gui::FileSelectorServices services;
    if (const Settings* settings = workspace.host().programSettings())
        services.nativeFileDialogs = settings->native_file_dialogs;
    uniqptr<gui::FileSelector> previous = std::move(importDialog);
    previous.reset();
    importDialog = gui::openFileSelector(
        std::move(services), parent, std::move(selector),
        [this](std::vector<std::string> paths) { onImportDialogResult(std::move(paths)); });
}

void CardMediaListPimpl::onImportDialogResult(std::vector<std::string> paths) {
    appendImportPaths(std::move(paths));
    startImport();
    // The selector is still on the stack of this call: it is closed at the next frame.
    model.jobs().deferredQueue().post(widgetWatchers, [this] { importDialog.reset(); });
}

void CardMediaListPimpl::appendImportPaths(std::vector<std::string> paths) {
    for (std::string& path : paths) importQueue.append(std::move(path));
}

void CardMediaListPimpl::onExistingMedia(const Shared<media::Media>& media) {
    if (!media) return;
    model.jobs().requestRebuild();
    model.jobs().revealAfterListing(media->id());
    owner.onMediaImported.emit(media);
}

void CardMediaListPimpl::startImport() {
    co::TaskRunner::spawn(workspace.taskRunner(), widgetWatchers, importQueue.run());
}

CardMediaList::CardMediaList(gui::Widget& parent, Workspace& workspace, CardMediaListParams params)
    : p_(std::make_unique<CardMediaListPimpl>(*this, parent, workspace, std::move(params))) {
    p_->buildLayout();
    p_->createAddButton();
    p_->rebuildDirectoryTree();
    p_->setCurrentDirectory(workspace.currentDirectory());
    p_->rebuildList(true);
}

CardMediaList::~CardMediaList() { p_.reset(); }

void CardMediaList::setOnMediaSelect(WatcherMaster& owner, Func<void(MediaID)> fn) {
    p_->onMediaSelect.set(owner, std::move(fn));
}
void CardMediaList::setOnMediaMenu(WatcherMaster& owner, Func<void(MediaID)> fn) {
    p_->onMediaMenu.set(owner, std::move(fn));
}
void CardMediaList::setOnMediaPreview(WatcherMaster& owner, Func<void(MediaID)> fn) {
    p_->onMediaPreview.set(owner, std::move(fn));
}
void CardMediaList::setOnMediaOpen(WatcherMaster& owner, Func<void(MediaID)> fn) {
    p_->onMediaOpen.set(owner, std::move(fn));
}

Weak<media::Directory> CardMediaList::currentDirectory() const {
    if (Shared<media::Directory> current = p_->model.currentDirectory()) return current;
    return p_->workspace.rootDirectory();
}

void CardMediaList::reload() { p_->rebuildList(true); }

bool CardMediaList::removeThumbnail(MediaID id) { return workspace::thumbnailRemove(p_->workspace, id); }

std::vector<MediaID> CardMediaList::listedMediaIds() const { return p_->shownMediaIds(); }

void CardMediaList::highlightMedia(MediaID id) {
    for (const auto& cell : p_->cells) cell->highlighted = cell->mediaId && *cell->mediaId == id;
    p_->refreshSelection();
}

void CardMediaList::setMediaSelected(MediaID id, bool selected) {
    for (const auto& cell : p_->cells) {
        if (cell->mediaId && *cell->mediaId == id) cell->selected = selected;
    }
    p_->refreshSelection();
}

void CardMediaList::scrollToMedia(MediaID id) {
    auto list = p_->listParent.lock();
    if (!list) return;
    for (const auto& cell : p_->cells) {
        if (!cell->mediaId || *cell->mediaId != id) continue;
        auto thumbnail = cell->thumbnailButton.lock();
        if (thumbnail)
            list->scrollTo(false, thumbnail->cachedPosition.y - list->cachedPosition.y - 0.5f * list->dimensions.y,
                           true);
        return;
    }
}

void CardMediaList::importFiles() { p_->openImportDialog(); }

void CardMediaList::importFromCloud() { p_->openCloudBrowser(); }

Observable<bool>& CardMediaList::loopOption() { return p_->loop; }

void registerMediaListLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add(mediaListLayoutContract());
    contracts.add(mediaListFilterPopupLayoutContract());
    contracts.add(mediaListVariousPopupLayoutContract());
    contracts.add(mediaListSelectionToolboxLayoutContract());
    contracts.add(missingMediaFinderLayoutContract());
}
