#pragma once
// Videos for the cut detection and the clip tools, made by Debian's ffmpeg at test time (see
// test_media.h), and their frames as 256 × 256 grey pictures, the size the cut detection
// analyses.

#include <string>

#include "support/test_media.h"

namespace cut_media {

// Frames per second of the cut fixture, and the frames where its shots change.
inline constexpr int FixtureRate = 25;
inline constexpr int FirstCut = 50;
inline constexpr int SecondCut = 100;

// Three unrelated textured shots of two seconds each: testsrc2, then mandelbrot, then cellauto
// (320 × 240, 25 fps, H.264): hard cuts at frames 50 and 100.
inline std::string fixtureMp4() {
    return test_media::generate({"-f",
                                 "lavfi",
                                 "-i",
                                 "testsrc2=size=320x240:rate=25:duration=2",
                                 "-f",
                                 "lavfi",
                                 "-t",
                                 "2",
                                 "-i",
                                 "mandelbrot=size=320x240:rate=25",
                                 "-f",
                                 "lavfi",
                                 "-t",
                                 "2",
                                 "-i",
                                 "cellauto=size=320x240:rate=25:seed=7",
                                 "-filter_complex",
                                 "[0:v][1:v][2:v]concat=n=3:v=1:a=0,format=yuv420p",
                                 "-c:v",
                                 "libx264",
                                 "-preset",
                                 "veryfast",
                                 "-g",
                                 "50",
                                 "-f",
                                 "mp4"},
                                "mp4");
}

// One shot panning over a larger testsrc2 picture (40 and 20 pixels a second), four seconds: no cut.
inline std::string panMp4() {
    return test_media::generate(
        {"-f", "lavfi", "-i", "testsrc2=size=640x400:rate=25:duration=4", "-vf",
         "crop=320:240:t*40:t*20,format=yuv420p", "-c:v", "libx264", "-preset", "veryfast", "-f", "mp4"},
        "mp4");
}

// Three panning shots of two seconds each over unrelated pictures (mandelbrot, cellauto, testsrc2,
// each cropped 320 × 240 out of 640 × 400 moving 40 and 20 pixels a second; 25 fps, H.264): hard
// cuts at frames 50 and 100, where the picture also jumps on both axes, as the detector asks of a
// cut.
inline std::string panningShotsMp4() {
    return test_media::generate(
        {"-f", "lavfi", "-t", "2", "-i", "mandelbrot=size=640x400:rate=25", "-f", "lavfi", "-t", "2", "-i",
         "cellauto=size=640x400:rate=25:seed=7", "-f", "lavfi", "-t", "2", "-i", "testsrc2=size=640x400:rate=25",
         "-filter_complex",
         "[0:v]crop=320:240:t*40:t*20[a];[1:v]crop=320:240:t*40:t*20[b];[2:v]crop=320:240:t*40:t*20[c];"
         "[a][b][c]concat=n=3:v=1:a=0,format=yuv420p",
         "-c:v", "libx264", "-preset", "veryfast", "-g", "50", "-f", "mp4"},
        "mp4");
}

// Four unrelated shots of one second each: testsrc2, mandelbrot, cellauto and a zoomed
// mandelbrot (320 × 240, 25 fps, H.264): hard cuts at frames 25, 50 and 75, the first of them
// early in the range.
inline constexpr int ShortShotFrames = 25;
inline std::string shortShotsMp4() {
    return test_media::generate(
        {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=1", "-f", "lavfi", "-t", "1", "-i",
         "mandelbrot=size=320x240:rate=25", "-f", "lavfi", "-t", "1", "-i", "cellauto=size=320x240:rate=25:seed=7", "-f",
         "lavfi", "-t", "1", "-i", "mandelbrot=size=320x240:rate=25:start_scale=0.3:start_x=-0.7:start_y=0.3",
         "-filter_complex", "[0:v][1:v][2:v][3:v]concat=n=4:v=1:a=0,format=yuv420p", "-c:v", "libx264", "-preset",
         "veryfast", "-g", "25", "-f", "mp4"},
        "mp4");
}

// A ten-second 1080p clip at 30 fps (testsrc2, H.264, a key frame every 60 frames).
inline std::string clip1080p() {
    return test_media::generate({"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30:duration=10", "-pix_fmt",
                                 "yuv420p", "-c:v", "libx264", "-preset", "veryfast", "-g", "60", "-f", "mp4"},
                                "mp4");
}

// The frames of a video as consecutive 256 × 256 8-bit grey pictures, without headers.
inline std::string grayFrames(const std::string& video) {
    if (video.empty()) return {};
    return test_media::generate({"-i", video, "-vf", "scale=256:256,format=gray", "-f", "rawvideo"}, "gray");
}

}  // namespace cut_media
