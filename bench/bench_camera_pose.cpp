// Turning 100,000 screen points into ground points: the batch conversion (matrices inverted once
// per point set) against CameraPose::screenToGround per point (matrices built and inverted every
// call), on the pose of a broadcast camera. Prints the ratio at the end.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "timing_reporter.h"
#include "visual/camera_pose.h"

namespace {

constexpr u32 PointCount = 100000;

CameraPose broadcastPose() {
    CameraPose pose;
    pose.setPosition({-52, 18, -20});
    pose.setHorizontalAngle(0.4f);
    pose.setVerticalAngle(-0.35f);
    pose.setAspectRatio(16.0f / 9.0f);
    return pose;
}

const std::vector<Vec2f>& screenPoints() {
    static const std::vector<Vec2f> points = [] {
        std::mt19937 random(83);
        std::uniform_real_distribution<float> unit(0, 1);
        std::vector<Vec2f> result(PointCount);
        for (Vec2f& p : result) p = {unit(random), unit(random)};
        return result;
    }();
    return points;
}

void ScreenToGroundBatch(benchmark::State& state) {
    const CameraPose pose = broadcastPose();
    const std::vector<Vec2f>& points = screenPoints();
    std::vector<Vec2f> out(points.size());
    for (auto _ : state) {
        GroundRayCache cache;  // a fresh cache per point set, as the auto-calibration does
        CameraPose::screenToGroundBatch(pose.projectionMatrix(1, 350), pose.viewMatrixFromAngles(), pose, cache,
                                        PointCount, points.data(), out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * PointCount);
}

void ScreenToGroundPerPoint(benchmark::State& state) {
    const CameraPose pose = broadcastPose();
    const std::vector<Vec2f>& points = screenPoints();
    std::vector<Vec2f> out(points.size());
    for (auto _ : state) {
        for (u32 i = 0; i < PointCount; ++i) {
            const Vec3f ground = pose.screenToGround(points[i]);
            out[i] = {ground.x, ground.z};
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * PointCount);
}

BENCHMARK(ScreenToGroundBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenToGroundPerPoint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioLine lines[] = {
        {"batch / per point (below 1: the batch is faster)", "ScreenToGroundBatch", "ScreenToGroundPerPoint"},
    };
    printRatios(reporter, "screenToGroundBatch time / screenToGround time, 100,000 points", lines);
    benchmark::Shutdown();
    return 0;
}
