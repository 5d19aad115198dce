#include "cards/media_list/missing_media_finder.h"

#include <sys/stat.h>

#include <exception>

#include "cards/media_list/missing_media_finder_private.h"
#include "gui/components/loading_stand_in.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "program/settings.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/fs/filesystem.h"
#include "util/fs/list_directory.h"
#include "util/log.h"
#include "util/thread_info.h"
#include "workspace/host.h"
#include "workspace/media/cut.h"
#include "workspace/media/file.h"
#include "workspace/media_load.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/workspace.h"

namespace {

constexpr const char* MissingMediaFinderLayout = "layouts/card/missing_media_finder.xml";
constexpr i64 BytesPerMiB = 1048576;

std::string lastPathComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file whose path the finder checks and repairs: the media itself, or the source of a cut.
Shared<media::File> repairableFile(const Shared<media::Media>& media) {
    if (!media) return nullptr;
    if (media->type() == media::Type::file) return std::static_pointer_cast<media::File>(media);
    if (media->type() == media::Type::cut) return std::static_pointer_cast<media::Cut>(media)->submedia();
    return nullptr;
}

// Clears the tick's running flag when the tick ends, unless the finder has gone meanwhile.
struct TickRunningReset {
    Shared<Watcher> alive;
    std::atomic<bool>* flag;
    ~TickRunningReset() {
        if (alive->isValid()) *flag = false;
    }
};

}  // namespace

// ---- the holder ----

MissingMediaFinder::MissingMediaFinder() = default;

MissingMediaFinder::~MissingMediaFinder() {
    if (p_) p_->tearDown();
    p_.reset();
}

u32 MissingMediaFinder::missingCount() const { return p_ ? static_cast<u32>(p_->missing.size()) : 0; }

void MissingMediaFinder::open(MissingMediaFinder& slot, Workspace& workspace) {
    if (slot.p_) {
        // Out of the slot first: whatever the teardown triggers finds the slot empty.
        uniqptr<P> previous = std::move(slot.p_);
        previous->tearDown();
    }
    gui::Widget* top = workspace.host().programTopWidget();
    if (!top) {
        log::write(log::Warn, "Missing media finder: the program has no window to open it in");
        return;
    }
    slot.p_ = std::make_unique<P>(&slot.p_, workspace, *top);
}

// ---- construction and teardown ----

MissingMediaFinder::P::P(uniqptr<P>* ownerSlot_, Workspace& workspace_, gui::Widget& top_)
    : ownerSlot(ownerSlot_), workspace(workspace_), top(top_) {
    gui::WindowParams params;
    params.size = Vec2f{800.0f, 500.0f};
    params.placeAtMouse = true;
    params.title = "MEDIA_LIST.FIND_MISSING_FILES";
    Shared<gui::Window> created = gui::makeChild<gui::Window>(top, std::move(params));
    window = created;
    try {
        gui::XmlLayout layout = gui::loadLayout(*created->getContent(), MissingMediaFinderLayout);
        list = layout.get<gui::Flow>("flow_missing");
        progressBar = layout.get<gui::ProgressBar>("progress_bar");
        searchingText = layout.get<gui::Text>("text_searching");
        scanButton = layout.get<gui::Button>("but_scan");
    } catch (...) {
        created->removeFromParent();
        throw;
    }
    created->setOnClose([this, alive = watchers.makeWatcher()](bool explicitClose) {
        if (alive->isValid()) onWindowClosed(explicitClose ? 1 : 0);
    });
    scanButton->setOnClick(watchers, [this] { chooseFolder(); });
    restart();
    if (gui::Root* root = top.root.get(); root && root->onFrame) {
        root->onFrame->connect(frameConnection, [this] {
            if (tickRunning) return;
            tickRunning = true;
            co::TaskRunner::spawn(workspace.taskRunner(), watchers, tick());
        });
    }
}

MissingMediaFinder::P::~P() { tearDown(); }

void MissingMediaFinder::P::tearDown() {
    stopSearch();
    if (Shared<gui::Window> shown = window.lock()) shown->removeFromParent();
    window.reset();
    watchers.cancelAll();
    frameConnection.disconnect();
    folderSelector.reset();
}

void MissingMediaFinder::P::onWindowClosed(int reason) {
    if (reason != 1) return;
    // The slot gives the finder up before it goes, so nothing reaches it through the holder.
    uniqptr<P> self = std::move(*ownerSlot);
    tearDown();
    if (gui::Root* root = top.root.get()) {
        // The window's close handler is still running: the object goes once it has returned.
        root->frameQueue()->post([held = std::make_shared<uniqptr<P>>(std::move(self))]() mutable { held->reset(); });
    }
}

