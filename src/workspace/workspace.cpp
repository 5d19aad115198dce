#include "workspace/workspace.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include "util/co/task_runner.h"
#include "util/error.h"
#include "util/fs/filesystem.h"
#include "util/log.h"
#include "workspace/background_jobs.h"
#include "workspace/directory_tree.h"
#include "workspace/host.h"
#include "workspace/media/directory.h"
#include "workspace/media/media.h"
#include "workspace/media_save.h"
#include "workspace/migration_chain.h"
#include "workspace/soft_assertions.h"
#include "workspace/statement_cache.h"
#include "workspace/stand_ins/analysis_cache.h"
#include "workspace/stand_ins/cloud_connection.h"
#include "workspace/hybrid_drawing_queue_slot.h"
#include "workspace/stand_ins/streaming_video.h"
#include "workspace/taggings.h"
#include "workspace/stand_ins/zemlink.h"
#include "workspace/workspace_lock.h"

using workspace::processing::TaskQueue;

Workspace::Workspace(workspace::Host* host, std::string_view path)
    : host_(host),
      path_(path),
      backgroundJobs_(std::make_shared<workspace::BackgroundJobs>()),
      softAssertions_(std::make_unique<workspace::SoftAssertions>()),
      clock_([] { return std::chrono::system_clock::now(); }) {
    if (!host_) throwRuntimeError("A workspace needs the program that owns it");
    cloudConnection_ = std::make_unique<cloud::ServerConnection>(*this);
    Shared<Waiter> waiter = host_->runnerWaiter();
    eventQueue_ = std::make_shared<EventQueueImpl<>>(waiter);
    analysisCache_ = std::make_unique<workspace::AnalysisCache>(*this);
    taskRunner_ = std::make_shared<co::TaskRunner>("workspace", waiter);
    ownerThread_ = currentThreadId();
}

Workspace::~Workspace() {
    try {
        shutDown();
    } catch (const std::exception& e) {
        log::write(log::Error, "Workspace shutdown: {}", e.what());
    }
}

namespace {

// Polls the runner until nothing is ready; failures of tasks are logged, never raised.
void drainRunner(co::TaskRunner& runner) {
    for (;;) {
        try {
            if (!runner.poll()) return;
        } catch (const std::exception& e) {
            log::write(log::Error, "Workspace task failed: {}", e.what());
        }
    }
}

void sleepMs(long ms) {
    timespec left{0, ms * 1'000'000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace

void Workspace::shutDown() {
    threads_.requestStopAll();
    for (const LoadedMedia& entry : loadedMedias_) {
        if (entry.media) workspace::mediaSaveInBackground(*this, entry.media);
    }
    stopAllClips();
    loadedMedias_.clear();

    // Worker threads may still post to the event queue while they finish: keep serving it.
    while (!threads_.allFinished()) {
        threads_.requestStopAll();
        runQueuedCallbacks();
        drainRunner(*taskRunner_);
        sleepMs(10);
    }
    threads_.joinAll();
    // Probes running on the worker pool use the host, which may go right after the workspace.
    backgroundJobs_->close();
    runQueuedCallbacks();
    drainRunner(*taskRunner_);
    watchers_.cancelAll();

    if (database_) {
        try {
            workspace::saveDirectoryTree(*this);
        } catch (const std::exception& e) {
            log::write(log::Error, "Cannot save the directory tree: {}", e.what());
        }
    }
    // After the tree: a queued hybrid drawing may still have added a directory.
    if (hybridDrawingQueue_) {
        hybridDrawingQueue_->stop();
        hybridDrawingQueue_.reset();
    }
    for (const Weak<TaskQueue>& weak : taskQueues_.all) {
        if (Shared<TaskQueue> queue = weak.lock()) queue->clear();
    }
    streamingVideos_.clear();
    if (database_) {
        for (const OpenTagging& entry : openTaggings_) {
            try {
                workspace::taggingSave(*this, *entry.tagging);
            } catch (const std::exception& e) {
                log::write(log::Error, "Cannot save tagging: {}", e.what());
            }
        }
        sqlite3_db_cacheflush(database_->getHandle());
    }
}

void Workspace::runQueuedCallbacks() {
    // process(n) takes up to n + 1 jobs: exactly the ones queued now.
    if (const std::size_t queued = eventQueue_->size())
        eventQueue_->process(static_cast<u32>(std::min<std::size_t>(queued - 1, std::numeric_limits<u32>::max())));
}

std::string Workspace::relativePath(std::string_view file) const { return fs::relative(file, path_); }

std::string_view Workspace::name() const {
    std::string_view p = path_;
    const std::size_t slash = p.rfind('/');
    return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

void Workspace::assertThread() const {
    if (!isOwnerThread()) verifyFailed("Workspace used off the thread that owns it");
}

std::chrono::system_clock::time_point Workspace::now() const { return clock_(); }

SQLite::Database& Workspace::database() const {
    if (!database_) throwRuntimeError("The workspace database is not open");
    return *database_;
}

workspace::StatementCache& Workspace::statements() const {
    if (!statements_) throwRuntimeError("The workspace database is not open");
    return *statements_;
}

void Workspace::overrideMigrationSteps(std::vector<workspace::MigrationStep> steps) {
    migrationSteps_ = std::make_unique<std::vector<workspace::MigrationStep>>(std::move(steps));
}

namespace workspace {

Shared<Workspace> makeWorkspace(Host* host, std::string_view path) { return std::make_shared<Workspace>(host, path); }

}  // namespace workspace
