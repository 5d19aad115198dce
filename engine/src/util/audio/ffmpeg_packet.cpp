#include "util/audio/ffmpeg_packet.h"

extern "C" {
#include <libavcodec/packet.h>
}

namespace ffmpeg {

void packetReset(AVPacket*& holder) {
    packetFree(holder);
    holder = av_packet_alloc();
}

void packetFree(AVPacket*& holder) {
    // av_packet_free unreferences before it frees, and nulls the pointer.
    av_packet_free(&holder);
}

}  // namespace ffmpeg
