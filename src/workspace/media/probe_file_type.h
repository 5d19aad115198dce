#pragma once
// The file-type probe of a file media: by the extension where it decides, else by the streams
// the host finds in the file.

#include <string_view>

#include "workspace/media/media_type.h"

namespace workspace {
class Host;
}

namespace media {

// The lower-cased extension of the path's last component; empty without one.
std::string lowerExtension(std::string_view path);

// image for "jpg", "jxl", "gif", "jpeg", "jfif", "webp", "avif" and audio for "wav", "mp3",
// "opus", "flac", without opening the file; any other extension (png included) is decided by
// Host::probeFileStreams. May block; safe on any thread.
FileType probeFileType(workspace::Host& host, std::string_view path);

}  // namespace media
