#include "cards/video_player/player_spectrum.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "util/render/renderer.h"

void PlayerSpectrum::ensureBars() {
    if (!bars.empty()) return;
    bars.resize(PointCount);
    for (int i = 0; i < PointCount; ++i) bars[static_cast<std::size_t>(i)] = {pointX(i), 0.0f};
}

void PlayerSpectrum::feed(std::span<const i16> block) {
    ensureBars();
    samples.insert(samples.end(), block.begin(), block.end());
    if (samples.size() * sizeof(i16) > AnalyseAboveBytes) {
        analyse();
        samples.clear();
    }
}

void PlayerSpectrum::analyse() {
    ensureBars();
    if (samples.size() < 2 * AnalysedValues) return;
    std::array<float, AnalysedValues> values{};
    for (std::size_t j = 0; j < AnalysedValues; ++j) values[j] = static_cast<float>(samples[2 * j]) / 50000.0f;

    // Every bin is summed from zero: carrying the previous analysis into the sum would let an
    // old sound linger in the bars forever.
    for (int i = 0; i < PointCount; ++i) points[static_cast<std::size_t>(i)] = {pointX(i), 0.0f};
    for (int k = 0; k < LastShownPoint - FirstBinPoint + 1; ++k) {
        std::complex<double> sum{0.0, 0.0};
        for (int j = 0; j < AnalysedValues; ++j) {
            const double theta = static_cast<double>(j) * static_cast<double>(k) * 2.0 * std::numbers::pi / 70.0 *
                                 0.125;
            sum += static_cast<double>(values[static_cast<std::size_t>(j)]) *
                   std::complex<double>(std::cos(theta), std::sin(theta));
        }
        points[static_cast<std::size_t>(FirstBinPoint + k)].y = static_cast<float>(std::abs(sum) / 281.0);
    }
    for (int i = 0; i < PointCount; ++i) {
        auto& bar = bars[static_cast<std::size_t>(i)];
        bar.x = points[static_cast<std::size_t>(i)].x;
        bar.y = Smoothing * bar.y + (1.0f - Smoothing) * points[static_cast<std::size_t>(i)].y;
    }
}

void PlayerSpectrum::clearForNewClip() {
    samples.clear();
    bars.clear();
}

void PlayerSpectrum::draw(Renderer& renderer) {
    ensureBars();
    for (const Vec2f& p : points)
        renderer.drawRect(Vec4f{0.5f, 1.0f, 1.0f, 0.3f}, Vec2f{p.x - 0.0525f, 0.9f}, Vec2f{0.01f, -p.y});
    for (const Vec2f& b : bars)
        renderer.drawRect(Vec4f{0.5f, 1.0f, 1.0f, 1.0f}, Vec2f{b.x - 0.05f, 0.9f}, Vec2f{0.005f, -b.y});
}
