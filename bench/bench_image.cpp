// Decoding camera-sized JPEG and PNG files through image::decode (libjpeg-turbo, libpng) against
// stb_image, which decoded them before (the reference), on the same bytes in the same run:
//   image::decode/<file>   the program's decoder, including its header checks and row alignment
//   stb_image/<file>       stbi_load_from_memory with the file's own channel count
// The files are made at start-up by Debian's ffmpeg from its test pattern with grain added (so
// that they compress like photographs, not like flat colour) into a temporary folder. Prints the
// ratios image::decode / stb_image at the end; below 1 is faster than stb.
//
//   bench_image [benchmark options]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "reference_process.h"
#include "timing_reporter.h"
#include "util/image/codec.h"

namespace {

struct Sample {
    std::string name;
    std::string size;      // ffmpeg's WxH
    std::string pixFmt;    // ffmpeg's pixel format of the file
    std::string extension;
    std::vector<u8> bytes;
};

bool makeSample(Sample& sample, const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / (sample.name + sample.extension);
    if (!bench::runReferenceProcess({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=" + sample.size + ":rate=1",
                    "-vf", "noise=alls=12:allf=t", "-frames:v", "1", "-q:v", "3", "-pix_fmt", sample.pixFmt,
                    file.string()}))
        return false;
    std::ifstream in(file, std::ios::binary);
    sample.bytes.assign(std::istreambuf_iterator<char>(in), {});
    return !sample.bytes.empty();
}

void DecodeOurs(benchmark::State& state, const Sample* sample) {
    for (auto _ : state) {
        Optional<Image> decoded = image::decode(sample->bytes.data(), sample->bytes.size());
        if (!decoded) state.SkipWithError("image::decode failed");
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<i64>(state.iterations() * sample->bytes.size()));
}

void DecodeStb(benchmark::State& state, const Sample* sample) {
    for (auto _ : state) {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load_from_memory(sample->bytes.data(), static_cast<int>(sample->bytes.size()), &width,
                                                &height, &channels, 0);
        if (!pixels) state.SkipWithError("stb_image failed");
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
    state.SetBytesProcessed(static_cast<i64>(state.iterations() * sample->bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string dirTemplate = (std::filesystem::temp_directory_path() / "bench_image_XXXXXX").string();
    if (!mkdtemp(dirTemplate.data())) {
        std::perror("bench_image: mkdtemp");
        return 1;
    }
    const std::filesystem::path dir = dirTemplate;
    std::vector<Sample> samples = {
        {"jpeg_1920x1080", "1920x1080", "yuvj420p", ".jpg", {}},
        {"jpeg_4000x3000", "4000x3000", "yuvj420p", ".jpg", {}},
        {"jpeg_4000x3000_444", "4000x3000", "yuvj444p", ".jpg", {}},
        {"png_rgb_1920x1080", "1920x1080", "rgb24", ".png", {}},
        {"png_rgb_4000x3000", "4000x3000", "rgb24", ".png", {}},
        {"png_rgba_1920x1080", "1920x1080", "rgba", ".png", {}},
    };
    for (Sample& sample : samples) {
        if (!makeSample(sample, dir)) {
            std::fprintf(stderr, "bench_image: ffmpeg could not make %s\n", sample.name.c_str());
            std::filesystem::remove_all(dir);
            return 1;
        }
    }
    std::filesystem::remove_all(dir);

    std::vector<std::string> names;
    for (const Sample& sample : samples) {
        benchmark::RegisterBenchmark(("image::decode/" + sample.name).c_str(), DecodeOurs, &sample)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("stb_image/" + sample.name).c_str(), DecodeStb, &sample)
            ->Unit(benchmark::kMillisecond);
    }
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nimage::decode / stb_image (time per decode; below 1 is faster)\n");
    for (const Sample& sample : samples) {
        if (auto ratio = reporter.ratio("image::decode/" + sample.name, "stb_image/" + sample.name))
            std::printf("  %-24s %7zu bytes  %.3f\n", sample.name.c_str(), sample.bytes.size(), *ratio);
    }
    benchmark::Shutdown();
    return 0;
}
