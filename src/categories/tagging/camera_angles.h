#pragma once
// The camera angles of a tagging: attaching a further video to the document, and turning the
// chosen angles into the video files that clips are cut from, each with the offset that maps a
// time of the main video into that file.

#include <string>
#include <vector>

#include "util/co/task.h"
#include "util/types.h"
#include "workspace/entity_ids.h"
#include "workspace/tagging_document/tagging_types.h"

class Workspace;
namespace db {
class TaggingData;
}
namespace media {
class Media;
}

namespace categories::tagging {

// Appends {uuid, time shift, name} of the media at the end of the document's angles; false when
// the media has no row. Two live recordings get the difference of their start times as shift (a
// picked one that started 2.5 s later gets -2.5). `beforeChange` runs once, just before the
// document changes, so that the caller's undo snapshot holds the state without the angle.
co::Task<bool> appendStreamToTagging(Workspace& workspace, db::TaggingData& tagging, MediaID media,
                                     Func<void()> beforeChange = {});

// One usable video file of a chosen angle.
struct StreamMediaFile {
    Shared<media::Media> media;
    std::string name;
    // A moment t of the main video is at t + timeShift in `media`.
    float timeShift = 0.0f;
};

struct StreamSelectorResult {
    std::vector<tagging_data::AttachedStream> streams;
};

// Resolves one angle and appends at most one entry: a gone or unloadable media adds nothing, a
// media that is neither a file nor a cut shows "ERROR_RAW_VIDEO_FOOTAGE" and adds nothing.
co::Task<void> streamResultIterate(Workspace& workspace, std::vector<StreamMediaFile>& files,
                                   const tagging_data::AttachedStream& stream);
// The angles one after the other, in order.
co::Task<std::vector<StreamMediaFile>> mediaFilesFromStreamResult(Workspace& workspace, StreamSelectorResult result);

}  // namespace categories::tagging
