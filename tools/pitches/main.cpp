// pitch_render: writes the generated built-in pitches into the resource tree at build time:
// the football pitches of the given sizes (visual::makeFootballPitch) as "football_<W>_<H>.json"
// with their outline pictures "football_<W>_<H>.webp", white markings on transparent ground as
// the program would draw them from the match segments (the build has no GL context).
//
//   pitch_render <output dir> 105x68 100x64

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "util/image/codec.h"
#include "util/image/image.h"
#include "util/json/json.h"
#include "visual/pitch/football_pitch.h"
#include "visual/pitch/pitch.h"

namespace {

// The program's outline line width, in normalised pitch units.
constexpr float LineWidth = 0.005f;
constexpr int Supersampling = 4;

// Distance in normalised units from p to the segment a-b.
float segmentDistance(Vec2f p, Vec2f a, Vec2f b) {
    const Vec2f d{b.x - a.x, b.y - a.y};
    const float length2 = d.x * d.x + d.y * d.y;
    const float t = length2 > 0.0f ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - (a.x + t * d.x), p.y - (a.y + t * d.y));
}

// A band of LineWidth centred on each segment, in normalised space as the renderer draws it,
// supersampled for soft edges. Row 0 holds y = 0, as in the generated picture.
Image drawOutline(const visual::Pitch& pitch) {
    const GenericVec::Vec2<u32> size = pitch.outlineImageSize();
    Image image;
    image.format = Pixel::RGBA32;
    image.width = static_cast<i32>(size.x);
    image.height = static_cast<i32>(size.y);
    image.stride = image.width * 4;
    image.pixels = uniqdata<unsigned char>::allocate(static_cast<std::size_t>(image.stride) * size.y);
    std::vector<float> coverage(std::size_t{size.x} * size.y, 0.0f);
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    const float half = LineWidth / 2.0f;
    for (const visual::MatchSegmentJSON& s : pitch.matchSegments) {
        const Vec2f a{s.x0, s.y0};
        const Vec2f b{s.x1, s.y1};
        const int x0 = std::max(0, static_cast<int>(std::floor((std::min(a.x, b.x) - half) * w)) - 1);
        const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil((std::max(a.x, b.x) + half) * w)) + 1);
        const int y0 = std::max(0, static_cast<int>(std::floor((std::min(a.y, b.y) - half) * h)) - 1);
        const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil((std::max(a.y, b.y) + half) * h)) + 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                int inside = 0;
                for (int sy = 0; sy < Supersampling; ++sy) {
                    for (int sx = 0; sx < Supersampling; ++sx) {
                        const Vec2f p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / Supersampling) / w,
                                      (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / Supersampling) / h};
                        if (segmentDistance(p, a, b) <= half) ++inside;
                    }
                }
                float& c = coverage[static_cast<std::size_t>(y) * size.x + static_cast<std::size_t>(x)];
                c = std::max(c, static_cast<float>(inside) / (Supersampling * Supersampling));
            }
        }
    }
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        unsigned char* p = image.pixels.data() + i * 4;
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<unsigned char>(std::lround(coverage[i] * 255.0f));
    }
    return image;
}

bool writeFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pitch_render <output dir> <W>x<H>...\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        float width = 0.0f;
        float height = 0.0f;
        if (std::sscanf(argv[i], "%fx%f", &width, &height) != 2 || width <= 0.0f || height <= 0.0f) {
            std::fprintf(stderr, "pitch_render: bad size %s\n", argv[i]);
            return 2;
        }
        const Shared<visual::Pitch> pitch = visual::makeFootballPitch(true, {width, height});
        ojson::Object document;
        visual::Pitch::toJson(*pitch, document, false);
        const std::string text = document.write(true);
        const std::string stem = pitch->outlineTexture.substr(0, pitch->outlineTexture.size() - 5);
        if (!writeFile(fmt::format("{}/{}.json", dir, stem), text.data(), text.size())) return 1;
        const uniqdata<unsigned char> webp = image::encode(drawOutline(*pitch), ImageFileType::WebP);
        if (webp.size() == 0 || !writeFile(fmt::format("{}/{}", dir, pitch->outlineTexture), webp.data(), webp.size()))
            return 1;
    }
    return 0;
}
