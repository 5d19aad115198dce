// What a caller's frame pays for playSound, against decoding the same sound (the reference):
//   DecodeSound        FFmpeg decode of sounds/notification.opus from the archive (what every
//                      call would cost without the cache)
//   PlaySoundFirst     the first playSound of a fresh output: decode, cache, queue
//   PlaySoundCached    a repeated playSound: cached samples copied into a new voice
// SDL's dummy driver stands in for a sound card. Prints the ratios to the decode at the end.
//
//   bench_audio [path/to/programdata] [benchmark options]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "timing_reporter.h"
#include "util/audio/audio.h"
#include "util/audio/sound_decoder.h"
#include "util/programdata/program_data.h"
#include "support/test_paths.h"

namespace {

std::string g_archivePath = test_paths::builtProgramdata();
constexpr const char* kSoundPath = "sounds/notification.opus";

void DecodeSound(benchmark::State& state) {
    for (auto _ : state) {
        Optional<std::vector<i16>> samples = decodeArchiveSound(kSoundPath);
        if (!samples) state.SkipWithError("the sound does not decode");
        benchmark::DoNotOptimize(samples);
    }
}

void PlaySoundFirst(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            Audio audio;
            audio.init();
            state.ResumeTiming();
            Optional<u64> id = audio.playSound(SoundKind::notification);
            state.PauseTiming();
            if (!id) state.SkipWithError("the sound does not play");
        }
        state.ResumeTiming();
    }
}

void PlaySoundCached(benchmark::State& state) {
    Audio audio;
    audio.init();
    audio.playSound(SoundKind::notification);
    for (auto _ : state) {
        Optional<u64> id = audio.playSound(SoundKind::notification);
        if (!id) state.SkipWithError("the sound does not play");
        // Keeps the number of voices constant; stopping is part of a caller's cost too.
        audio.stopVoice(*id);
    }
}

BENCHMARK(DecodeSound)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlaySoundFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlaySoundCached)->Unit(benchmark::kMicrosecond);

void printRatios(const TimingReporter& reporter) {
    if (auto first = reporter.ratio("PlaySoundFirst", "DecodeSound"))
        std::printf("\nfirst playSound / decode: %.3f\n", *first);
    if (auto cached = reporter.ratio("PlaySoundCached", "DecodeSound"))
        std::printf("repeated playSound / decode: %.4f (%.0fx faster than decoding again)\n", *cached, 1.0 / *cached);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 1 && argv[1][0] != '-') g_archivePath = argv[1];
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!ProgramData::initFromFile(g_archivePath)) {
        std::fprintf(stderr, "bench_audio: cannot open %s\n", g_archivePath.c_str());
        return 1;
    }
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    ProgramData::shutdown();
    return 0;
}
