#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <numeric>
#include <thread>

#include "encode_test_support.h"
#include "encoding/video_merger.h"
#include "util/co/task_runner.h"
#include "util/co/waiter.h"

namespace {

namespace fsys = std::filesystem;

// The frame-number bars for `seconds` at 25 frames a second, so that every decoded frame of a
// merge tells which frame of its part it was.
std::string bars(double seconds) {
    return fmt::format(
        "color=c=gray:size={}x{}:rate={}:duration={},format=gray,"
        "geq=lum='if(lt(Y,H/2),255*mod(floor(N/pow(2,floor(X*12/W))),2),128)'",
        encode_test::Width, encode_test::Height, encode_test::Fps, seconds);
}

struct PartOptions {
    std::string format = "mp4";
    std::string extension = "mp4";
    std::vector<std::string> extra;
    bool audio = true;
    bool audioFirst = false;
};

std::string makePart(double seconds, const PartOptions& options) {
    std::vector<std::string> args = {"-f", "lavfi", "-i", bars(seconds)};
    if (options.audio) {
        args.insert(args.end(), {"-f", "lavfi", "-i", fmt::format("sine=frequency=440:duration={}", seconds)});
        if (options.audioFirst) args.insert(args.end(), {"-map", "1:a", "-map", "0:v"});
        args.insert(args.end(), {"-c:a", "aac"});
    }
    args.insert(args.end(), {"-c:v", "libx264", "-preset", "veryfast", "-g", "25", "-pix_fmt", "yuv420p"});
    args.insert(args.end(), options.extra.begin(), options.extra.end());
    args.insert(args.end(), {"-f", options.format});
    return test_media::generate(args, options.extension);
}

fsys::path freshDir(const std::string& name) {
    const fsys::path dir = fsys::path(test_paths::testOutputDir()) / "merger" / name;
    fsys::remove_all(dir);
    fsys::create_directories(dir);
    return dir;
}

MergeTranslate keyTranslation() {
    return [](std::string_view key) { return std::string(key) + ": {}"; };
}

struct DirectMerge {
    bool ok = false;
    std::string output, error;
};

DirectMerge mergeNow(std::vector<std::string> parts, const fsys::path& dir) {
    MergeRequest request{std::move(parts), dir.string(), nullptr};
    std::atomic<bool> stop{false};
    MergeTranslate translate = keyTranslation();
    Func<void(float)> report = [](float) {};
    DirectMerge out;
    out.ok = VideoMerger::merge(request, stop, translate, report, out.output, out.error);
    return out;
}

std::vector<int> numbersOf(const std::vector<int>& frames) {
    std::vector<int> out;
    for (int count : frames) {
        for (int i = 0; i < count; ++i) out.push_back(i);
    }
    return out;
}

TEST(VideoMerger, PartsOfEachContainerJoinWithoutLosingFrames) {
    struct Case {
        std::string label;
        PartOptions options;
    };
    PartOptions ts;
    ts.format = "mpegts", ts.extension = "ts";
    PartOptions mkv;
    mkv.format = "matroska", mkv.extension = "mkv";
    for (const Case& c : {Case{"mp4", {}}, Case{"mpegts", ts}, Case{"matroska", mkv}}) {
        const std::vector<std::string> parts = {makePart(2.0, c.options), makePart(1.6, c.options),
                                                makePart(2.4, c.options)};
        for (const auto& part : parts) ASSERT_FALSE(part.empty()) << c.label;
        const DirectMerge merged = mergeNow(parts, freshDir("containers_" + c.label));
        ASSERT_TRUE(merged.ok) << c.label << ": " << merged.error;
        EXPECT_EQ(fsys::path(merged.output).extension(), "." + c.options.extension) << c.label;
        EXPECT_NE(merged.output.find("_merged1000."), std::string::npos) << merged.output;

        const encode_test::ReadBack back = encode_test::readBack(merged.output);
        ASSERT_TRUE(back.opened) << c.label;
        EXPECT_EQ(back.frameNumbers, numbersOf({50, 40, 60})) << c.label << ": every frame of every part, in order";
        EXPECT_NEAR(back.videoEnd, 6.0, 0.2) << c.label;
        EXPECT_NE(back.audioCodec, AV_CODEC_ID_NONE) << c.label;
        EXPECT_NEAR(back.audioEnd - std::max(0.0, back.audioStart), 6.0, 0.3) << c.label;
    }
}

TEST(VideoMerger, PartWithStreamsInTheOtherOrderIsRoutedByItsOwnStreams) {
    PartOptions swapped;
    swapped.audioFirst = true;
    const std::vector<std::string> parts = {makePart(2.0, {}), makePart(1.6, swapped)};
    const DirectMerge merged = mergeNow(parts, freshDir("stream_order"));
    ASSERT_TRUE(merged.ok) << merged.error;
    const encode_test::ReadBack back = encode_test::readBack(merged.output);
    EXPECT_EQ(back.frameNumbers, numbersOf({50, 40}));
    EXPECT_NEAR(back.audioSamples, 3.6 * 44100, 0.2 * 44100);
}

TEST(VideoMerger, MismatchingPartsAreRefusedWithTheirReason) {
    PartOptions base;
    base.extra = {"-video_track_timescale", "30000"};
    const std::string first = makePart(1.0, base);
    struct Case {
        std::string label;
        std::vector<std::string> args;
        bool audio;
        std::string message;
    };
    auto baseWith = [&](std::vector<std::string> extra) {
        extra.insert(extra.end(), {"-video_track_timescale", "30000"});
        return extra;
    };
    const std::vector<Case> cases = {
        {"resolution", baseWith({"-s", "320x180"}), true, "VIDEO_MERGER.NON_MATCHING.VIDEO_RESOLUTION: "},
        {"codec", baseWith({"-c:v", "mpeg4"}), true, "VIDEO_MERGER.NON_MATCHING.VIDEO_CODECS: "},
        {"no audio", baseWith({}), false, "VIDEO_MERGER.NON_MATCHING.AUDIO_CODECS: "},
        {"pixel format", baseWith({"-pix_fmt", "yuv444p"}), true, "VIDEO_MERGER.NON_MATCHING.VIDEO_PIXEL_FORMAT: "},
        {"time base",
         {"-video_track_timescale", "90000"},
         true,
         "Video time bases (framerate) not matching: 30000 vs 90000, video "},
    };
    for (const Case& c : cases) {
        PartOptions options;
        options.extra = c.args, options.audio = c.audio;
        const std::string later = makePart(1.0, options);
        ASSERT_FALSE(later.empty()) << c.label;
        const fsys::path dir = freshDir("mismatch");
        const DirectMerge merged = mergeNow({first, later}, dir);
        EXPECT_FALSE(merged.ok) << c.label;
        EXPECT_EQ(merged.error, c.message + fsys::path(later).filename().string()) << c.label;
        EXPECT_TRUE(fsys::is_empty(dir)) << c.label << ": nothing written";
    }

    const DirectMerge missing = mergeNow({first, "/nowhere/part2.MP4"}, freshDir("missing"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "Failed to init decoder for video part2.MP4");
    EXPECT_FALSE(mergeNow({}, freshDir("none")).ok);
}

TEST(VideoMerger, OutputNameIsCutAndNeverOverwritesAnEarlierMerge) {
    const std::string longName(70, 'a');
    const std::vector<std::string> parts = {"/v/" + longName + "1.mp4", "/v/" + longName + "2.mp4",
                                            "/v/" + longName + "3.MP4", "/v/" + longName + "4.mp4"};
    const std::string dir = "/nonexistent-target";
    const std::string name = VideoMerger::outputPathFor(parts, dir);
    // Three names pass 180 characters: the fourth is not added, the suffix still is.
    EXPECT_EQ(name, dir + "/" + longName + "1" + longName + "2" + longName + "3_merged1000.mp4");

    const std::string part = makePart(1.0, {});
    const fsys::path target = freshDir("no_overwrite");
    const std::string earlier = (target / (fsys::path(part).stem().string() + "_merged1000.mp4")).string();
    { std::ofstream(earlier) << "earlier merge"; }
    const DirectMerge merged = mergeNow({part}, target);
    ASSERT_TRUE(merged.ok) << merged.error;
    EXPECT_EQ(fsys::path(merged.output).filename(), fsys::path(part).stem().string() + "_merged1001.mp4");
    EXPECT_EQ(fsys::file_size(earlier), 13u);
    EXPECT_EQ(encode_test::readBack(merged.output).frameNumbers, numbersOf({25}));
}

TEST(VideoMerger, ReportsReachTheRunnerAndDestroyingMidMergeFinishesTheFile) {
    const std::vector<std::string> parts = {makePart(2.0, {}), makePart(1.6, {}), makePart(2.4, {})};
    auto runner = std::make_shared<co::TaskRunner>("main", std::make_shared<Waiter>());

    // A whole merge: progress reports, then one final report naming the file.
    {
        std::vector<MergeProgress> reports;
        VideoMerger merger(
            runner, MergeRequest{parts, freshDir("runner").string(), nullptr},
            [&](const MergeProgress& p) { reports.push_back(p); }, keyTranslation());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((reports.empty() || !reports.back().done) && std::chrono::steady_clock::now() < deadline) {
            runner->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(reports.empty());
        EXPECT_TRUE(reports.back().done);
        EXPECT_FALSE(reports.back().failed) << reports.back().message;
        EXPECT_EQ(encode_test::readBack(reports.back().outputPath).frameNumbers.size(), 150u);
        EXPECT_GE(reports.size(), 2u) << "the start report before the final one";
    }

    // Destroyed while the second part is copied: the third is never read, the file is finished
    // with what was copied, and the final report is dropped with the merger.
    const fsys::path dir = freshDir("destroyed");
    std::promise<void> atSecond;
    bool finalSeen = false;
    {
        MergeRequest request{parts, dir.string(), nullptr};
        request.onFootageStart = [&](std::size_t index, const std::atomic<bool>& stop) {
            if (index != 1) return;
            atSecond.set_value();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!stop.load() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        VideoMerger merger(
            runner, std::move(request), [&](const MergeProgress& p) { finalSeen |= p.done; }, keyTranslation());
        atSecond.get_future().wait();
    }
    runner->poll();
    EXPECT_FALSE(finalSeen);
    std::vector<fsys::path> outputs(fsys::directory_iterator(dir), fsys::directory_iterator{});
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(encode_test::readBack(outputs.front().string()).frameNumbers, numbersOf({50}));
}

}  // namespace
