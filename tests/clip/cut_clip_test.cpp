#include <gtest/gtest.h>

#include <fstream>

#include "clip/cut.h"
#include "clip/video.h"
#include "clip_kinds_support.h"
#include "workspace/media/cut.h"

namespace {

using namespace clip_kinds_test;

class CutClipTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        host.streamProbe = [](std::string_view path) { return clip::io::probeStreams(path); };
        ws = openWorkspace();
        source = test_media::barcodeMp4();
        ASSERT_FALSE(source.empty());
    }

    Shared<media::Cut> cutMedia(float begin, float end, const std::string& path) {
        auto cut = std::make_shared<media::Cut>(*ws, MediaID{610});
        if (!path.empty()) {
            EXPECT_TRUE(cut->setSource(fileMedia(*ws, path)));
        }
        cut->setCutBegin(begin);
        cut->setCutEnd(end);
        return cut;
    }

    std::string loadCut(clip::Cut& cut, Shared<media::Cut> media) {
        Expected<EmptyType, ErrorData> loaded = runTicking(*ws, cut.load(std::move(media)));
        return loaded ? std::string() : loaded.error().message;
    }

    // The barcode number of the cut's current frame, once the source has it.
    int shownNumber(clip::Cut& cut) {
        EXPECT_TRUE(tickUntil(*ws, [&] { return cut.isFrameReady(); }));
        Shared<clip::Frame> frame;
        if (!cut.acquireFrame(frame) || !frame) return -1;
        return shownBarcode(*frame);
    }

    Shared<Workspace> ws;
    std::string source;
};

TEST_F(CutClipTest, RangeOfTwoToFourAndAHalfSecondsAtTwentyFive) {
    auto cut = std::make_shared<clip::Cut>(*ws);
    ASSERT_EQ(loadCut(*cut, cutMedia(2.0f, 4.5f, source)), "");
    EXPECT_EQ(cut->beginFrame(), 50);
    EXPECT_EQ(cut->endFrame(), 112);
    EXPECT_EQ(cut->frameCount(), 62);
    EXPECT_FLOAT_EQ(cut->duration(), 2.48f);
    EXPECT_FLOAT_EQ(cut->fps(), 25.0f);
    EXPECT_EQ(cut->kind(), clip::ClipKind::cut);
    ASSERT_NE(cut->source(), nullptr);
    EXPECT_EQ(cut->size(), (clip::ClipSize{320, 180}));
    EXPECT_EQ(cut->media()->type(), media::Type::cut);

    // Loading ends at the cut's frame 0, which is the source's frame 50.
    EXPECT_EQ(cut->source()->currentFrame(), 50);
    EXPECT_EQ(cut->currentFrame(), 0);
    EXPECT_EQ(shownNumber(*cut), 50);

    // Past the end the source goes to `end`, one past the last frame: no upper clamp for the
    // cut's own position.
    cut->seekFrame(500);
    EXPECT_EQ(cut->source()->currentFrame(), 112);
    EXPECT_EQ(cut->currentFrame(), 62);
    EXPECT_EQ(shownNumber(*cut), 112);

    // No lower bound: the source goes before the cut's begin, the cut reports 0 and a negative
    // time.
    cut->seekFrame(-5);
    EXPECT_EQ(cut->source()->currentFrame(), 45);
    EXPECT_EQ(cut->currentFrame(), 0);
    EXPECT_NEAR(cut->currentTime(), -0.2f, 1e-4f);
    EXPECT_EQ(shownNumber(*cut), 45);

    cut->seekFrame(10);
    EXPECT_EQ(shownNumber(*cut), 60);
    EXPECT_NEAR(cut->currentTime(), 0.4f, 1e-4f);

    // A cut's frame has the sound the source keeps for the frame `begin` later (not every frame
    // carries sound: it is attached as it is decoded).
    auto* video = static_cast<clip::Video*>(cut->source());
    bool compared = false;
    for (int f = 10; f < 30 && !compared; ++f) {
        const clip::FrameAudio fromSource = video->frameAudio(f + 50);
        if (fromSource.samples.empty()) continue;
        const clip::FrameAudio fromCut = cut->frameAudio(f);
        EXPECT_EQ(fromCut.samples, fromSource.samples) << f;
        EXPECT_EQ(fromCut.soundId, fromSource.soundId) << f;
        EXPECT_NE(fromCut.soundId, Uuid()) << f;
        compared = true;
    }
    EXPECT_TRUE(compared) << "some frame of the cut carries sound";
}

TEST_F(CutClipTest, TimesAreTruncatedAndFailuresKeepTheirTexts) {
    auto early = std::make_shared<clip::Cut>(*ws);
    ASSERT_EQ(loadCut(*early, cutMedia(1.99f, 3.0f, source)), "");
    EXPECT_EQ(early->beginFrame(), 49) << "1.99 s × 25 is frame 49.75: truncated";

    // An end before the begin gives an empty cut rather than a negative length.
    auto backwards = std::make_shared<clip::Cut>(*ws);
    ASSERT_EQ(loadCut(*backwards, cutMedia(4.0f, 2.0f, source)), "");
    EXPECT_EQ(backwards->frameCount(), 0);

    // A range reaching outside the 8 s source (an imported event) plays only what the source has.
    auto past = std::make_shared<clip::Cut>(*ws);
    ASSERT_EQ(loadCut(*past, cutMedia(-1.0f, 12.0f, source)), "");
    EXPECT_EQ(past->beginFrame(), 0);
    EXPECT_EQ(past->endFrame(), 200);
    EXPECT_FLOAT_EQ(past->duration(), 8.0f);

    auto orphan = std::make_shared<clip::Cut>(*ws);
    EXPECT_EQ(loadCut(*orphan, cutMedia(1.0f, 2.0f, "")), "Failed to get media file from cut");
    EXPECT_FALSE(orphan->media()) << "nothing was taken";

    // A source that the video load refuses: its text comes through and the media is set.
    const std::string noise = dir.file("noise.mp4");
    std::ofstream(noise) << "this is no video";
    auto broken = std::make_shared<clip::Cut>(*ws);
    const std::string error = loadCut(*broken, cutMedia(1.0f, 2.0f, noise));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(broken->media());
    EXPECT_EQ(broken->frameCount(), 0);
}

}  // namespace
