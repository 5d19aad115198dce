#include "workspace/streaming_videos.h"

#include <algorithm>

#include "util/co/coro.h"
#include "util/log.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media_load.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/workspace.h"

namespace workspace {

Shared<StreamingVideo> startStreamingVideo(Workspace& workspace, const StreamingVideoParams& params) {
    auto stream = std::make_shared<StreamingVideo>(workspace);
    if (params.mediaId) stream->mediaId = params.mediaId;
    Func<void()> onReady = [&workspace, raw = stream.get(), weak = Weak<StreamingVideo>(stream), params] {
        createStreamingVideoMedia(workspace, raw, weak, params);
    };
    stream->start(params, workspace.watcherMaster().makeWatcher(), std::move(onReady));
    workspace.streamingVideos().push_back(stream);
    return stream;
}

void createStreamingVideoMedia(Workspace& workspace, StreamingVideo* stream, const Weak<StreamingVideo>& weak,
                               const StreamingVideoParams& params) {
    Shared<StreamingVideo> held = weak.lock();
    if (!held || params.mediaId) return;
    const Optional<MediaUuid> cloudUuid = stream->cloudUuid();
    log::write(log::Info, "Created streaming video media, cloud UUID {}",
               cloudUuid ? cloudUuid->toString() : std::string("null"));
    Shared<media::File> file = createFileMedia(workspace, cloudUuid, true);
    file->setName(params.name);
    file->setFileType(media::FileType::video);
    file->setCloudConnected(cloudUuid.has_value());
    file->setDirectory(workspace.rootDirectory());
    // A recording known to the cloud service has no local file.
    if (!cloudUuid) file->setPath(stream->filePath());
    file->markDirty();
    file->setFileSize(0);
    mediaSaveInBackground(workspace, file);
    stream->mediaId = file->id();
}

Shared<StreamingVideo> findStreamingVideoByPath(Workspace& workspace, std::string_view path) {
    for (const Shared<StreamingVideo>& stream : workspace.streamingVideos()) {
        if (stream && stream->filePath() == path) return stream;
    }
    return {};
}

co::Task<Shared<StreamingVideo>> getStreamingVideoFromMediaID(Workspace& workspace, MediaID id) {
    MediaDescription row;
    if (!mediaGetDescription(workspace, id, row) || row.type != media::Type::file) co_return nullptr;
    MediaLoadResult loaded = co_await mediaLoad(workspace, id);
    if (!loaded || !loaded.get() || loaded.get()->type() != media::Type::file) co_return nullptr;
    co_return findStreamingVideoByPath(workspace, static_cast<media::File&>(*loaded.get()).path());
}

co::Task<bool> isMediaStreaming(Workspace& workspace, MediaID id) {
    co_return (co_await getStreamingVideoFromMediaID(workspace, id)) != nullptr;
}

u64 streamingVideoCount(Workspace& workspace) { return workspace.streamingVideos().size(); }

Shared<StreamingVideo> streamingVideoAt(Workspace& workspace, u64 index) {
    return workspace.streamingVideos().at(index);
}

std::vector<MediaID> streamingVideoMediaIds(Workspace& workspace) {
    std::vector<MediaID> ids;
    for (const Shared<StreamingVideo>& stream : workspace.streamingVideos()) {
        if (stream && stream->mediaId) ids.push_back(*stream->mediaId);
    }
    return ids;
}

void removeStreamingVideo(Workspace& workspace, const Shared<StreamingVideo>& stream) {
    auto& list = workspace.streamingVideos();
    if (auto it = std::find(list.begin(), list.end(), stream); it != list.end()) list.erase(it);
}

void removeStreamingVideoAt(Workspace& workspace, u64 index) {
    auto& list = workspace.streamingVideos();
    if (index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace workspace
