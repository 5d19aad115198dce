#pragma once
// The FFmpeg half of the file-type probe: what a file holds, told by opening it. The workspace
// reaches it through workspace::Host, so that it never links FFmpeg itself.

#include <string_view>

#include "workspace/media/media_type.h"

namespace clip::io {

// Opens the file (local files only: no other protocol is reachable from it) and decides by its
// best video and audio streams: audio when there is an audio stream and the video stream is only
// a picture (an image codec or cover art), image for a lone image stream, video for any other
// video stream, none when the file cannot be read or has neither; not_found when the path names
// no file. Blocks for the duration of the probe; safe on any thread.
media::FileType probeStreams(std::string_view path);

}  // namespace clip::io
