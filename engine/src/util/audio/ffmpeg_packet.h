#pragma once
// Holders of one reusable FFmpeg packet. FFmpeg's headers stay out of this header.

struct AVPacket;

namespace ffmpeg {

// Unreferences and frees the packet held, if any, and puts a freshly allocated one into the
// holder (null when memory is short).
void packetReset(AVPacket*& holder);
// Unreferences and frees the packet held; the holder becomes null.
void packetFree(AVPacket*& holder);

}  // namespace ffmpeg
