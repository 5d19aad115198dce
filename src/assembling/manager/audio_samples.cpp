#include "assembling/manager/audio_samples.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assembling {

namespace {

i16 clampSample(i64 value) { return static_cast<i16>(std::clamp<i64>(value, -32768, 32767)); }

}  // namespace

u64 samplesPerFrame(std::optional<float> framerate) {
    if (!framerate) return 3200;
    const float perChannel = static_cast<float>(MontageSampleRate) / *framerate;
    const float samples = perChannel * 2.0f;
    if (!(samples > 0.0f) || !std::isfinite(samples)) return 0;
    return static_cast<u64>(samples);
}

u64 wholeStereoShare(u64 perFrame, u64 record) {
    const auto evenFloor = [](u64 value) { return value - value % 2; };
    return evenFloor((record + 1) * perFrame) - evenFloor(record * perFrame);
}

void scaleSamples(std::span<i16> samples, float gain) {
    const i64 factor = static_cast<i64>(gain * 32768.0f);
    for (i16& sample : samples) sample = clampSample(static_cast<i64>(sample) * factor / 32768);
}

std::vector<i16> stretchStereoSamples(std::span<const i16> samples, float speed) {
    if (!(speed > 0.0f)) return {};
    const std::size_t inputFrames = samples.size() / 2;
    const auto outputFrames = static_cast<std::size_t>(static_cast<float>(samples.size()) / speed * 0.5f);
    std::vector<i16> out(outputFrames * 2);
    if (inputFrames == 0 || outputFrames == 0) return {};
    if (speed > 1.0f) {
        for (std::size_t i = 0; i < outputFrames; ++i) {
            const std::size_t from = std::min(static_cast<std::size_t>(static_cast<float>(i) * speed), inputFrames - 1);
            out[2 * i] = samples[2 * from];
            out[2 * i + 1] = samples[2 * from + 1];
        }
        return out;
    }
    // One output frame would place itself at 0 ÷ 0: it takes the first input frame.
    const float span = outputFrames > 1 ? static_cast<float>(outputFrames - 1) : 1.0f;
    for (std::size_t i = 0; i < outputFrames; ++i) {
        const float position = static_cast<float>(i) / span * static_cast<float>(inputFrames);
        const std::size_t a = std::min(static_cast<std::size_t>(position), inputFrames - 1);
        const std::size_t b = std::min(a + 1, inputFrames - 1);
        const float t = position - static_cast<float>(a);
        for (std::size_t channel = 0; channel < 2; ++channel) {
            const float x = samples[2 * a + channel];
            const float y = samples[2 * b + channel];
            out[2 * i + channel] = clampSample(static_cast<i64>(x * (1.0f - t) + y * t));
        }
    }
    return out;
}

void addSaturating(std::span<i16> target, std::span<const i16> source) {
    const std::size_t count = std::min(target.size(), source.size());
    for (std::size_t i = 0; i < count; ++i) target[i] = clampSample(static_cast<i64>(target[i]) + source[i]);
}

StereoPeak stereoPeak(std::span<const i16> samples) {
    int left = 0;
    int right = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int magnitude = std::abs(static_cast<int>(samples[i]));
        if (i % 2 == 0) {
            left = std::max(left, magnitude);
        } else {
            right = std::max(right, magnitude);
        }
    }
    return {static_cast<float>(left) / 32768.0f, static_cast<float>(right) / 32768.0f};
}

}  // namespace assembling