// ---- the media pass ----

void MissingMediaFinder::P::restart() {
    stopSearch();
    scanButton->setEnabled(false);
    std::lock_guard lock(listsLock);
    missing.clear();
    found.clear();
    list->clearChildren();
    Shared<gui::Text> status = gui::makeChild<gui::Text>(*list);
    status->setFont("thick");
    status->setText("");
    statusLine = status;
    headerShown = false;
    pending = workspace::mediaListAll(workspace);
    postScanNext();
}

void MissingMediaFinder::P::postScanNext() {
    workspace.taskRunner()->impl().eventQueue.post(
        watchers, [this] { co::TaskRunner::spawn(workspace.taskRunner(), watchers, scanNext()); });
}

co::Task<void> MissingMediaFinder::P::scanNext() {
    if (pending.empty()) {
        if (Shared<gui::Text> status = statusLine.lock()) status->removeFromParent();
        scanButton->setEnabled(true);
        co_return;
    }
    if (Shared<gui::Text> status = statusLine.lock()) status->setText(fmt::format("Scanning, {} left", pending.size()));
    const MediaDescription row = std::move(pending.back());
    pending.pop_back();
    if ((row.type != media::Type::file && row.type != media::Type::cut) || row.cloud_connected) {
        postScanNext();
        co_return;
    }
    Shared<Watcher> alive = watchers.makeWatcher();
    workspace::MediaLoadResult loaded = co_await workspace::mediaLoad(workspace, row.id);
    if (!alive->isValid()) co_return;
    if (!loaded) {
        log::write(log::Error, "failed to scan media: {}", loaded.errorText());
        postScanNext();
        co_return;
    }
    const Shared<media::Media>& media = loaded.get();
    Shared<media::File> file = repairableFile(media);
    if (media->isAvailable() || !file) {
        postScanNext();
        co_return;
    }
    if (!headerShown) {
        headerShown = true;
        Shared<gui::Text> header = gui::makeChild<gui::Text>(*list);
        header->setTranslation("MEDIA_LIST.MISSING_FILE_LIST");
        header->setFont("thick");
        header->setColor(std::string_view("red"));
    }
    MissingFile entry{row.id, lastPathComponent(file->path()), row.m_file_size.value_or(0)};
    Shared<gui::Text> line = gui::makeChild<gui::Text>(*list);
    line->setText(fmt::format("{} MiB, {} [{}]", entry.size / BytesPerMiB, media->name(), entry.fileName));
    missing.push_back(std::move(entry));
    postScanNext();
}

// ---- the folder and the search ----

void MissingMediaFinder::P::chooseFolder() {
    gui::FileSelectorParams params;
    params.title = gui::translatedText(top, "MEDIA_LIST.MISSING_FINDER.SELECT_FOLDER_TO_SEARCH");
    params.mode = gui::FileSelectorMode::selectDirectory;
    params.filters = {"All files", "*"};
    gui::FileSelectorServices services;
    if (const Settings* settings = workspace.host().programSettings())
        services.nativeFileDialogs = settings->native_file_dialogs;
    Shared<gui::Window> shown = window.lock();
    gui::Widget& parent = shown ? static_cast<gui::Widget&>(*shown) : top;
    uniqptr<gui::FileSelector> previous = std::move(folderSelector);
    previous.reset();
    folderSelector = gui::openFileSelector(std::move(services), parent, std::move(params),
                                           [this, alive = watchers.makeWatcher()](std::vector<std::string> paths) {
                                               if (alive->isValid()) onFolderChosen(std::move(paths));
                                           });
}

void MissingMediaFinder::P::onFolderChosen(std::vector<std::string> paths) {
    // The selector's own callback is running: it goes once it has returned.
    if (gui::Root* root = top.root.get())
        root->frameQueue()->post(watchers, [this] { folderSelector.reset(); });
    if (paths.empty()) return;
    // A search, or a pass that rebuilds the lists, is under way: the lists are not handed to a
    // second search while they change.
    if (search.joinable() || !scanButton->isEnabled()) return;
    scanButton->setEnabled(false);
    if (Shared<gui::LoadingStandIn> previous = loading.lock()) previous->removeFromParent();
    Shared<gui::LoadingStandIn> indicator = gui::makeChild<gui::LoadingStandIn>(*progressBar);
    indicator->setDimensions(progressBar->dimensions);
    indicator->startAnimation();
    loading = indicator;
    search = std::thread([this, folder = std::move(paths.front())]() mutable { searchThread(std::move(folder)); });
}

void MissingMediaFinder::P::searchThread(std::string folder) {
    setThreadName("Media search");
    searchRunning = true;
    enteredDirectories.clear();
    searchDirectory(missing, folder);
    searchFinished = true;
    searchRunning = false;
}

