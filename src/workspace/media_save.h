#pragma once
// Creating media (a new row plus its registered object) and writing media objects back into
// their rows.

#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/expected.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/media/media.h"
#include "workspace/media/media_type.h"

class Workspace;

namespace ojson {
class Object;
}

namespace media {
class File;
class Cut;
class DynamicDrawing;
class PlayerLayout;
class Assembling;
class StaticDrawing;
}  // namespace media

namespace workspace {

// Each inserts a row holding only its type, builds the object for the new id, registers it
// (uuid, loaded-media list, changed mark, mediaAdded) and returns it. A given uuid is taken as
// the media's cloud identity; without one a random uuid is used.
Shared<media::File> createFileMedia(Workspace& workspace, const Optional<MediaUuid>& uuid, bool createdForWriting);
Shared<media::Cut> createCutMedia(Workspace& workspace, const Optional<MediaUuid>& uuid);
// The drawing receives a copy of the source's burn-out settings.
Shared<media::DynamicDrawing> createDynamicDrawingMedia(Workspace& workspace, const Optional<MediaUuid>& uuid,
                                                        const Shared<media::Media>& source);
Shared<media::PlayerLayout> createPlayerLayoutMedia(Workspace& workspace, const Optional<MediaUuid>& uuid);
Shared<media::Assembling> createAssemblingMedia(Workspace& workspace, const Optional<MediaUuid>& uuid);
Shared<media::StaticDrawing> createStaticDrawingMedia(Workspace& workspace, const Optional<MediaUuid>& uuid);
Shared<media::PlayerLayout> createTacticalBoardMedia(Workspace& workspace, const Optional<MediaUuid>& uuid);

// Writes a changed media into its row (an unchanged one is left alone). Errors: "missing media",
// "failed to save media JSON", or the file type query's own text; nothing is written then.
// Database errors are raised.
co::Task<AsyncResult<>> mediaSave(Workspace& workspace, WatcherMaster& scope, Shared<media::Media> media,
                                  media::FillJSONParams params);
// Queues mediaSave on the workspace's task runner; the callback is called whenever it completes.
void mediaSaveAsync(Workspace& workspace, WatcherMaster& scope, Shared<media::Media>&& media,
                    const media::FillJSONParams& params, ResultFunction<AsyncResult<>> callback);
// Queues mediaSave with the workspace's own scope and default options; its result is dropped.
void mediaSaveInBackground(Workspace& workspace, const Shared<media::Media>& media);

// The UPDATE of a save, then the trash bookkeeping, in one atomic step.
void mediaWriteRow(const media::Media& media, Workspace& workspace, const ojson::Object& json,
                   Optional<media::FileType> fileType);

}  // namespace workspace
