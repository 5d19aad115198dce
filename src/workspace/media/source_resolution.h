#pragma once
// The media standing behind another media: the video file of a file or a cut, the media a dynamic
// drawing is drawn on, and the burn-out settings a drawing takes over from it.

#include "util/types.h"

namespace workspace {
class Host;
}

namespace media {
class Media;
}

// A file gives itself (offset 0), a cut its source file and its start in seconds. Any other kind
// is refused: empty, with an error notification through `notifier` when one is given.
Shared<media::Media> resolveRawVideoFile(workspace::Host* notifier, const Shared<media::Media>& media, float* offset);

// Follows dynamic drawings down to the first media that is none.
Shared<media::Media> resolveSourceMedia(const Shared<media::Media>& media);

// A dynamic drawing without burn-out settings gets a copy of its source's. Not marked dirty: the
// caller saves once the user confirms.
void inheritSourceBurnout(Shared<media::Media>& media);
