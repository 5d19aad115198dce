#pragma once
// The moving spectrum of an audio clip: left-channel samples are collected from the sound feed,
// analysed into 70 frequency bins once enough are there, laid out as 87 display points and
// smoothed into the 87 bars that are drawn.

#include <array>
#include <span>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"

class Renderer;

struct PlayerSpectrum {
    static constexpr int PointCount = 87;
    static constexpr int BinCount = 70;
    static constexpr int FirstBinPoint = 17;
    static constexpr int LastShownPoint = 78;
    static constexpr int AnalysedValues = 1125;
    // An analysis runs once more than this many bytes of interleaved stereo are collected.
    static constexpr std::size_t AnalyseAboveBytes = 4500;
    static constexpr float Smoothing = 0.85f;

    std::vector<i16> samples;
    std::vector<Vec2f> bars;
    std::array<Vec2f, PointCount> points{};

    // One block of interleaved stereo samples of the audio clip being played.
    void feed(std::span<const i16> block);
    void analyse();
    // Empties what a new clip must not inherit; the points stay until the next analysis.
    void clearForNewClip();
    // Draws the points faintly and the bars on top, rising from y = 0.9 of a page 1 high.
    void draw(Renderer& renderer);

    static float pointX(int i) { return static_cast<float>(i) * 1.02f / static_cast<float>(PointCount); }

private:
    void ensureBars();
};
