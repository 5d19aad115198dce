#pragma once
// The workspace's live streams: starting one, the file media that stands for its recording, and
// finding the stream that records into a media. A media and a stream belong together when the
// media is a file media whose path equals the stream's recording path byte for byte.

#include <string_view>
#include <vector>

#include "util/co/task.h"
#include "util/types.h"
#include "workspace/entity_ids.h"
#include "workspace/stand_ins/streaming_video.h"

class Workspace;

namespace workspace {

// Creates the stream, binds it to params.mediaId when set, starts it and lists it.
Shared<StreamingVideo> startStreamingVideo(Workspace& workspace, const StreamingVideoParams& params);
// Runs when a started stream's recording is ready: creates its file media unless the stream was
// bound at start or is gone, and binds the stream to it.
void createStreamingVideoMedia(Workspace& workspace, StreamingVideo* stream, const Weak<StreamingVideo>& weak,
                               const StreamingVideoParams& params);

co::Task<Shared<StreamingVideo>> getStreamingVideoFromMediaID(Workspace& workspace, MediaID id);
// True when getStreamingVideoFromMediaID finds a stream.
co::Task<bool> isMediaStreaming(Workspace& workspace, MediaID id);
Shared<StreamingVideo> findStreamingVideoByPath(Workspace& workspace, std::string_view path);

u64 streamingVideoCount(Workspace& workspace);
Shared<StreamingVideo> streamingVideoAt(Workspace& workspace, u64 index);
std::vector<MediaID> streamingVideoMediaIds(Workspace& workspace);
void removeStreamingVideo(Workspace& workspace, const Shared<StreamingVideo>& stream);
// An index not below the count changes nothing.
void removeStreamingVideoAt(Workspace& workspace, u64 index);

}  // namespace workspace