void MissingMediaFinder::P::searchDirectory(std::vector<MissingFile>& missingFiles, const std::string& directory) {
    if (cancelRequested || missingFiles.empty()) return;
    struct stat info {};
    if (::stat(directory.c_str(), &info) == 0 &&
        !enteredDirectories.emplace(static_cast<u64>(info.st_dev), static_cast<u64>(info.st_ino)).second)
        return;
    {
        std::lock_guard lock(directoryLock);
        currentDirectory = directory;
    }
    bool listError = false;
    for (const fs::DirectoryEntry& entry : fs::listDirectory(directory, &listError)) {
        if (entry.kind == fs::EntryKind::Directory) {
            searchDirectory(missingFiles, entry.path);
            continue;
        }
        if (entry.kind != fs::EntryKind::RegularFile) continue;
        const std::string name = lastPathComponent(entry.path);
        std::lock_guard lock(listsLock);
        for (auto it = missingFiles.begin(); it != missingFiles.end();) {
            if (it->fileName != name) {
                ++it;
                continue;
            }
            log::write(log::Info, "Filename matching");
            bool sizeError = false;
            u64 size = fs::fileSize(entry.path, &sizeError);
            if (sizeError) size = 0;
            if (static_cast<i64>(size) != it->size) {
                ++it;
                continue;
            }
            log::write(log::Info, "File size matching");
            found.push_back(FoundFile{it->id, entry.path});
            it = missingFiles.erase(it);
        }
    }
}

void MissingMediaFinder::P::stopSearch() {
    cancelRequested = true;
    // The scan button stays disabled here: the pass that follows an applied search enables it.
    searchFinished = false;
    if (search.joinable()) search.join();
    cancelRequested = false;
}

// ---- the tick ----

co::Task<void> MissingMediaFinder::P::tick() {
    Shared<Watcher> alive = watchers.makeWatcher();
    TickRunningReset reset{alive, &tickRunning};
    try {
        {
            std::lock_guard lock(directoryLock);
            searchingText->setText(currentDirectory);
        }
        float value = 0.0f;
        if (searchRunning) {
            std::lock_guard lock(listsLock);
            const std::size_t f = found.size();
            const std::size_t m = missing.size();
            value = static_cast<float>(f + 1) / static_cast<float>(f + m);
        }
        if (searchFinished) {
            stopSearch();
            if (Shared<gui::LoadingStandIn> indicator = loading.lock()) indicator->removeFromParent();
            loading.reset();
            {
                std::lock_guard lock(directoryLock);
                currentDirectory.clear();
            }
            while (!found.empty()) {
                FoundFile entry = std::move(found.back());
                found.pop_back();
                workspace::MediaLoadResult loaded = co_await workspace::mediaLoad(workspace, entry.id);
                if (!alive->isValid()) co_return;
                if (!loaded) {
                    log::write(log::Error, "media load error: {:?}", loaded.errorText());
                    continue;
                }
                Shared<media::Media> media = loaded.get();
                Shared<media::File> file = repairableFile(media);
                log::write(log::Info, "found media absolute path: {}", entry.path);
                if (!file) continue;
                if (!file->setPath(entry.path)) {
                    log::write(log::Warn, "The found file {} is gone again; media {} keeps its path", entry.path,
                               entry.id.value);
                    continue;
                }
                media->markDirty();
                std::string failure;
                try {
                    AsyncResult<> saved = co_await workspace::mediaSave(workspace, watchers, media, {});
                    if (!alive->isValid()) co_return;
                    if (!saved) failure = saved.errorText();
                } catch (const std::exception& error) {
                    if (!alive->isValid()) throw;
                    failure = error.what();
                }
                if (!failure.empty()) {
                    // The object in memory already has the new path; forgetting it makes the next
                    // pass read the stored row again, so the media is listed as missing once more.
                    log::write(log::Error, "Missing media finder: media {} not saved with its found file: {}",
                               entry.id.value, failure);
                    std::erase_if(workspace.loadedMedias(),
                                  [&](const LoadedMedia& held) { return held.media == media; });
                }
            }
            restart();
        }
        progressBar->setValue(value);
    } catch (const std::exception& error) {
        if (!alive->isValid()) throw;
        log::write(log::Error, "Missing media finder: {}", error.what());
    }
}

gui::LayoutContract missingMediaFinderLayoutContract() {
    return {MissingMediaFinderLayout,
            {
                {"flow_missing", gui::WidgetType::Flow},
                {"progress_bar", gui::WidgetType::ProgressBar},
                {"text_searching", gui::WidgetType::Text},
                {"but_scan", gui::WidgetType::Button},
            }};
}
