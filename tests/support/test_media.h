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
#include <unistd.h>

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
    // damaged file for later runs to reuse. The name is the process's own: test binaries run side
    // by side may make the same file at once, and each rename then puts a whole file in place.
    const std::string partial = fmt::format("{}.{}.part", path, ::getpid());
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

// A test pattern at 320x180, 25 fps, with a 440 Hz tone, for `seconds`, in H.264 and AAC.
inline std::string patternWithToneMp4(int seconds) {
    const std::string duration = "duration=" + std::to_string(seconds);
    return generate({"-f", "lavfi", "-i", "testsrc2=size=320x180:rate=25:" + duration, "-f", "lavfi", "-i",
                     "sine=frequency=440:sample_rate=48000:" + duration, "-c:v", "libx264", "-preset", "veryfast",
                     "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", "-f", "mp4"},
                    "mp4");
}

// ---- Videos for the video clip ----

// The frame-number barcode: 320x180 at 25 fps for 8 s (200 frames) in H.264 with B-frames and a
// key frame every 50, with a 440 Hz tone. The top half holds twelve bars, bar b (from the left)
// white when bit b of the frame number is set; the bottom half is mid gray.
inline std::string barcodeMp4() {
    return generate({"-f", "lavfi", "-i",
                     "color=c=gray:size=320x180:rate=25:duration=8,format=gray,"
                     "geq=lum='if(lt(Y,H/2),255*mod(floor(N/pow(2,floor(X*12/W))),2),128)'",
                     "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=8", "-c:v", "libx264",
                     "-preset", "veryfast", "-g", "50", "-bf", "2", "-crf", "18", "-pix_fmt", "yuv420p", "-c:a", "aac",
                     "-shortest", "-f", "mp4"},
                    "mp4");
}

// The barcode's frame number read back from a luma plane of a 320x180 barcode picture.
inline int barcodeNumber(const unsigned char* luma, int stride, int width, int height) {
    int number = 0;
    for (int bit = 0; bit < 12; ++bit) {
        const int x = static_cast<int>((bit + 0.5) * width / 12.0);
        if (luma[(height / 4) * stride + x] > 128) number |= 1 << bit;
    }
    return number;
}

// A barcode video remuxed with a stream rotation of 90, 180 or 270 degrees.
inline std::string barcodeRotated(int degrees) {
    const std::string source = barcodeMp4();
    if (source.empty()) return {};
    return generate({"-i", source, "-c", "copy", "-metadata:s:v:0", fmt::format("rotate={}", degrees), "-f", "mp4"},
                    "mp4");
}

// The barcode with 10-bit samples and no sound: its frames carry the high-bit-depth flag.
inline std::string barcodeTenBitMp4() {
    const std::string source = barcodeMp4();
    if (source.empty()) return {};
    return generate({"-i", source, "-an", "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p10le", "-f",
                     "mp4"},
                    "mp4");
}

// Two seconds of a 1 kHz sine at 48 kHz, sound only.
inline std::string sineKilohertzM4a() {
    return generate({"-f", "lavfi", "-i", "sine=frequency=1000:sample_rate=48000:duration=2", "-c:a", "aac", "-f", "ipod"},
                    "m4a");
}

// A barcode video carrying the comment the program writes into what it renders.
inline std::string barcodeWithComment(std::string_view comment) {
    const std::string source = barcodeMp4();
    if (source.empty()) return {};
    return generate({"-i", source, "-c", "copy", "-metadata", fmt::format("comment={}", comment), "-f", "mp4"}, "mp4");
}

// One second of a test pattern in the given encoder, pixel format, size and rate, without sound.
inline std::string patternVideo(std::string_view codec, std::string_view pixelFormat, std::string_view size,
                                std::string_view rate, std::string_view seconds, std::string_view format,
                                std::string_view extension, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"-f", "lavfi", "-i",
                                     fmt::format("testsrc2=size={}:rate={}:duration={}", size, rate, seconds)};
    args.insert(args.end(), extra.begin(), extra.end());
    for (std::string_view a : {std::string_view("-c:v"), codec, std::string_view("-pix_fmt"), pixelFormat,
                               std::string_view("-f"), format})
        args.emplace_back(a);
    return generate(args, extension);
}

