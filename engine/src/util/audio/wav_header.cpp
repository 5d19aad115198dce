#include "util/audio/wav_header.h"

#include <cstring>

#include "util/audio/audio_format.h"

namespace {

void put32(WavHeader& h, u32 offset, u32 value) {
    for (u32 i = 0; i < 4; ++i) h[offset + i] = static_cast<u8>(value >> (8 * i));
}

void put16(WavHeader& h, u32 offset, u16 value) {
    h[offset] = static_cast<u8>(value);
    h[offset + 1] = static_cast<u8>(value >> 8);
}

void putTag(WavHeader& h, u32 offset, const char (&tag)[5]) {
    std::memcpy(h.data() + offset, tag, 4);
}

u32 get32(const WavHeader& h, u32 offset) {
    return u32(h[offset]) | u32(h[offset + 1]) << 8 | u32(h[offset + 2]) << 16 | u32(h[offset + 3]) << 24;
}

}  // namespace

WavHeader makeWavHeader(u32 dataBytes) {
    WavHeader h{};
    putTag(h, 0, "RIFF");
    put32(h, 4, dataBytes + 36);
    putTag(h, 8, "WAVE");
    putTag(h, 12, "fmt ");
    put32(h, 16, 16);
    put16(h, 20, 1);
    put16(h, 22, audio_format::channels);
    put32(h, 24, audio_format::sampleRate);
    put32(h, 28, audio_format::bytesPerSecond);
    put16(h, 32, audio_format::bytesPerFrame);
    put16(h, 34, 16);
    putTag(h, 36, "data");
    put32(h, 40, dataBytes);
    return h;
}

u32 wavDataSize(const WavHeader& header) {
    return get32(header, 40);
}

u32 wavRiffSize(const WavHeader& header) {
    return get32(header, 4);
}
