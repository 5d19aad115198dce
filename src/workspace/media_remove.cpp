#include "workspace/media_remove.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

#include "util/co/coro.h"
#include "util/log.h"
#include "workspace/host.h"
#include "workspace/media/directory.h"
#include "workspace/media/media.h"
#include "workspace/media_load.h"
#include "workspace/media_metadata.h"
#include "workspace/media_rows.h"
#include "workspace/workspace_thumbnail.h"
#include "workspace/taggings.h"
#include "workspace/static_drawing_images.h"
#include "workspace/transaction.h"
#include "workspace/streaming_videos.h"
#include "workspace/workspace.h"

namespace workspace {

co::Task<bool> mediaNotifyBusy(Workspace& workspace, MediaID id, bool skipEncodingCheck) {
    if (!skipEncodingCheck && workspace.isMediaInProcessing(id)) {
        workspace.host().notify(NotificationTitle::error, workspace.host().translate("VIDEO_ENCODER.MEDIA_BUSY"));
        co_return true;
    }
    // Awaits stay out of conditions: GCC 12 miscompiles a co_await inside an if condition.
    const bool streaming = co_await isMediaStreaming(workspace, id);
    if (streaming) {
        workspace.host().notify(NotificationTitle::error, workspace.host().translate("LIVESTREAM.CUT_BEFORE_DRAWING"));
        co_return true;
    }
    co_return false;
}

co::Task<Optional<std::string>> mediaCheckCanBeRemovedInternal(Workspace& workspace, MediaID id,
                                                               MediaDescription& description) {
    if (workspace.isMediaInProcessing(id)) co_return std::string("Cannot remove currently encoding media");
    const bool streaming = co_await isMediaStreaming(workspace, id);
    if (streaming)
        co_return std::string("Cannot remove currently streaming media. Stop streaming in the \"Livestream\" tab.");
    if (!mediaGetDescription(workspace, id, description)) co_return std::string("Invalid ID");
    std::vector<MediaDescription> dependants = mediaListDependantDescriptions(workspace, id);
    if (dependants.empty()) co_return Optional<std::string>();
    std::string reason = fmt::format("Cannot remove media, it is used by {} other item(s):\n", dependants.size());
    for (const MediaDescription& d : dependants) reason += d.name + "\n";
    co_return reason;
}

namespace {

void deleteRows(Workspace& workspace, MediaID id, const MediaDescription& description) {
    if (description.type == media::Type::static_drawing) {
        // The picture is secondary: a drawing whose image cannot be found is removed all the same.
        try {
            if (Optional<i64> imageId = staticDrawingImageIdOfMedia(workspace, id)) staticDrawingImageRemove(workspace, *imageId);
        } catch (const std::exception& e) {
            log::write(log::Warn, "Cannot remove the image of static drawing {}: {}", id, e.what());
        }
    }
    taggingRemoveByMedia(workspace, id);
    mediaTrashRemove(workspace, id);
    for (const char* sql : {"DELETE FROM media WHERE id=?", "DELETE FROM media_resources WHERE media_id=?"}) {
        SQLite::Statement statement(workspace.database(), sql);
        statement.bind(1, static_cast<int64_t>(id.value));
        statement.exec();
    }
    thumbnailRemove(workspace, id);
    mediaMetadataRemoveAll(workspace, id);
}

}  // namespace

co::Task<AsyncResult<>> mediaRemove(Workspace& workspace, MediaID id) {
    workspace.assertThread();
    MediaDescription description;
    Optional<std::string> reason = co_await mediaCheckCanBeRemovedInternal(workspace, id, description);
    if (reason) co_return AsyncResult<>::error(std::move(*reason));
    {
        AtomicScope scope(workspace);
        deleteRows(workspace, id, description);
        scope.release();
    }
    mediaUnregister(workspace, id);
    log::write(log::Info, "Removed media with ID {}", id);
    co_return AsyncResult<>();
}

co::Task<AsyncResult<>> mediaMoveToTrash(Workspace& workspace, MediaID id) {
    workspace.assertThread();
    MediaDescription description;
    Optional<std::string> reason = co_await mediaCheckCanBeRemovedInternal(workspace, id, description);
    if (reason) co_return AsyncResult<>::error(std::move(*reason));
    mediaUnregister(workspace, id);
    Shared<media::Directory> trash = workspace.trashDirectory();
    mediaSetDirectory(workspace, id, trash->id());
    Shared<media::Media> media = (co_await mediaLoad(workspace, id)).get();
    media->setDirectory(trash);
    media->markDirty();
    co_return AsyncResult<>();
}

}  // namespace workspace
