#include "workspace/media_duplicate.h"

#include "util/co/coro.h"
#include "util/json/json.h"
#include "workspace/media/media_kinds.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/queue_coroutine.h"
#include "workspace/workspace.h"

namespace workspace {

co::Task<MediaDuplicateResult> mediaDuplicate(Workspace& workspace, WatcherMaster& scope, SRef<media::Media> existing) {
    existing->markDirty();
    AsyncResult<> saved = co_await mediaSave(workspace, scope, existing.shared(), media::FillJSONParams{});
    if (!saved) co_return makeError(saved.errorText());
    co_return co_await mediaDuplicateInternal(workspace, scope, existing);
}

co::Task<MediaDuplicateResult> mediaDuplicateInternal(Workspace& workspace, WatcherMaster& scope,
                                                      SRef<media::Media> existing) {
    Shared<media::Media> copy;
    if (existing->type() == media::Type::dynamic_drawing) {
        Shared<media::Media> source = static_cast<media::DynamicDrawing&>(*existing).sourceMedia();
        const MediaID id = mediaCreateRow(workspace, media::Type::dynamic_drawing);
        copy = std::make_shared<media::DynamicDrawing>(workspace, id, std::move(source));
    } else if (existing->type() == media::Type::assembling) {
        const MediaID id = mediaCreateRow(workspace, media::Type::assembling);
        copy = std::make_shared<media::Assembling>(workspace, id);
    } else {
        co_return makeError("Media type not supported");
    }
    SRef<media::Media> copyRef(std::move(copy));
    co_return co_await mediaDuplicateImport(workspace, scope, existing, copyRef);
}

co::Task<MediaDuplicateResult> mediaDuplicateImport(Workspace& workspace, WatcherMaster& scope,
                                                    SRef<media::Media> existing, SRef<media::Media> copy) {
    ojson::Object json;
    existing->fillJSON(json, media::FillJSONParams{});
    copy->copyBaseFrom(*existing);
    // The copy reads the original's player positions once, to write them into rows of its own.
    if (copy->type() == media::Type::dynamic_drawing)
        static_cast<media::DynamicDrawing&>(*copy).document().setCopyOrigin(existing->id());
    copy->setName(mediaMakeUniqueName(workspace, existing->name()));
    Expected<EmptyType, ErrorData> parsed = co_await copy->parseJSON(std::move(json));
    if (!parsed) co_return makeError(parsed.error().message);
    copy->setUuid(MediaUuid(Uuid::random()));
    copy->markDirty();
    AsyncResult<> saved = co_await mediaSave(workspace, scope, copy.shared(), media::FillJSONParams{.asCopy = true});
    if (!saved) co_return makeError(saved.errorText());
    co_return copy.shared();
}

void mediaDuplicateAsync(Workspace& workspace, WatcherMaster& scope, SRef<media::Media> existing,
                         ResultFunction<MediaDuplicateResult> callback) {
    co::queueCoroutine<MediaDuplicateResult>(
        *workspace.taskRunner(), mediaDuplicate(workspace, scope, std::move(existing)), std::move(callback));
}

}  // namespace workspace
