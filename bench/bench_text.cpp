// Text layout speed against summing FreeType's advances for the same strings, in the same run:
//   LayOut10000Labels        10,000 short labels made, laid out and measured as Text objects
//   FreeTypeAdvances10000Labels  the same labels' widths from FT_Get_Advance, nothing else
//   LayOut100kParagraph      one 100 kB paragraph broken into lines 600 pixels wide
//   FreeTypeAdvances100kParagraph  the paragraph's advances from FT_Get_Advance
//   PackIdeographsIntoAtlas  2,000 CJK glyphs packed first-fit into a fresh atlas
// The FreeType references do only the least a layout must do; the ratios show what decoding,
// colour marks, records, breaking, alignment and atlas slots cost on top. Glyphs are rasterised
// before timing, as they are after a program's first frames.
//
//   bench_text [benchmark options]

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "timing_reporter.h"
#include "util/programdata/compression.h"
#include "util/programdata/program_data.h"
#include "util/programdata/program_data_file.h"
#include "util/str/utf.h"
#include "util/text/font.h"
#include "util/text/font_library.h"
#include "util/text/glyph_atlas.h"
#include "util/text/text.h"
#include "support/test_paths.h"

namespace {

constexpr u32 kPtSize = 14;
constexpr u32 kParagraphWidth = 600;

uniqptr<FontLibrary> g_library;
Font g_regular;
Font g_cjk;
std::vector<std::string> g_labels;
std::string g_paragraph;

// The font's own FreeType face, for the reference measurements.
FT_Library g_freetype = nullptr;
FT_Face g_face = nullptr;
uniqdata<unsigned char> g_fontBytes;

void makeLabels() {
    static const char* const kNames[] = {"Forward", "Keeper", "Wing", "Centre", "Back", "Striker", "Pivot"};
    for (int i = 0; i < 10000; ++i) {
        g_labels.push_back(fmt::format("{} {} - {:02}:{:02}.{}", kNames[i % 7], i, i / 60 % 60, i % 60, i % 10));
    }
    static const char* const kWords[] = {"layout", "pass", "turns", "strings", "into", "positioned", "glyph",
                                         "records", "and", "breaks", "lines", "at", "white", "space", "§#FFE000;marked",
                                         "§#FFFFFF;text"};
    for (std::size_t i = 0; g_paragraph.size() < 100 * 1024; ++i) {
        g_paragraph += kWords[(i * 7 + i / 3) % 16];
        g_paragraph += ' ';
    }
}

void openReferenceFace() {
    ProgramDataFile file;
    uniqdata<unsigned char> gz = programDataReadFile(file, "fonts/NotoSans-Regular.ttf.gz");
    if (!inflateBuffer(gz.data(), static_cast<u32>(gz.size()), g_fontBytes, true, 0)) throw std::runtime_error("font");
    FT_Init_FreeType(&g_freetype);
    FT_New_Memory_Face(g_freetype, g_fontBytes.data(), static_cast<FT_Long>(g_fontBytes.size()), 0, &g_face);
    FT_Set_Pixel_Sizes(g_face, 0, kPtSize);
}

// The width of one line of text in 16.16 pixels: the least any layout does.
FT_Fixed advanceWidth(const std::u32string& text) {
    FT_Fixed width = 0;
    for (char32_t c : text) {
        FT_Fixed advance = 0;
        FT_Get_Advance(g_face, FT_Get_Char_Index(g_face, c), FT_LOAD_NO_HINTING, &advance);
        width += advance;
    }
    return width;
}

void LayOut10000Labels(benchmark::State& state) {
    std::vector<Text> texts(g_labels.size());
    for (auto _ : state) {
        u64 total = 0;
        for (std::size_t i = 0; i < g_labels.size(); ++i) {
            Text& text = texts[i];
            text.rebind(&g_regular);
            text.setPtSize(kPtSize);
            text.setText(g_labels[i]);
            total += text.width();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<i64>(state.iterations() * g_labels.size()));
}

void FreeTypeAdvances10000Labels(benchmark::State& state) {
    for (auto _ : state) {
        FT_Fixed total = 0;
        for (const std::string& label : g_labels) total += advanceWidth(str::utf8ToUtf32(label));
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<i64>(state.iterations() * g_labels.size()));
}

void LayOut100kParagraph(benchmark::State& state) {
    Text text(g_regular);
    text.setPtSize(kPtSize);
    text.setText(g_paragraph);
    u32 breakWidth = kParagraphWidth;
    for (auto _ : state) {
        // A width change forces a new layout of the whole text.
        breakWidth ^= 1;
        text.setBreakWidth(breakWidth);
        benchmark::DoNotOptimize(text.height());
    }
    state.SetBytesProcessed(static_cast<i64>(state.iterations() * g_paragraph.size()));
}

void FreeTypeAdvances100kParagraph(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(advanceWidth(str::utf8ToUtf32(g_paragraph)));
    state.SetBytesProcessed(static_cast<i64>(state.iterations() * g_paragraph.size()));
}

void PackIdeographsIntoAtlas(benchmark::State& state) {
    constexpr u32 kFirst = 0x4E00, kCount = 2000;
    for (u32 c = kFirst; c < kFirst + kCount; ++c) g_cjk.glyph(16, c);
    for (auto _ : state) {
        GlyphAtlas atlas(16, 8192);
        for (u32 c = kFirst; c < kFirst + kCount; ++c) atlas.glyph(g_cjk, c)->retain();
        benchmark::DoNotOptimize(atlas.side());
    }
    state.SetItemsProcessed(static_cast<i64>(state.iterations() * kCount));
}

BENCHMARK(LayOut10000Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(FreeTypeAdvances10000Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(LayOut100kParagraph)->Unit(benchmark::kMillisecond);
BENCHMARK(FreeTypeAdvances100kParagraph)->Unit(benchmark::kMillisecond);
BENCHMARK(PackIdeographsIntoAtlas)->Unit(benchmark::kMillisecond);

void printRatios(const TimingReporter& reporter) {
    if (auto ratio = reporter.ratio("LayOut10000Labels", "FreeTypeAdvances10000Labels"))
        std::printf("\n10,000 labels: layout / FreeType advances: %.2f\n", *ratio);
    if (auto ratio = reporter.ratio("LayOut100kParagraph", "FreeTypeAdvances100kParagraph"))
        std::printf("100 kB paragraph: layout / FreeType advances: %.2f\n", *ratio);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!ProgramData::initFromFile(test_paths::builtProgramdata())) {
        std::fprintf(stderr, "cannot open %s\n", test_paths::builtProgramdata());
        return 1;
    }
    g_library = FontLibrary::create();
    g_regular.init(*g_library, "fonts/NotoSans-Regular.ttf.gz", true, false, "regular");
    g_cjk.init(*g_library, "fonts/NotoCJKCore.ttf.gz", true, false, "cjk");
    makeLabels();
    openReferenceFace();
    {
        // Rasterise every glyph once, as a running program has.
        Text warm(g_regular);
        warm.setPtSize(kPtSize);
        warm.setText(g_paragraph);
        warm.layout();
        for (const std::string& label : g_labels) {
            warm.setText(label);
            warm.layout();
        }
    }
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    g_regular.unload();
    g_cjk.unload();
    g_library.reset();
    FT_Done_Face(g_face);
    FT_Done_FreeType(g_freetype);
    ProgramData::shutdown();
    return 0;
}
