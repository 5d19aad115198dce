#include "categories/tagging/camera_angles.h"
#include "util/co/coro.h"

#include "workspace/host.h"
#include "workspace/media/media.h"
#include "workspace/media/source_resolution.h"
#include "workspace/media_description.h"
#include "workspace/media_load.h"
#include "workspace/media_rows.h"
#include "workspace/stand_ins/streaming_video.h"
#include "workspace/streaming_videos.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/workspace.h"

namespace categories::tagging {

co::Task<bool> appendStreamToTagging(Workspace& workspace, db::TaggingData& tagging, MediaID media,
                                     Func<void()> beforeChange) {
    MediaDescription row;
    if (!workspace::mediaGetDescription(workspace, media, row)) co_return false;
    Shared<StreamingVideo> mainStream;
    if (const Optional<MediaID> own = tagging.resolveMediaId(workspace))
        mainStream = co_await workspace::getStreamingVideoFromMediaID(workspace, *own);
    Shared<StreamingVideo> pickedStream = co_await workspace::getStreamingVideoFromMediaID(workspace, media);
    if (beforeChange) beforeChange();
    tagging_data::AttachedStream& added = tagging.attachedStreams.emplace_back(row.uuid.uuid, row.name, 0.0f);
    if (mainStream && pickedStream) {
        // Signed: either recording may have started first.
        const i64 difference = static_cast<i64>(mainStream->startTime()) - static_cast<i64>(pickedStream->startTime());
        added.timeShift = static_cast<float>(difference) / 1000.0f;
    }
    co_return true;
}

co::Task<void> streamResultIterate(Workspace& workspace, std::vector<StreamMediaFile>& files,
                                   const tagging_data::AttachedStream& stream) {
    const auto id = workspace::mediaIdFromUuid(workspace, MediaUuid(stream.mediaUuid));
    if (!id.has_value()) co_return;
    const float shift = stream.timeShift;
    std::string name = stream.name;
    workspace::MediaLoadResult loaded = co_await workspace::mediaLoad(workspace, *id);
    if (!loaded.ok() || !loaded.get()) co_return;
    float offset = 0.0f;
    Shared<media::Media> file = resolveRawVideoFile(&workspace.host(), loaded.get(), &offset);
    if (!file) co_return;
    files.push_back({std::move(file), std::move(name), offset + shift});
}

co::Task<std::vector<StreamMediaFile>> mediaFilesFromStreamResult(Workspace& workspace, StreamSelectorResult result) {
    std::vector<StreamMediaFile> files;
    for (const tagging_data::AttachedStream& stream : result.streams)
        co_await streamResultIterate(workspace, files, stream);
    co_return files;
}

}  // namespace categories::tagging
