// Stopframes: the mapping between drawing and source frames, the list read from JSON, the strips
// moved by an inserted freeze, and the length of a single-frame drawing.

#include <gtest/gtest.h>

#include <cmath>

#include "drawing_test_support.h"
#include "dynamic_drawing/objects/object.h"

namespace {

using dd_test::load;
using dd_test::saved;
using Stopframes = dd_test::DocumentFixture;

// {frame 10, duration 5} and {frame 20, duration 3}, given out of order.
constexpr const char* kExample =
    R"({"stopframes":[{"real_timestamp":20,"duration":3},{"real_timestamp":10,"duration":5},{"real_timestamp":30}]})";

TEST_F(Stopframes, TheExampleMapsBothWays) {
    load(document, kExample);
    ASSERT_EQ(document.stopframeCount(), 2u);
    EXPECT_EQ(document.totalStopframeDuration(), 8u);
    EXPECT_EQ(document.stopframeAt(0).drawingFrame, 10u);
    EXPECT_EQ(document.stopframeAt(1).offset, 5u);
    EXPECT_EQ(document.stopframeAt(1).drawingFrame, 25u);

    const std::pair<i64, i64> sourceToDrawing[] = {{5, 5}, {10, 10}, {11, 16}, {20, 25}, {21, 29}, {30, 38}, {-4, -4}};
    for (auto [source, drawing] : sourceToDrawing)
        EXPECT_EQ(document.sourceFrameToDrawingFrame(source), drawing) << "source " << source;
    const std::pair<i64, i64> drawingToSource[] = {{9, 9},   {10, 10}, {15, 10}, {16, 11}, {24, 19},
                                                   {25, 20}, {28, 20}, {29, 21}, {-3, -3}};
    for (auto [drawing, source] : drawingToSource)
        EXPECT_EQ(document.drawingFrameToSourceFrame(drawing), source) << "drawing " << drawing;
    // Inside a freeze the round trip gives the freeze's first frame.
    for (i64 x = 10; x <= 15; ++x)
        EXPECT_EQ(document.sourceFrameToDrawingFrame(document.drawingFrameToSourceFrame(x)), 10);

    EXPECT_NE(
        saved(document).find(R"("stopframes":[{"duration":5,"real_timestamp":10},{"duration":3,"real_timestamp":20}])"),
        std::string::npos);
}

TEST_F(Stopframes, AnEmptyListMapsEveryFrameToItself) {
    for (i64 x : {-5, 0, 7, 100000}) {
        EXPECT_EQ(document.sourceFrameToDrawingFrame(x), x);
        EXPECT_EQ(document.drawingFrameToSourceFrame(x), x);
    }
    EXPECT_EQ(document.totalStopframeDuration(), 0u);
}

TEST_F(Stopframes, TotalsBeyondThirtyTwoBitsAreRefused) {
    load(document,
         R"({"stopframes":[{"real_timestamp":1,"duration":4000000000},{"real_timestamp":2,"duration":400000000},)"
         R"({"real_timestamp":3,"duration":5}]})");
    ASSERT_EQ(document.stopframeCount(), 2u);
    EXPECT_EQ(document.totalStopframeDuration(), 4000000005u);
}

TEST_F(Stopframes, InsertedFreezesMoveStripsAfterThem) {
    struct Case {
        u32 sourceFrame;
        float start;
        float end;
    };
    // 25 fps, a strip from 1.0 s to 2.0 s, a freeze of 25 frames.
    for (const Case& c : {Case{10, 2.0f, 3.0f}, Case{30, 1.0f, 3.0f}, Case{60, 1.0f, 2.0f}}) {
        dynamic_drawing::DrawingDocument doc(nullptr, MediaID{1});
        Shared<dynamic_drawing::Object> strip = doc.addArrow(false);
        strip->timeRange().setRange(1.0f, 2.0f);
        doc.addStopframe(c.sourceFrame, 25, 25.0);
        EXPECT_FLOAT_EQ(strip->timeRange().start, c.start) << c.sourceFrame;
        EXPECT_FLOAT_EQ(strip->timeRange().end, c.end) << c.sourceFrame;
    }
}

TEST_F(Stopframes, EditsKeepTheListSorted) {
    document.addStopframe(20, 3, 0.0);
    document.addStopframe(10, 5, 0.0);
    document.addStopframe(10, 9, 0.0);  // the frame has a freeze already
    ASSERT_EQ(document.stopframeCount(), 2u);
    EXPECT_EQ(document.findStopframe(10)->duration, 5u);

    document.setStopframeDuration(*document.findStopframe(10), 2, 0.0);
    EXPECT_EQ(document.findStopframe(20)->drawingFrame, 22u);

    // The last drawing frame of a freeze (drawingFrame + duration) is no longer inside it.
    document.removeStopframeAt(12, 0.0);
    EXPECT_EQ(document.stopframeCount(), 2u);
    document.removeStopframeAt(11, 0.0);
    ASSERT_EQ(document.stopframeCount(), 1u);
    EXPECT_EQ(document.stopframeAt(0).frame, 20u);
    EXPECT_EQ(document.stopframeAt(0).drawingFrame, 20u);
}

TEST_F(Stopframes, SingleFrameDrawingsLastUntilTheLastObjectEnds) {
    load(
        document,
        R"({"single_frame_mode_index":12,"objects":[{"type":"text","entity":{"boundary_begin":1,"boundary_end":4.5}}]})");
    EXPECT_TRUE(document.isSingleFrameMode());
    EXPECT_FLOAT_EQ(document.contentEnd(), 4.5f);
    EXPECT_EQ(std::lround(document.contentEnd() * 30.0), 135);
}

}  // namespace
