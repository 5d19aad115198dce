#include "util/render/pixel_convert.h"

#include <immintrin.h>

void rgbaToRgbPlain(const u8* rgba, u8* rgb, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i) {
        rgb[3 * i] = rgba[4 * i];
        rgb[3 * i + 1] = rgba[4 * i + 1];
        rgb[3 * i + 2] = rgba[4 * i + 2];
    }
}

// Each vector step stores a full register, a few bytes beyond the pixels it converts; the loops
// stop while that store still lies inside the output, and the plain loop does the rest.

__attribute__((target("sse4.2"))) void rgbaToRgbSse42(const u8* rgba, u8* rgb, std::size_t pixelCount) {
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    std::size_t i = 0;
    // 4 pixels in, 12 bytes converted, 16 bytes stored.
    for (; i + 6 <= pixelCount; i += 4) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + 4 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb + 3 * i), _mm_shuffle_epi8(in, pack));
    }
    rgbaToRgbPlain(rgba + 4 * i, rgb + 3 * i, pixelCount - i);
}

__attribute__((target("avx2"))) void rgbaToRgbAvx2(const u8* rgba, u8* rgb, std::size_t pixelCount) {
    const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                          0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    // Moves the 12 packed bytes of the upper lane right behind those of the lower lane.
    const __m256i join = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    std::size_t i = 0;
    // 8 pixels in, 24 bytes converted, 32 bytes stored.
    for (; i + 11 <= pixelCount; i += 8) {
        const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rgba + 4 * i));
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(in, pack), join);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(rgb + 3 * i), packed);
    }
    rgbaToRgbSse42(rgba + 4 * i, rgb + 3 * i, pixelCount - i);
}

bool cpuHasSse42() {
    static const bool has = __builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("ssse3");
    return has;
}

bool cpuHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

void rgbaToRgb(const u8* rgba, u8* rgb, std::size_t pixelCount) {
    if (cpuHasAvx2() && cpuHasSse42()) {
        rgbaToRgbAvx2(rgba, rgb, pixelCount);
    } else if (cpuHasSse42()) {
        rgbaToRgbSse42(rgba, rgb, pixelCount);
    } else {
        rgbaToRgbPlain(rgba, rgb, pixelCount);
    }
}

void rgbaToRed(const u8* rgba, u8* red, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i) red[i] = rgba[4 * i];
}
