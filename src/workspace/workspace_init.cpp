#include "workspace/workspace_init.h"

#include <fmt/format.h>

#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/log.h"
#include "workspace/directory_tree.h"
#include "workspace/host.h"
#include "workspace/media/directory.h"
#include "workspace/media_remove.h"
#include "workspace/schema.h"
#include "workspace/soft_assertions.h"
#include "workspace/workspace.h"

using workspace::InitDatabaseResult;

namespace {

InitDatabaseResult updateNeededResult() {
    InitDatabaseResult result;
    result.updateNeeded = true;
    return result;
}

// Synchronous writing is switched off for the heavy part of the opening and must come back on
// however that part ends.
class SynchronousOff {
public:
    explicit SynchronousOff(Workspace& workspace) : workspace_(workspace) { workspace_.setSynchronous(false); }
    SynchronousOff(const SynchronousOff&) = delete;
    SynchronousOff& operator=(const SynchronousOff&) = delete;
    ~SynchronousOff() {
        if (!restored_) restoreQuietly();
    }
    void restore() {
        restored_ = true;
        workspace_.setSynchronous(true);
    }

private:
    void restoreQuietly() noexcept {
        try {
            workspace_.setSynchronous(true);
        } catch (const std::exception& e) {
            log::write(log::Error, "Cannot switch synchronous writing back on: {}", e.what());
        }
    }
    Workspace& workspace_;
    bool restored_ = false;
};

}  // namespace

co::Task<InitDatabaseResult> Workspace::init(workspace::InitSettings settings) {
    setRootDirectory(media::Directory::create(this, 0));
    openDatabase();
    if (!created_ && userVersion() < workspace::kCurrentSchemaVersion) {
        if (settings.confirmUpdate) {
            const std::string text = fmt::format(
                "{}\n\nDo not close the program even if it seems to be frozen. A backup file will be created "
                "automatically for your safety.",
                host_->translate("WORKSPACE.THIS_WORKSPACE_WILL_BE_UPDATED"));
            host_->showMessageBox(text, NotificationTitle::warning, {{"OK", "OK"}, {"CANCEL", "CANCEL"}}, watchers_,
                                  [this](std::string_view button) {
                                      if (button != "OK") return;
                                      if (!backupDatabase()) {
                                          host_->showMessageBox(workspace::kBackupFailedText, NotificationTitle::error,
                                                                {{"OK", "OK"}}, watchers_, [](std::string_view) {});
                                          return;
                                      }
                                      co::TaskRunner::spawn(taskRunner_, watchers_,
                                                            task_notify_on_init_error(watchers_, *host_, initDatabase()));
                                  });
            co_return updateNeededResult();
        }
        if (settings.updateWithoutConfirmation) {
            if (!backupDatabase()) co_return InitDatabaseResult::failure(workspace::kBackupFailedText);
            co_return co_await initDatabase();
        }
        co_return updateNeededResult();
    }
    if (settings.periodicBackup) periodicBackup(path_);
    co_return co_await initDatabase();
}

co::Task<InitDatabaseResult> Workspace::initDatabase() {
    using namespace workspace;
    if (!created_ && userVersion() < kOldestUpdatableVersion) co_return InitDatabaseResult::failure(kVeryOldVersionText);
    if (userVersion() > kCurrentSchemaVersion) co_return InitDatabaseResult::failure(kNewerVersionText);

    SynchronousOff synchronousOff(*this);
    versionAtOpen_ = userVersion();
    const std::size_t assertionsBefore = softAssertions_->count();
    try {
        const i32 version = created_ ? kCurrentSchemaVersion : userVersion();
        if (version != kCurrentSchemaVersion) co_await runMigrationChain(version);
        else setUserVersion(kCurrentSchemaVersion);
        co_await createTables(CreateTableMode::TablesAndIndexes);
        loadDirectoryTree(*this);
        co_await checkDatabase();
        co_await mediaTrashRemoveOld(*this);
    } catch (const std::exception& e) {
        co_return InitDatabaseResult::failure(fmt::format(fmt::runtime(kMigrationFailedFormat), e.what()));
    }
    synchronousOff.restore();

    if (versionAtOpen_ != kCurrentSchemaVersion && !created_) host_->notify(NotificationTitle::success, kMigratedText);
    if (created_) saveDirectoryTree(*this);
    if (const std::size_t found = softAssertions_->count() - assertionsBefore) {
        host_->notify(NotificationTitle::warning,
                      fmt::format("{} damaged row(s) of the workspace database were skipped; the log has the details.", found));
    }
    log::write(log::Debug, "Workspace database loaded");
    co_return InitDatabaseResult();
}

namespace workspace {

co::Task<InitDatabaseResult> init(Workspace& workspace, InitSettings settings) {
    InitDatabaseResult result = co_await workspace.init(settings);
    if (result.isOk()) {
        co_await workspace.initServices();
        co_return result;
    }
    log::write(log::Trace, "Workspace is not OK: {}", result.message());
    co_return result;
}

}  // namespace workspace

co::Task<void> task_notify_on_init_error(WatcherMaster& scope, workspace::Host& host,
                                         co::Task<workspace::InitDatabaseResult> opening) {
    InitDatabaseResult result = co_await std::move(opening);
    const std::string message = result.message();
    if (message.empty()) co_return;
    host.showMessageBox(message, NotificationTitle::error, {{"OK", "OK"}}, scope, [](std::string_view) {});
}
