// Reading the resource archive against plain fread of the same bytes from an unscrambled copy,
// in the same run. Every entry of the archive the build packed is read:
//   ArchiveStoredBytes  the stored bytes of each entry through the archive (seek, read, unscramble)
//   FreadPlainCopy      the same byte ranges with fseek + fread from an unscrambled copy
//   ArchiveWholeEntries programDataReadFile of each entry (compressed entries expanded)
// Prints the time ratio archive / fread at the end.
//
//   bench_archive [path/to/programdata] [benchmark options]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "timing_reporter.h"
#include "util/programdata/program_data.h"
#include "util/programdata/scramble.h"
#include "support/test_paths.h"

namespace {

struct Range {
    u64 position;  // absolute, in the file
    u64 dataOffset;
    u32 storedSize;
};

std::string g_archivePath = test_paths::builtProgramdata();
std::string g_plainPath;
std::vector<Range> g_ranges;
std::vector<std::string> g_names;
u64 g_storedBytes = 0;
u64 g_contentBytes = 0;
u32 g_largest = 0;

std::vector<u8> readFile(const std::string& path) {
    std::vector<u8> bytes(std::filesystem::file_size(path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) throw std::runtime_error("cannot read " + path);
    std::fclose(f);
    return bytes;
}

u64 littleEndian(const u8* p, int bytes) {
    u64 v = 0;
    for (int i = 0; i < bytes; ++i) v |= u64{p[i]} << (8 * i);
    return v;
}

// Writes the unscrambled copy and collects every record's byte range from its index.
void prepare() {
    std::vector<u8> bytes = readFile(g_archivePath);
    programdata_key::unscramble(bytes.data(), bytes.size(), 0);
    g_plainPath = (std::filesystem::temp_directory_path() / "bench_archive.plain").native();
    std::FILE* f = std::fopen(g_plainPath.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    const u8* p = bytes.data();
    const u32 count = static_cast<u32>(littleEndian(p, 4));
    p += 4;
    std::vector<Range> ranges;
    for (u32 i = 0; i < count; ++i) {
        const u8 nameLength = *p++;
        p += nameLength;
        ranges.push_back({0, littleEndian(p, 8), static_cast<u32>(littleEndian(p + 8, 4))});
        p += 8 + 4 + 4 + 1;
    }
    const u64 dataStart = static_cast<u64>(p - bytes.data());
    for (Range& r : ranges) {
        r.position = dataStart + r.dataOffset;
        g_storedBytes += r.storedSize;
        g_largest = std::max(g_largest, r.storedSize);
    }
    g_ranges = std::move(ranges);

    if (!ProgramData::initFromFile(g_archivePath)) throw std::runtime_error("cannot open " + g_archivePath);
    g_names = ProgramData::entryNames();
    for (const std::string& name : g_names) g_contentBytes += ProgramData::lookup(name)->size;
}

void ArchiveStoredBytes(benchmark::State& state) {
    std::vector<u8> buffer(g_largest);
    for (auto _ : state) {
        for (const Range& r : g_ranges) ProgramData::readAt(r.dataOffset, buffer.data(), r.storedSize, true);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<i64>(state.iterations() * g_storedBytes));
}

void FreadPlainCopy(benchmark::State& state) {
    std::vector<u8> buffer(g_largest);
    std::FILE* f = std::fopen(g_plainPath.c_str(), "rb");
    for (auto _ : state) {
        for (const Range& r : g_ranges) {
            fseeko(f, static_cast<off_t>(r.position), SEEK_SET);
            if (std::fread(buffer.data(), 1, r.storedSize, f) != r.storedSize) state.SkipWithError("short read");
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    std::fclose(f);
    state.SetBytesProcessed(static_cast<i64>(state.iterations() * g_storedBytes));
}

void ArchiveWholeEntries(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& name : g_names) {
            ProgramDataFile file;
            uniqdata<unsigned char> content = programDataReadFile(file, name);
            benchmark::DoNotOptimize(content.data());
        }
    }
    state.SetBytesProcessed(static_cast<i64>(state.iterations() * g_contentBytes));
}

BENCHMARK(ArchiveStoredBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(FreadPlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(ArchiveWholeEntries)->Unit(benchmark::kMillisecond);

void printRatio(const TimingReporter& reporter) {
    auto ratio = reporter.ratio("ArchiveStoredBytes", "FreadPlainCopy");
    if (!ratio) return;
    std::printf("\narchive read time / fread of the unscrambled copy: %.3f (archive at %.0f%% of fread's speed)\n",
                *ratio, 100.0 / *ratio);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 1 && argv[1][0] != '-') g_archivePath = argv[1];
    prepare();
    std::printf("%s: %zu entries, %llu stored bytes, %llu bytes of content\n", g_archivePath.c_str(), g_names.size(),
                static_cast<unsigned long long>(g_storedBytes), static_cast<unsigned long long>(g_contentBytes));
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter);
    benchmark::Shutdown();
    ProgramData::shutdown();
    std::filesystem::remove(g_plainPath);
    return 0;
}
