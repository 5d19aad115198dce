#pragma once
// The encoding pipeline of a render job: rendered frames (RGBA with their sound) go into a
// queue, four converter threads turn them into the encoder's picture format, and one encoding
// thread encodes pictures and sound in rendering order into the container that the output name's
// extension chooses, writing through the job's output sink. FFmpeg stays behind the pimpl.

#include <functional>
#include <string>

#include "encoding/encode_settings.h"
#include "encoding/encoder_frame.h"
#include "util/types.h"

namespace clip::io {
class Uploader;
}

namespace encoding {

struct EncoderSetup {
    // The container is guessed from this name's extension.
    std::string outputName;
    EncodeSettings settings;
    float fps = 25.0f;
    i32 width = 0;
    i32 height = 0;
    // The rendered range in seconds (the muxer's duration).
    float begin = 0.0f;
    float end = 0.0f;
    // Not owned; outlives the encoder.
    clip::io::Uploader* sink = nullptr;
    // The machine's hardware threads; 0 asks the system.
    unsigned hardwareThreads = 0;
    // Read when the output is finished: a cancelled job ends its output as cancelled.
    std::function<bool()> isCancelled;
    // Called by a converter thread before it converts the frame of this sequence number.
    std::function<void(u64 sequence)> beforeConvert;
};

// Figures of the opened encoders and of the sound written, for the job's log and its tests.
struct EncoderFigures {
    i32 gopSize = 0;
    i32 threadCount = 0;
    i32 timeBaseNum = 0;
    i32 timeBaseDen = 0;
    i64 firstAudioPts = -1;  // in 1/48000, of the first sound frame handed to the encoder
    u64 samplesEmitted = 0;  // per channel
    u64 silentSamples = 0;   // per channel, filled in where no sound came
};

class Encoder {
public:
    Encoder();
    // Requests the finish and waits for the encoding thread, which encodes what is queued.
    ~Encoder();
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Opens the muxer and the encoders and starts the encoding thread. False with the error
    // text ("Unknown video format", "avcodec_open2 video failure ...") when it cannot.
    bool open(EncoderSetup setup, std::string& error);

    // Appends a frame to the queue (any thread).
    void push(EncoderFrame frame);
    // Frames pushed and not yet encoded, converted or not: what a producer limits to keep
    // the pictures held bounded.
    size_t queueLength() const;

    // No more frames come: the encoding thread drains the queue, then finishes the output.
    void requestFinish();
    bool isFinishRequested() const;
    // The encoding thread has finished the output.
    bool isDone() const;
    // The output could not be written (header or packets, or the sink refused bytes); the
    // partial output has been removed. Only meaningful once done.
    bool failed() const;
    std::string failureText() const;

    u32 framesEncoded() const;
    EncoderFigures figures() const;

    // Blocks until the encoding thread has ended.
    void join();

    // The muxer's seek callback: FFmpeg's size query (AVSEEK_SIZE) answers -1, every other seek
    // goes to the sink and answers 0.
    static i64 seekOutput(clip::io::Uploader& sink, i64 offset, int whence);

private:
    struct State;
    uniqptr<State> state_;
};

}  // namespace encoding
