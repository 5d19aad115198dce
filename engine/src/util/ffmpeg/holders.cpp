#include "util/ffmpeg/holders.h"

#include <utility>

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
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

FrameHolder& FrameHolder::operator=(FrameHolder&& other) noexcept {
    if (this != &other) {
        free();
        frame_ = std::exchange(other.frame_, nullptr);
    }
    return *this;
}

void FrameHolder::reset() {
    free();
    frame_ = av_frame_alloc();
}

void FrameHolder::free() {
    if (frame_) av_frame_free(&frame_);
    frame_ = nullptr;
}

PacketHolder& PacketHolder::operator=(PacketHolder&& other) noexcept {
    if (this != &other) {
        free();
        packet_ = std::exchange(other.packet_, nullptr);
    }
    return *this;
}

FormatContextHolder& FormatContextHolder::operator=(FormatContextHolder&& other) noexcept {
    if (this != &other) {
        free();
        context_ = std::exchange(other.context_, nullptr);
    }
    return *this;
}

void FormatContextHolder::reset() {
    free();
    context_ = avformat_alloc_context();
}

void FormatContextHolder::free() {
    // Closes an opened input and frees an unopened context alike.
    if (context_) avformat_close_input(&context_);
    context_ = nullptr;
}

}  // namespace ffmpeg
