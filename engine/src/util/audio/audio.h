#pragma once
// The sound output of the program: the built-in interface sounds and any caller's blocks of
// samples, mixed into one playback stream of the default device (signed 16-bit stereo at
// 48000 Hz, see util/audio/audio_format.h).
//
// Voices: any 64-bit id names a voice, a queue of sample blocks; playSound takes the lowest free
// id from 100 up and the video player uses 0. A voice keeps its id until stopVoice.
//
// No audio callback drives the output: the main loop calls tick once per frame, and the tick
// mixes as many chunks as the clock says have been played since the stream opened, plus a small
// lead that keeps the device's queue from running dry between frames. After about 3.2 s without
// queued samples the stream closes, releasing the device; queueing opens it again.
//
// Without init (a headless program) every operation does nothing and returns 0, false or no id.
// The voices are locked; the stream and the pacing belong to the main thread.

#include "util/audio/sound_kind.h"
#include "util/optional.h"
#include "util/types.h"

class Audio {
public:
    // Milliseconds on a monotonic clock; getTicksMs unless a test supplies its own.
    using Clock = Func<u64()>;

    Audio();
    explicit Audio(Clock clock);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    // Closes an open stream (debug "Stopping audio stream") and frees every voice.
    ~Audio();

    // Starts SDL audio and opens the stream; a second call does nothing. Failures are logged
    // ("Audio subsystem initialization failed: {}", "Cannot open audio device") and leave an
    // output without stream that queueing tries to open again.
    void init();
    // Feeds the stream and closes it after the silent interval. Main thread, once per frame.
    void tick();

    // Decodes the sound (once: decoded sounds are kept) and queues it as a new voice; its id, or
    // no id when the kind names no file or the file cannot be decoded.
    Optional<u64> playSound(SoundKind kind);
    // Appends a copy of `count` interleaved stereo samples to the voice and opens the stream if
    // it is closed. A count of 0 does nothing at all.
    void queueSamples(u64 voiceId, const i16* samples, u32 count);
    // Blocks (not samples) still queued for the voice; 0 for an unknown id.
    i32 queuedBufferCount(u64 voiceId);
    // Removes the voice and drops its queued blocks; an unknown id does nothing.
    void stopVoice(u64 voiceId);

    bool isStreamOpen() const;
    // Bytes pushed to the device that it has not taken yet; 0 without a stream.
    u32 pendingDeviceBytes() const;

    struct State;

private:
    uniqptr<State> state_;
    Clock clock_;
};