inline std::string vp9Webm() { return patternVideo("libvpx-vp9", "yuv420p", "320x240", "25", "1", "webm", "webm", {"-b:v", "200k"}); }
inline std::string av1Mkv() { return patternVideo("libsvtav1", "yuv420p", "320x240", "25", "1", "matroska", "mkv"); }
inline std::string tenBitMp4() { return patternVideo("libx264", "yuv420p10le", "320x240", "25", "1", "mp4", "mp4"); }
// 720x576 pixels shown 4:3 wider each (sample aspect ratio 4:3).
inline std::string anamorphicMp4() {
    return patternVideo("libx264", "yuv420p", "720x576", "25", "1", "mp4", "mp4", {"-vf", "setsar=4/3"});
}
// 10 s at 30000/1001 frames per second.
inline std::string ntscTenSecondsMp4() {
    return patternVideo("libx264", "yuv420p", "160x120", "30000/1001", "10", "mp4", "mp4", {"-preset", "ultrafast"});
}
// 1080p30 for 10 s, a key frame every 60: the decoding benchmark's clip.
inline std::string fullHdTenSecondsMp4() {
    return patternVideo("libx264", "yuv420p", "1920x1080", "30", "10", "mp4", "mp4", {"-preset", "veryfast", "-g", "60"});
}

// ---- Barcode videos of the kinds of file analysts meet ----
// Small (160x96) and short, each with the frame-number barcode drawn after the frames are chosen,
// so that the bars show the picture's presentation index.

inline constexpr std::string_view BarcodeFilter =
    "format=gray,geq=lum='if(lt(Y,H/2),255*mod(floor(N/pow(2,floor(X*12/W))),2),128)'";

// `frames` barcode frames at `rate` (chosen by `select` first when given), encoded with `encode`.
inline std::string barcodeKind(std::string_view rate, int frames, std::vector<std::string> encode,
                               std::string_view format, std::string_view extension, std::string_view select = {}) {
    std::string source = fmt::format("color=c=gray:size=160x96:rate={}", rate);
    if (!select.empty()) source += fmt::format(",select='{}'", select);
    source += fmt::format(",{}", BarcodeFilter);
    std::vector<std::string> args = {"-f", "lavfi", "-i", source, "-frames:v", std::to_string(frames)};
    args.insert(args.end(), encode.begin(), encode.end());
    args.insert(args.end(), {"-f", std::string(format)});
    return generate(args, extension);
}

