#include <gtest/gtest.h>

#include "clip/video_decoder.h"
#include "video_test_support.h"

namespace {

// The trimming and look-up rules of the frame store, on a decoder that decodes nothing: the test
// fills the store and moves the position itself.
class VideoFrameStore : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        ws = openWorkspace();
        decoder = std::make_unique<clip::Video::Decoder>(*ws);
        decoder->frameCount.store(1000);
    }
    void TearDown() override {
        decoder.reset();
        ws.reset();
    }

    void fill(int first, int last) {
        for (int i = first; i <= last; ++i) decoder->frames[i] = std::make_shared<clip::Frame>();
    }
    std::vector<int> trimmed(int previous, int current, int lastDecoded) {
        decoder->previousFrame.store(previous);
        decoder->currentFrame.store(current);
        decoder->lastDecoded.store(lastDecoded);
        decoder->trimNeeded.store(true);
        std::lock_guard lock(decoder->frameMutex);
        decoder->trimFramesLocked();
        std::vector<int> kept;
        for (const auto& [index, frame] : decoder->frames) kept.push_back(index);
        return kept;
    }

    Shared<Workspace> ws;
    uniqptr<clip::Video::Decoder> decoder;
};

TEST_F(VideoFrameStore, PlayingForwardDropsWhatFallsBehindTheWindow) {
    fill(0, 100);
    trimmed(49, 50, 100);
    const std::vector<int> kept = trimmed(50, 51, 100);
    EXPECT_EQ(kept.front(), 31) << "20 behind the position";
    EXPECT_EQ(kept.back(), 100);
    EXPECT_EQ(decoder->bufferedFirst, 31);
    EXPECT_EQ(decoder->bufferedLast, 100);
    EXPECT_FALSE(decoder->bufferEmpty);
}

TEST_F(VideoFrameStore, GoingBackDropsFramesDecodedFarAhead) {
    fill(40, 120);
    // The position went back from 110 to 60; frames more than five past the last decoded (100)
    // are dropped, the rest of the window stays.
    const std::vector<int> kept = trimmed(110, 60, 100);
    EXPECT_EQ(kept.front(), 40);
    EXPECT_EQ(kept.back(), 105);
}

TEST_F(VideoFrameStore, TheLoneFrameJustBeforeTheWindowStaysWhileMovingForward) {
    decoder->keepBehind.store(0);
    decoder->frames[10] = std::make_shared<clip::Frame>();
    decoder->frames[20] = std::make_shared<clip::Frame>();
    // Frame 10 is the only one before the target: it is what shows until frame 20 arrives.
    EXPECT_EQ(trimmed(15, 20, 20), (std::vector<int>{10, 20}));
    EXPECT_EQ(trimmed(25, 20, 20), (std::vector<int>{20})) << "not when the position went back";
}

TEST_F(VideoFrameStore, TheTargetNeverLiesBeforeTheFirstFrameNorPastTheEnd) {
    decoder->firstFrame.store(12);
    decoder->currentFrame.store(3);
    EXPECT_EQ(decoder->targetFrame(), 12);
    decoder->currentFrame.store(5000);
    EXPECT_EQ(decoder->targetFrame(), 999);
    decoder->frameCount.store(0);
    decoder->currentFrame.store(-1);
    EXPECT_EQ(decoder->targetFrame(), 0);
}

}  // namespace
