#pragma once
// Test media made at test time by Debian's ffmpeg, never committed nor downloaded. Each file is
// named by a hash of the arguments that make it and kept in build/test-media, so later runs (and
// other tests asking for the same file) reuse it. ffmpeg runs with an argv, never through a shell.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "support/test_paths.h"
#include "util/dialogs/child_process.h"
#include "util/types.h"

namespace test_media {

// FNV-1a over the arguments, each followed by a zero byte: stable between runs and compilers.
inline u64 hashArguments(const std::vector<std::string>& args, std::string_view extension) {
    u64 hash = 14695981039346656037ull;
    auto feed = [&](std::string_view text) {
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
        hash = (hash ^ 0u) * 1099511628211ull;
    };
    for (const std::string& a : args) feed(a);
    feed(extension);
    return hash;
}

// The file ffmpeg writes with `args` (inputs, filters, codecs; the output path is appended),
// ending in `extension`. Empty when ffmpeg fails; a failed run leaves no file behind.
inline std::string generate(const std::vector<std::string>& args, std::string_view extension) {
    const std::filesystem::path dir = test_paths::testMediaDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string path = (dir / fmt::format("{:016x}.{}", hashArguments(args, extension), extension)).string();
    if (std::filesystem::exists(path, ec)) return path;

    // Written under a temporary name and renamed, so a run that is cut short never leaves a
    // damaged file for later runs to reuse.
    const std::string partial = path + ".part";
    std::vector<std::string> argv = {test_paths::ffmpegExecutable(), "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(partial);
    ChildProcess process;
    if (!process.start(argv)) return {};
    if (!process.waitFinished(60'000) || process.exitStatus() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", process.output().c_str());
        std::filesystem::remove(partial, ec);
        return {};
    }
    std::filesystem::rename(partial, path, ec);
    return ec ? std::string() : path;
}

// A short MPEG-4 video without sound.
inline std::string videoMp4() {
    return generate({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=5:duration=0.4", "-pix_fmt", "yuv420p", "-c:v",
                     "mpeg4", "-f", "mp4"},
                    "mp4");
}

// AAC sound only, in an .m4a file.
inline std::string audioM4a() {
    return generate({"-f", "lavfi", "-i", "sine=frequency=440:duration=0.3", "-c:a", "aac", "-f", "ipod"}, "m4a");
}

// One JPEG picture.
inline std::string pictureJpg() {
    return generate({"-f", "lavfi", "-i", "color=c=red:size=32x32", "-frames:v", "1", "-c:v", "mjpeg", "-f", "image2"},
                    "jpg");
}

// A PNG picture in a file whose extension says nothing.
inline std::string pngNamedBin() {
    return generate({"-f", "lavfi", "-i", "color=c=blue:size=16x16", "-frames:v", "1", "-c:v", "png", "-f", "image2pipe"},
                    "bin");
}

// MP3 sound with a JPEG cover picture (an attached picture of a codec that is not an image codec).
inline std::string mp3WithCover() {
    const std::string cover = pictureJpg();
    if (cover.empty()) return {};
    return generate({"-f", "lavfi", "-i", "sine=frequency=440:duration=0.3", "-i", cover, "-map", "0:a", "-map", "1:v",
                     "-c:a", "libmp3lame", "-c:v", "copy", "-id3v2_version", "3", "-disposition:v", "attached_pic",
                     "-f", "mp3"},
                    "mp3");
}

// ---- Sound and still pictures for the audio and image clips ----

// Five seconds of a 440 Hz sine, mono at 44.1 kHz, in MP3: the audio clip hands it out as
// stereo at 48 kHz.
inline std::string monoMp3() {
    return generate({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=5", "-ac", "1", "-c:a",
                     "libmp3lame", "-b:a", "96k", "-f", "mp3"},
                    "mp3");
}

// One 40x30 PNG frame of a half-transparent blue (RGBA).
inline std::string stillPngWithAlpha() {
    return generate({"-f", "lavfi", "-i", "color=c=0x2050d0@0.5:size=40x30,format=rgba", "-frames:v", "1", "-c:v",
                     "png", "-f", "image2"},
                    "png");
}

// One 48x32 JPEG frame, left half white and right half black.
inline std::string stillJpg() {
    return generate({"-f", "lavfi", "-i", "color=c=white:size=48x32,geq=lum='if(lt(X,W/2),255,0)':cb=128:cr=128",
                     "-frames:v", "1", "-c:v", "mjpeg", "-q:v", "2", "-f", "image2"},
                    "jpg");
}

// One 36x24 lossless WebP frame of solid orange.
inline std::string stillWebp() {
    return generate({"-f", "lavfi", "-i", "color=c=0xff8000:size=36x24", "-frames:v", "1", "-c:v", "libwebp",
                     "-lossless", "1", "-f", "webp"},
                    "webp");
}

}  // namespace test_media
