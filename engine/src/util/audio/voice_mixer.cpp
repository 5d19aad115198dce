#include "util/audio/voice_mixer.h"

#include <algorithm>
#include <array>

VoiceMixer::VoiceMixer() {
    voices_.max_load_factor(1.0f);
}

void VoiceMixer::queue(u64 voiceId, const i16* samples, u32 count) {
    if (count == 0) return;
    voices_[voiceId].push_back(SampleBuffer{uniqdata<i16>::copyOf(samples, count), 0});
}

i32 VoiceMixer::queuedBufferCount(u64 voiceId) const {
    auto it = voices_.find(voiceId);
    return it == voices_.end() ? 0 : static_cast<i32>(it->second.size());
}

void VoiceMixer::stopVoice(u64 voiceId) {
    voices_.erase(voiceId);
}

u64 VoiceMixer::findFreeVoiceId(u64 start) const {
    u64 id = start;
    while (voices_.contains(id)) ++id;
    return id;
}

bool VoiceMixer::mixChunk(Chunk out) {
    constexpr u32 n = audio_format::chunkSamples;
    std::array<i32, n> sums{};
    bool hadData = false;
    for (auto& [id, blocks] : voices_) {
        u32 filled = 0;
        while (!blocks.empty() && filled < n) {
            hadData = true;
            SampleBuffer& front = blocks.front();
            const u64 take = std::min<u64>(front.remaining(), n - filled);
            const i16* source = front.front();
            for (u64 i = 0; i < take; ++i) sums[filled + i] += source[i];
            filled += static_cast<u32>(take);
            front.consumed += take;
            if (front.remaining() == 0) blocks.pop_front();
        }
    }
    if (!hadData) return false;
    for (u32 i = 0; i < n; ++i) out[i] = static_cast<i16>(std::clamp<i32>(sums[i], -32768, 32767));
    return true;
}
