#pragma once
// The sample arithmetic of the montage's sound: signed 16-bit interleaved stereo at 48000 Hz.
// "Samples" count single 16-bit values, so one stereo frame is two samples.

#include <optional>
#include <span>
#include <vector>

#include "util/types.h"

namespace assembling {

inline constexpr u32 MontageSampleRate = 48000;

// One montage frame's worth: 2 × 48000 ÷ rate in single precision, truncated (3200 without a
// rate). May be odd (3203 at 29.97).
u64 samplesPerFrame(std::optional<float> framerate);

// What the record-th frame record (counting from 0) of a playback gets, so that every record
// ends on a whole stereo frame while the average stays `perFrame`: an odd 3203 gives 3202, 3204,
// 3202, ... A record that ended between a left and a right sample would swap the channels of
// every consumer that drops a record.
u64 wholeStereoShare(u64 perFrame, u64 record);

// sample × trunc(gain × 32768) ÷ 32768, truncated toward zero and clamped to 16 bits.
void scaleSamples(std::span<i16> samples, float gain);

// Plays stereo samples at `speed`: trunc(samples ÷ speed ÷ 2) output frames; faster picks the
// nearest earlier input frame, slower interpolates linearly between neighbours. A single output
// frame takes input frame 0. Speeds that are not positive give nothing.
std::vector<i16> stretchStereoSamples(std::span<const i16> samples, float speed);

// target[i] += source[i] for the first `count` samples, saturated to 16 bits.
void addSaturating(std::span<i16> target, std::span<const i16> source);

// Largest |left| and |right| sample ÷ 32768 (|−32768| counts as 32768).
struct StereoPeak {
    float left = 0.0f;
    float right = 0.0f;
};
StereoPeak stereoPeak(std::span<const i16> samples);

}  // namespace assembling
