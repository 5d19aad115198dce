#pragma once
// The program's one sample format for playback and recording: signed 16-bit little-endian
// samples, two interleaved channels, 48000 frames per second.

#include "util/types.h"

namespace audio_format {

inline constexpr u32 sampleRate = 48000;
inline constexpr u32 channels = 2;
inline constexpr u32 bytesPerSample = 2;
inline constexpr u32 bytesPerFrame = channels * bytesPerSample;
inline constexpr u32 bytesPerSecond = sampleRate * bytesPerFrame;  // 192000
inline constexpr u32 bytesPerMs = bytesPerSecond / 1000;             // 192

// The mixer's unit of work: 1024 samples (512 frames, 2048 bytes, about 10.67 ms).
inline constexpr u32 chunkSamples = 1024;
inline constexpr u32 chunkBytes = chunkSamples * bytesPerSample;

}  // namespace audio_format