inline std::vector<std::string> x264Args(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt", "yuv420p"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// 3 s at 25 fps whose timestamps start at 10 s (a cut-out recording): MP4, Matroska or MPEG-TS.
inline std::string barcodeOffsetStart(std::string_view format, std::string_view extension) {
    return barcodeKind("25", 75, x264Args({"-g", "50", "-bf", "2", "-output_ts_offset", "10"}), format, extension);
}

// The source frames a variable-rate barcode keeps of 180 at 60 fps: its picture k was source frame
// variableRateSourceFrames()[k], shown at that number / 60 s.
inline bool variableRateKeeps(int n) { return n % 5 != 1 && n % 7 != 3 && n % 11 != 6; }
inline std::vector<int> variableRateSourceFrames() {
    std::vector<int> kept;
    for (int n = 0; n < 180; ++n)
        if (variableRateKeeps(n)) kept.push_back(n);
    return kept;
}
// A phone-style variable frame rate: 113 pictures at irregular gaps of 1 to 3 sixtieths of a
// second (average 37.67 fps, stream rate 60), in MP4.
inline std::string barcodeVariableRateMp4() {
    return barcodeKind("60", 113, x264Args({"-fps_mode", "passthrough", "-bf", "2"}), "mp4", "mp4",
                       "not(eq(mod(n\\,5)\\,1))*not(eq(mod(n\\,7)\\,3))*not(eq(mod(n\\,11)\\,6))");
}

// NTSC rates whose duration × rate lands a hair off a whole number: 120 frames at 30000/1001 and
// 180 at 60000/1001 in MP4, 72 at 24000/1001 in Matroska starting at 21 ms.
inline std::string barcodeNtsc30Mp4() { return barcodeKind("30000/1001", 120, x264Args(), "mp4", "mp4"); }
inline std::string barcodeNtsc60Mp4() { return barcodeKind("60000/1001", 180, x264Args(), "mp4", "mp4"); }
inline std::string barcodeFilmMkv() {
    return barcodeKind("24000/1001", 72, x264Args({"-output_ts_offset", "0.021"}), "matroska", "mkv");
}

// Open GOPs with B-frames across key frames, in MP4.
inline std::string barcodeOpenGopMp4() {
    return barcodeKind("25", 75, x264Args({"-x264-params", "open_gop=1:keyint=20:min-keyint=20", "-bf", "3"}), "mp4",
                       "mp4");
}
// MPEG-TS as the muxer writes it, starting at 1.4 s.
inline std::string barcodeTs() { return barcodeKind("25", 75, x264Args({"-g", "25"}), "mpegts", "ts"); }
inline std::string barcodeTenBitSmallMp4() {
    return barcodeKind("25", 75, {"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p10le"}, "mp4", "mp4");
}
inline std::string barcodeRotatedSmallMp4() {
    return barcodeKind("25", 75, x264Args({"-metadata:s:v:0", "rotate=90"}), "mp4", "mp4");
}
// Interlaced MPEG-2 (top field first) in MPEG-TS.
inline std::string barcodeInterlacedTs() {
    return barcodeKind("25", 75, {"-c:v", "mpeg2video", "-q:v", "2", "-flags", "+ilme+ildct", "-top", "1", "-pix_fmt",
                                  "yuv420p", "-g", "12"},
                       "mpegts", "ts");
}

// The decoding benchmark's clip at a phone-style variable rate: 1080p from 60 fps with frames
// dropped at irregular places (gaps of one to three sixtieths of a second), 10 s.
inline std::string fullHdVariableRateMp4() {
    return generate({"-f", "lavfi", "-i",
                     "testsrc2=size=1920x1080:rate=60:duration=10,"
                     "select='not(eq(mod(n\\,5)\\,1))*not(eq(mod(n\\,7)\\,3))*not(eq(mod(n\\,11)\\,6))'",
                     "-fps_mode", "passthrough", "-c:v", "libx264", "-preset", "veryfast", "-g", "60", "-pix_fmt",
                     "yuv420p", "-f", "mp4"},
                    "mp4");
}
// The decoding benchmark's clip with its timestamps starting at 10 s.
inline std::string fullHdOffsetStartMp4() {
    return patternVideo("libx264", "yuv420p", "1920x1080", "30", "10", "mp4", "mp4",
                        {"-preset", "veryfast", "-g", "60", "-output_ts_offset", "10"});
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

// ---- Media for montages: each with a tone of its own, so a mix tells its sources apart ----

// 320x180 `testsrc2` at `rate` ("25", "30000/1001", ...) for `seconds`, its frame number drawn
// large in the middle, with a sine of `frequency` Hz at 48 kHz: full on the left, half as loud on
// the right, so that swapped channels show. `size` may give another picture size (a 4:3 video).
inline std::string montageToneVideo(std::string_view rate, int frequency, int seconds,
                                    std::string_view size = "320x180") {
    const std::string duration = "duration=" + std::to_string(seconds);
    const std::string picture =
        fmt::format("testsrc2=size={}:rate={}:{},drawtext=fontfile=/usr/share/fonts/truetype/dejavu/"
                    "DejaVuSans-Bold.ttf:text='%{{frame_num}}':fontsize=h/3:fontcolor=white:box=1:boxcolor=black:"
                    "x=(w-tw)/2:y=(h-th)/2",
                    size, rate, duration);
    const std::string tone = fmt::format("sine=frequency={}:sample_rate=48000:{}", frequency, duration);
    return generate({"-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", tone, "-af", "pan=stereo|c0=c0|c1=0.5*c0",
                     "-c:v", "libx264", "-preset", "veryfast", "-g", "25", "-pix_fmt", "yuv420p", "-c:a", "aac",
                     "-shortest", "-f", "mp4"},
                    "mp4");
}

// 12.5 s of a 660 Hz tone, 16-bit stereo WAV at 48 kHz (exactly 12.5 s long).
inline std::string montageToneAudio() {
    return generate({"-f", "lavfi", "-i", "sine=frequency=660:sample_rate=48000:duration=12.5", "-ac", "2", "-c:a",
                     "pcm_s16le", "-f", "wav"},
                    "wav");
}

// A 64x48 PNG of a red and blue split.
inline std::string montagePicturePng() {
    return generate(
        {"-f", "lavfi", "-i", "color=c=red:size=64x48,geq=r='if(lt(X,W/2),255,0)':g=0:b='if(lt(X,W/2),0,255)'",
         "-frames:v", "1", "-c:v", "png", "-f", "image2"},
        "png");
}

}  // namespace test_media
