#pragma once
// The voices of the sound output and the mixing of one chunk. Any caller-chosen 64-bit id names
// a voice; each voice is a first-in first-out queue of sample blocks. Mixing takes up to one
// chunk of consecutive samples from every voice (across block boundaries), sums them in 32 bits
// and saturates the sums once to 16 bits. Not locked: the owner serialises access.

#include <deque>
#include <span>
#include <unordered_map>

#include "util/audio/audio_format.h"
#include "util/types.h"
#include "util/uniqdata.h"

// One queued block of interleaved samples. Mixing consumes it from the front; `consumed`
// advances instead of moving the rest, so the cost of a chunk does not grow with the block.
struct SampleBuffer {
    uniqdata<i16> samples;
    u64 consumed = 0;

    u64 remaining() const { return samples.size() - consumed; }
    const i16* front() const { return samples.data() + consumed; }
};

class VoiceMixer {
public:
    using Chunk = std::span<i16, audio_format::chunkSamples>;

    VoiceMixer();

    // Appends a copy of `count` samples (count > 0) to the voice, creating it if needed.
    void queue(u64 voiceId, const i16* samples, u32 count);
    // Blocks (not samples) still queued for the voice; 0 for an unknown id.
    i32 queuedBufferCount(u64 voiceId) const;
    // Removes the voice and its blocks; an unknown id does nothing.
    void stopVoice(u64 voiceId);
    bool hasVoice(u64 voiceId) const { return voices_.contains(voiceId); }
    // The smallest id of `start` or more that names no voice. A voice keeps its id after its
    // queue runs dry, until it is stopped.
    u64 findFreeVoiceId(u64 start) const;

    // Mixes the next chunk into `out`. True when any voice had a queued block; a voice that runs
    // out within the chunk contributes silence for the rest. False leaves `out` untouched.
    bool mixChunk(Chunk out);

private:
    std::unordered_map<u64, std::deque<SampleBuffer>> voices_;
};
