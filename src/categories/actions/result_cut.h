#pragma once
// Turning one result into a cut media: its name, where its range lies in the source file and the
// new media row. The range is the event on the result's video, held inside that video and moved
// into the source file's time when the video is itself a cut.

#include <string>
#include <string_view>

#include "categories/actions/action_result.h"
#include "util/optional.h"
#include "util/types.h"

class Workspace;

namespace media {
class Cut;
class Directory;
class File;
class Media;
}  // namespace media

// "{action} [M:SS - M:SS] {media name}" of the result's own range (without its camera shift).
std::string resultCutName(std::string_view actionWord, const ActionResult& result, std::string_view mediaName);

// The file a cut of the media is taken from, and where the media starts in it; empty for a
// media that is neither a file nor a cut (or a cut without its file).
struct CutSource {
    Shared<media::File> file;
    float offset = 0.0f;
};
Optional<CutSource> cutSourceOf(const Shared<media::Media>& media);

// The result's range in the source's time: begin and end moved by the result's shift, held
// between 0 and the duration of the result's video, then moved by the source offset.
struct CutRange {
    float begin = 0.0f;
    float end = 0.0f;
};
CutRange resultCutRange(const ActionResult& result, float videoDuration, float sourceOffset);

// A new cut media of the result, registered with the workspace (which writes it), named uniquely
// among the workspace's media and placed in `directory`. Null when the media cannot be cut.
Shared<media::Cut> createResultCut(Workspace& workspace, const Shared<media::Media>& media, float videoDuration,
                                   const ActionResult& result, const Shared<media::Directory>& directory,
                                   std::string_view name);
