// Tessellating a curved dotted stroke of 2,000 points: the whole stroke (smoothing, body, head) and
// the curved body alone from its smoothed path, against vec::strokePolyline (a plain band with
// bevel joins) over the same resampled points. Prints the ratios at the end.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "timing_reporter.h"
#include "util/math/stroke_polyline.h"
#include "visual/stroke_geometry.h"

namespace {

constexpr int PointCount = 2000;
constexpr float Width = 0.5f;

const visual::StrokeStyle& dottedStroke() {
    static const visual::StrokeStyle style = [] {
        visual::StrokeStyle s;
        std::vector<Vec2f> points;
        for (int i = 0; i < PointCount; ++i) {
            const float t = static_cast<float>(i);
            points.push_back({t * 0.5f, 20 * std::sin(t * 0.05f)});
        }
        visual::PathGeometry::setPoints(s, points);
        visual::StrokeParams stroke;
        stroke.style = visual::TrailStyle::dotted;
        stroke.curved = true;
        stroke.width = Width;
        s.setStroke(stroke);
        return s;
    }();
    return style;
}

void StrokeGeometryWhole(benchmark::State& state) {
    const visual::StrokeStyle& style = dottedStroke();
    std::size_t triangles = 0;
    for (auto _ : state) {
        visual::StrokeGeometry geometry = visual::buildStrokeGeometry(style, 1);
        triangles = geometry.triangles.size();
        benchmark::DoNotOptimize(geometry.triangles.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}

void StrokeGeometryCurvedBody(benchmark::State& state) {
    const visual::StrokeStyle& style = dottedStroke();
    const visual::SmoothedPath path = visual::smoothPath(style);
    for (auto _ : state) {
        visual::StrokeGeometry geometry;
        visual::buildCurvedBody(path, {style, 1, 1, geometry});
        benchmark::DoNotOptimize(geometry.triangles.data());
    }
    state.counters["samples"] = static_cast<double>(path.points.size());
}

void StrokePolylineReference(benchmark::State& state) {
    const visual::SmoothedPath path = visual::smoothPath(dottedStroke());
    std::size_t triangles = 0;
    for (auto _ : state) {
        std::vector<Vec2f> band = vec::strokePolyline(path.points, 2 * Width);
        triangles = band.size() / 3;
        benchmark::DoNotOptimize(band.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}

BENCHMARK(StrokeGeometryWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(StrokeGeometryCurvedBody)->Unit(benchmark::kMicrosecond);
BENCHMARK(StrokePolylineReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioLine lines[] = {
        {"whole stroke (smoothing, body, head) / strokePolyline", "StrokeGeometryWhole", "StrokePolylineReference"},
        {"curved body alone / strokePolyline", "StrokeGeometryCurvedBody", "StrokePolylineReference"},
    };
    printRatios(reporter, "stroke tessellation time / strokePolyline time over the same resampled points", lines);
    benchmark::Shutdown();
    return 0;
}
