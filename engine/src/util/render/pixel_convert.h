#pragma once
// RGBA to RGB conversion of read-back pixels: keeps red, green and blue of every pixel, packed.
// Loops built for AVX2 and SSSE3/SSE4.2 are chosen at run time; all variants give the same bytes.

#include <cstddef>

#include "util/types.h"

void rgbaToRgb(const u8* rgba, u8* rgb, std::size_t pixelCount);

// The variants themselves, for comparison; the vector ones need the matching processor support.
void rgbaToRgbPlain(const u8* rgba, u8* rgb, std::size_t pixelCount);
void rgbaToRgbSse42(const u8* rgba, u8* rgb, std::size_t pixelCount);
void rgbaToRgbAvx2(const u8* rgba, u8* rgb, std::size_t pixelCount);
bool cpuHasSse42();
bool cpuHasAvx2();

// Keeps the first (red) byte of every RGBA pixel.
void rgbaToRed(const u8* rgba, u8* red, std::size_t pixelCount);
