#include "workspace/stand_ins/montage_cells.h"
#include "util/co/coro.h"

#include <set>

#include "util/co/task_runner.h"
#include "workspace/media/assembling.h"
#include "workspace/media/directory.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/workspace.h"

namespace media_util {
namespace {

co::Task<void> quickCreateAssemblingTask(Workspace& workspace, WatcherMaster& scope, Shared<media::Directory> directory,
                                         std::string name, ResultFunction<AsyncResult<Shared<media::Media>>> callback,
                                         Shared<Watcher> watcher) {
    Shared<media::Assembling> montage = workspace::createAssemblingMedia(workspace, {});
    montage->setName(workspace::mediaMakeUniqueName(workspace, name));
    if (directory) montage->setDirectory(directory);
    montage->markDirty();
    AsyncResult<> saved = co_await workspace::mediaSave(workspace, scope, montage, {});
    if (!watcher->isValid()) co_return;
    if (!saved)
        callback(AsyncResult<Shared<media::Media>>::error(saved.errorText()));
    else
        callback(Shared<media::Media>(montage));
}

co::Task<void> montageFillDone(Func<void()> done) {
    if (done) done();
    co_return;
}

}  // namespace

void quickCreateAssemblingAsync(Workspace& workspace, WatcherMaster& scope, const Shared<media::Directory>& directory,
                                std::string name, ResultFunction<AsyncResult<Shared<media::Media>>> callback) {
    co::TaskRunner::spawn(workspace.taskRunner(), scope,
                          quickCreateAssemblingTask(workspace, scope, directory, std::move(name), std::move(callback),
                                                    scope.makeWatcher()));
}

void assemblingAddMediasAsync(Workspace& workspace, WatcherMaster& scope, const Shared<media::Media>& montage,
                              std::vector<MediaCell> cells, Func<void()> done) {
    recordedMontageFills().push_back({montage ? montage->uuid() : MediaUuid{}, std::move(cells)});
    co::TaskRunner::spawn(workspace.taskRunner(), scope, montageFillDone(std::move(done)));
}

std::vector<RecordedMontageFill>& recordedMontageFills() {
    static std::vector<RecordedMontageFill> fills;
    return fills;
}

}  // namespace media_util
