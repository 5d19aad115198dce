#include "workspace/media_save.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/co/coro.h"
#include "util/json/json.h"
#include "workspace/media/directory.h"
#include "workspace/media/media_kinds.h"
#include "workspace/media_rows.h"
#include "workspace/queue_coroutine.h"
#include "workspace/sql.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace workspace {

co::Task<AsyncResult<>> mediaSave(Workspace& workspace, WatcherMaster& scope, Shared<media::Media> media,
                                  media::FillJSONParams params) {
    if (!media) co_return AsyncResult<>::error("missing media");
    if (!media->isDirty()) co_return AsyncResult<>();
    ojson::Object json;
    if (!media->fillJSON(json, params)) co_return AsyncResult<>::error("failed to save media JSON");
    Optional<media::FileType> fileType;
    if (media->type() == media::Type::file) {
        Shared<Watcher> watcher = scope.makeWatcher();
        Expected<media::FileType, ErrorData> queried =
            co_await static_cast<media::File&>(*media).requestFileTypeCoro(std::move(watcher));
        if (!queried) co_return AsyncResult<>::error(queried.error().message);
        if (*queried != media::FileType::none) fileType.emplace(*queried);
    }
    mediaWriteRow(*media, workspace, json, fileType);
    co_return AsyncResult<>();
}

void mediaWriteRow(const media::Media& media, Workspace& workspace, const ojson::Object& json,
                   Optional<media::FileType> fileType) {
    workspace.assertThread();
    const std::string data = json.write(false, 0);
    const std::string depends = joinDependsText(media.depends());
    Shared<media::Directory> directory = media.directory().lock();
    const i64 directoryId = directory ? directory->id() : 0;
    const u64 size = media.fileSize();

    AtomicScope scope(workspace);
    {
        SQLite::Statement statement(workspace.database(),
                                    "UPDATE media SET uuid=?,name=?,type=?,dir_id=?,data=?,depends=?,m_file_type=?,"
                                    "m_file_size=?,cloud_connected=? WHERE id=?");
        bindUuid(statement, 1, media.uuid().uuid);
        statement.bind(2, media.name());
        statement.bind(3, std::string(media::typeName(media.type())));
        statement.bind(4, static_cast<int64_t>(directoryId));
        statement.bind(5, data.data(), static_cast<int>(data.size()));
        if (!depends.empty()) statement.bind(6, depends);
        if (fileType) statement.bind(7, std::string(media::fileTypeName(*fileType)));
        if (size != 0) statement.bind(8, static_cast<int64_t>(size));
        statement.bind(9, media.cloudConnected() ? 1 : 0);
        statement.bind(10, static_cast<int64_t>(media.id().value));
        statement.exec();
    }
    mediaTrashSync(workspace, media.id(), directoryId ? Optional<i64>(directoryId) : Optional<i64>());
    scope.release();
}

void mediaSaveAsync(Workspace& workspace, WatcherMaster& scope, Shared<media::Media>&& media,
                    const media::FillJSONParams& params, ResultFunction<AsyncResult<>> callback) {
    co::queueCoroutine<AsyncResult<>>(*workspace.taskRunner(), mediaSave(workspace, scope, std::move(media), params),
                                      std::move(callback));
}

void mediaSaveInBackground(Workspace& workspace, const Shared<media::Media>& media) {
    co::queueCoroutine<AsyncResult<>>(*workspace.taskRunner(),
                                      mediaSave(workspace, workspace.watcherMaster(), media, media::FillJSONParams{}),
                                      [](AsyncResult<>) {});
}

}  // namespace workspace
