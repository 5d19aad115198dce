#pragma once
// Owning holders of FFmpeg frames, packets and demuxer contexts, and the packet helpers the sound
// decoder uses. FFmpeg's headers stay out of this header.
//
// A holder starts empty; its users reset it to get a fresh object. Holders are move-only: a move
// takes the other holder's pointer and leaves it empty. Allocation failures are not checked here:
// after a reset under memory pressure get() is null.

struct AVFrame;
struct AVPacket;
struct AVFormatContext;

namespace ffmpeg {

// Unreferences and frees the packet held, if any, and puts a freshly allocated one into the
// holder (null when memory is short).
void packetReset(AVPacket*& holder);
// Unreferences and frees the packet held; the holder becomes null.
void packetFree(AVPacket*& holder);

// Sets a holder's pointer to null without freeing anything: the state of a new holder.
template <class T>
void clearHandle(T*& handle) {
    handle = nullptr;
}

class FrameHolder {
public:
    FrameHolder() { clearHandle(frame_); }
    FrameHolder(FrameHolder&& other) noexcept : frame_(other.frame_) { clearHandle(other.frame_); }
    FrameHolder& operator=(FrameHolder&& other) noexcept;
    FrameHolder(const FrameHolder&) = delete;
    FrameHolder& operator=(const FrameHolder&) = delete;
    ~FrameHolder() { free(); }

    // Frees the current frame and allocates a new one.
    void reset();
    void free();
    AVFrame* get() const { return frame_; }
    AVFrame* operator->() const { return frame_; }
    explicit operator bool() const { return frame_ != nullptr; }

private:
    AVFrame* frame_;
};

class PacketHolder {
public:
    PacketHolder() { clearHandle(packet_); }
    PacketHolder(PacketHolder&& other) noexcept : packet_(other.packet_) { clearHandle(other.packet_); }
    PacketHolder& operator=(PacketHolder&& other) noexcept;
    PacketHolder(const PacketHolder&) = delete;
    PacketHolder& operator=(const PacketHolder&) = delete;
    ~PacketHolder() { free(); }

    void reset() { packetReset(packet_); }
    void free() { packetFree(packet_); }
    AVPacket* get() const { return packet_; }
    AVPacket* operator->() const { return packet_; }
    explicit operator bool() const { return packet_ != nullptr; }

private:
    AVPacket* packet_;
};

// A demuxer (opened input) context. avformat_open_input frees a preallocated context when it
// fails and nulls the pointer, so `handle()` is what it is given.
class FormatContextHolder {
public:
    FormatContextHolder() { clearHandle(context_); }
    FormatContextHolder(FormatContextHolder&& other) noexcept : context_(other.context_) {
        clearHandle(other.context_);
    }
    FormatContextHolder& operator=(FormatContextHolder&& other) noexcept;
    FormatContextHolder(const FormatContextHolder&) = delete;
    FormatContextHolder& operator=(const FormatContextHolder&) = delete;
    ~FormatContextHolder() { free(); }

    // Closes the current context and allocates a new, unopened one.
    void reset();
    void free();
    AVFormatContext* get() const { return context_; }
    AVFormatContext* operator->() const { return context_; }
    AVFormatContext*& handle() { return context_; }
    explicit operator bool() const { return context_ != nullptr; }

private:
    AVFormatContext* context_;
};

}  // namespace ffmpeg
