#include "categories/media_list/media_list_category.h"

#include <fmt/format.h>

#include "app/program.h"
#include "cards/media_list/card_media_list_private.h"
#include "cards/tag_edit_popup/tag_edit_popup.h"
#include "categories/media_list/media_preview.h"
#include "categories/media_list/media_list_private.h"
#include "gui/popups/message_box.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "program/settings.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/error.h"
#include "util/log.h"
#include "workspace/media/cut.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media/media.h"
#include "workspace/media_save.h"
#include "workspace/workspace.h"
#include "workspace/workspace_thumbnail.h"

namespace category {

MediaList::MediaList(app::Program& program, Optional<MediaListArgs> args) : Category(app::CategoryType::mediaList) {
    Workspace* workspace = program.workspace();
    if (!workspace) throwRuntimeError("Workspace is not initialized");
    p_ = std::make_unique<P>(program, *workspace);
    P& p = *p_;
    if (!args) return;

    p.card->onListReady.connect(p.listLoadedConnection, [&p, select = args->selectMedias] {
        p.workspace.eventQueue()->post(p.watcherMaster, [&p, select] {
            for (MediaID id : select) p.card->setMediaSelected(id, true);
            if (select.empty()) return;
            p.program.addTimer(
                p.watcherMaster, [&p, first = select.front()] { p.card->scrollToMedia(first); }, RevealMediaDelayMs);
        });
    });
    if (args->previewMedia) p.preview(*args->previewMedia);
    if (args->revealMedia) {
        p.program.addTimer(
            p.watcherMaster, [&p, id = *args->revealMedia] { p.revealMedia(id); }, RevealMediaDelayMs);
    }
}

MediaList::~MediaList() = default;

MediaList::P::P(app::Program& program, Workspace& workspace) : program(program), workspace(workspace) {
    program.setSidePanelVisible(true);
    program.setBottomPanelVisible(false);

    CardMediaListParams params;
    params.showTrash = true;
    card.reset();
    card = std::make_unique<CardMediaList>(*program.categoryPanel(), workspace, std::move(params));
    card->onDirectoryChanged.connect(directoryChangedConnection, [this] { updateDirectoryLabel(); });
    updateDirectoryLabel();
    card->setOnMediaSelect(watcherMaster, [this](MediaID id) { preview(id); });
    // Media about to be removed must not stay open in the player.
    card->pimpl().organise.hooks.releasePlayer = [this] {
        clip.reset();
        this->program.videoPlayer().setClip(nullptr, false, true);
    };
    connectMediaPreview(*card, watcherMaster, previewPopup, program.playerHost(), workspace);
    card->setOnMediaOpen(watcherMaster, [this](MediaID id) {
        workspace::mediaLoadAsync(this->workspace, watcherMaster, id, [this](workspace::MediaLoadResult loaded) {
            if (!loaded.ok() || !loaded.get()) return;
            // The switch destroys this screen: it runs from the program's queue, not inside the
            // screen's own callback.
            app::Program* owner = &this->program;
            this->program.eventQueue()->post([owner, media = loaded.get()] { openMediaEditor(*owner, *media); });
        });
    });
}

MediaList::P::~P() {
    listLoadedConnection.disconnect();
    directoryChangedConnection.disconnect();
    fileSelector.reset();
    directoryToolbox.reset();
    watcherMaster.cancelAll();
    clip.reset();
    card.reset();
}

void MediaList::P::updateDirectoryLabel() {
    app::TopPanel& panel = program.topPanel();
    directoryToolbox.reset();
    if (!panel.isBuilt()) return;
    directoryToolbox = panel.addToolbox(0, 0);
    Shared<media::Directory> directory = card->currentDirectory().lock();
    if (!directory) return;
    if (directory == workspace.rootDirectory())
        panel.addText(*directoryToolbox, "MEDIA_LIST.ROOT_DIRECTORY", true);
    else
        panel.addText(*directoryToolbox, fmt::format("{} /", directory->name()), false);
}

void MediaList::P::preview(MediaID id) {
    program.videoPlayer().setClip(nullptr, false, true);
    workspace::mediaLoadAsync(workspace, watcherMaster, id,
                              [this, id](workspace::MediaLoadResult result) { onMediaLoaded(id, std::move(result)); });
}

void MediaList::P::onMediaLoaded(MediaID id, workspace::MediaLoadResult result) {
    if (!result.ok() || !result.get()) {
        if (gui::Root* root = program.guiRoot())
            gui::notify(*root, gui::NotificationTitle::ERROR,
                        fmt::format("{}: {}", program.translate("MEDIA_LIST.PREVIEW_ERROR"), result.errorText()));
        return;
    }
    Shared<media::Media> media = result.get();
    card->highlightMedia(id);
    const media::Type type = media->type();
    if ((type == media::Type::file || type == media::Type::cut) && !media->isAvailable()) {
        askToLocateFile(media);
        return;
    }
    workspace::clipCreateAsync(workspace, watcherMaster, media,
                               [this](workspace::ClipCreateResult created) { onClipCreated(std::move(created)); });
}

void MediaList::P::onClipCreated(workspace::ClipCreateResult result) {
    if (!result.ok()) {
        if (gui::Root* root = program.guiRoot())
            gui::createMessageBox(*root, watcherMaster, gui::NotificationTitle::ERROR,
                                  fmt::format("Cannot create clip: {}", result.errorText()));
        return;
    }
    clip = result.get();
    program.videoPlayer().setClip(clip, true, true);
}

namespace {

// The file on disk that the media shows: its own, or its source's for a cut.
Shared<media::File> fileOf(const Shared<media::Media>& media) {
    if (auto file = std::dynamic_pointer_cast<media::File>(media)) return file;
    if (auto cut = std::dynamic_pointer_cast<media::Cut>(media)) return cut->submedia();
    return nullptr;
}

}  // namespace

void MediaList::P::askToLocateFile(const Shared<media::Media>& media) {
    gui::Root* root = program.guiRoot();
    if (!root) return;
    Shared<media::File> file = fileOf(media);
    const std::string text = fmt::format("{}\n\n{}: {}\n", program.translate("MEDIA_LIST.FILE_NOT_FOUND_CLICK"),
                                         program.translate("FILE_PATH"), file ? file->path() : std::string());
    gui::MessageBoxYesNoParams params;
    params.title = gui::NotificationTitle::WARNING;
    params.text = text;
    gui::createMessageBoxYesNo(
        *root, watcherMaster,
        [this, media](bool yes) {
            if (yes) locateFile(media);
        },
        params);
}

void MediaList::P::locateFile(const Shared<media::Media>& media) {
    gui::Root* root = program.guiRoot();
    if (!root) return;
    fileSelector.reset();
    gui::FileSelectorServices services;
    services.nativeFileDialogs = program.settings().native_file_dialogs;
    services.events = program.eventQueue();
    gui::FileSelectorParams params;
    params.title = "Search for video file";
    params.filters = {"All files", "*"};
    Shared<Watcher> alive = watcherMaster.makeWatcher();
    fileSelector = gui::openFileSelector(std::move(services), *root, std::move(params),
                                         [this, media, alive](std::vector<std::string> paths) {
                                             if (alive->isValid()) onFileChosen(media, paths);
                                         });
}

void MediaList::P::onFileChosen(const Shared<media::Media>& media, const std::vector<std::string>& paths) {
    if (!paths.empty()) {
        if (Shared<media::File> file = fileOf(media)) file->setPath(paths.back());
    }
    workspace::thumbnailRemove(workspace, media->id());
    card->reload();
    media->markDirty();
    if (Shared<media::File> file = fileOf(media); file && file != media) file->markDirty();
    workspace::mediaSaveInBackground(workspace, media);
    // The selector may be the caller: it goes on the program's queue.
    program.eventQueue()->post(watcherMaster, [this] { fileSelector.reset(); });
}

void MediaList::P::revealMedia(MediaID id) {
    card->setMediaSelected(id, true);
    card->scrollToMedia(id);
}

void openMediaEditor(app::Program& program, const media::Media& media) {
    Optional<app::CategoryType> type;
    switch (media.type()) {
        case media::Type::dynamic_drawing: type = app::CategoryType::dynamicDrawingMultiFrame; break;
        case media::Type::player_layout: type = app::CategoryType::playerLayout; break;
        case media::Type::assembling: type = app::CategoryType::assembling; break;
        case media::Type::static_drawing: type = app::CategoryType::staticDrawing; break;
        case media::Type::tactical_board: type = app::CategoryType::tacticalBoard; break;
        default: break;
    }
    if (type) program.switchCategory(*type, MediaEditorArgs{media.id()});
}

}  // namespace category
