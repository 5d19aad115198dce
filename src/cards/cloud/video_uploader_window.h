#pragma once
// Stand-in for the video uploader window until the cloud cards land: there is no cloud client
// yet, so opening it records the request (the media to upload) and shows nothing. Callers keep
// the handle in their slot as they will keep the real window.

#include <vector>

#include "util/types.h"
#include "workspace/entity_ids.h"

class Workspace;
namespace media {
class Media;
}

struct VideoUploaderWindowHandle {
    std::vector<MediaID> media;
};

// Replaces the window in the slot; with no media does nothing. `onClosed` runs when the user
// closes the window (never for the stand-in).
void openVideoUploaderWindow(Workspace& workspace, std::vector<Shared<media::Media>> media,
                             uniqptr<VideoUploaderWindowHandle>& slot, Func<void()> onClosed);
// The media of every upload asked for since the program started (newest last).
const std::vector<std::vector<MediaID>>& requestedVideoUploads();
