#pragma once
// The 44-byte header of the program's WAV files: RIFF/WAVE, PCM, two channels of signed 16-bit
// samples at 48000 Hz, all integers little-endian.
//
//   0 "RIFF" | 4 data size + 36 | 8 "WAVE" | 12 "fmt " | 16 16 | 20 1 (PCM) | 22 2 channels
//   24 48000 | 28 192000 bytes/s | 32 4 block align | 34 16 bits | 36 "data" | 40 data size

#include <array>

#include "util/types.h"

inline constexpr u32 wavHeaderBytes = 44;
using WavHeader = std::array<u8, wavHeaderBytes>;

// The header of a file holding `dataBytes` bytes of samples.
WavHeader makeWavHeader(u32 dataBytes);
// The data size and the RIFF size the header records.
u32 wavDataSize(const WavHeader& header);
u32 wavRiffSize(const WavHeader& header);
