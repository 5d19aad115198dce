// The selection queue's rules and the arithmetic of a result's cut: each event on a video is
// queued once, autoplay walks the queue and wraps, the rubber band meets cells it touches, the
// state colours, and where a cut of an event lies in its source file.

#include <gtest/gtest.h>

#include "categories/actions/result_cut.h"
#include "categories/actions/result_queue.h"

namespace {

Shared<ActionResult> result(const Uuid& media, float begin, float end, float shift = 0.0f) {
    auto r = std::make_shared<ActionResult>();
    r->mediaUuid = media;
    r->begin = begin;
    r->end = end;
    r->shift = shift;
    return r;
}

TEST(ResultQueue, HoldsEachEventOnAVideoOnce) {
    const Uuid main = Uuid::random(), angle = Uuid::random();
    ResultQueue queue;
    auto a = result(main, 1, 2);
    EXPECT_TRUE(queueAdd(queue, a));
    EXPECT_FALSE(queueAdd(queue, a)) << "the plus button twice";
    EXPECT_FALSE(queueAdd(queue, result(main, 1, 2))) << "another record of the same event";
    EXPECT_TRUE(queueAdd(queue, result(main, 1, 3))) << "same begin, other end";
    EXPECT_TRUE(queueAdd(queue, result(angle, 1, 2))) << "the same event on the attached angle";
    EXPECT_EQ(queue.size(), 3u);
    EXPECT_TRUE(isQueued(queue, *result(main, 1, 2)));
    EXPECT_FALSE(queueRemove(queue, result(main, 1, 2).get())) << "removal is by object";
    EXPECT_TRUE(queueRemove(queue, a.get()));
    EXPECT_EQ(queue.size(), 2u);

    std::vector<ResultKey> done;
    EXPECT_TRUE(markDone(done, *a));
    EXPECT_FALSE(markDone(done, *result(main, 1, 2))) << "cut twice, one key";
    EXPECT_EQ(done.size(), 1u);
}

TEST(ResultQueue, AutoplayWalksTheQueueAndWraps) {
    const Uuid media = Uuid::random();
    ResultQueue queue;
    auto first = result(media, 1, 2), second = result(media, 3, 4), third = result(media, 5, 6);
    for (const auto& r : {first, second, third}) queueAdd(queue, r);
    EXPECT_EQ(nextQueuedAfter(queue, first.get()), second);
    EXPECT_EQ(nextQueuedAfter(queue, third.get()), first) << "after the last comes the first";
    EXPECT_EQ(nextQueuedAfter(queue, result(media, 1, 2).get()), nullptr) << "a result not queued starts nothing";
    ResultQueue single;
    queueAdd(single, first);
    EXPECT_EQ(nextQueuedAfter(single, first.get()), first) << "one entry plays again";
}

TEST(ResultQueue, RubberBandMeetsTheCellsItTouches) {
    struct Case {
        Vec4f band;
        Vec4f cell;
        bool meets;
    };
    const Case cases[] = {
        {{10, 10, 50, 50}, {40, 40, 100, 100}, true},
        {{60, 60, -30, -30}, {40, 40, 100, 100}, true},  // dragged up and left
        {{0, 0, 20, 20}, {20, 0, 10, 10}, true},         // edges touching
        {{0, 0, 10, 10}, {30, 30, 10, 10}, false},
        {{0, 0, 0, 0}, {0, 0, 400, 104}, false},  // nothing dragged at the origin
        {{5, 5, 0, 0}, {0, 0, 400, 104}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rectanglesMeet(c.band, c.cell), c.meets) << c.band.x << "," << c.band.y << " " << c.band.z;
}

TEST(ResultQueue, PlayingWinsOverQueued) {
    EXPECT_EQ(resultStateColor(true, true).x, PlayingColor.x);
    EXPECT_EQ(resultStateColor(false, true).y, QueuedColor.y);
    EXPECT_EQ(resultStateColor(false, false).w, IdleColor.w);
}

TEST(ResultCut, RangeLiesInTheSourceFileAndInsideTheVideo) {
    const Uuid media = Uuid::random();
    struct Case {
        const char* label;
        Shared<ActionResult> result;
        float duration;
        float offset;
        float begin;
        float end;
    };
    const Case cases[] = {
        {"attached angle 3 s later", result(media, 10, 12, 3), 60, 0, 13, 15},
        {"a cut starting at 100 s of its file", result(media, 5, 8), 30, 100, 105, 108},
        {"past the end of that cut", result(media, 25, 40), 30, 100, 125, 130},
        {"past the end of the video", result(media, 6, 12), 8, 0, 6, 8},
    };
    for (const Case& c : cases) {
        const CutRange range = resultCutRange(*c.result, c.duration, c.offset);
        EXPECT_FLOAT_EQ(range.begin, c.begin) << c.label;
        EXPECT_FLOAT_EQ(range.end, c.end) << c.label;
    }
    EXPECT_EQ(resultCutName("Action", *result(media, 65.4f, 72.0f), "Match one"), "Action [1:05 - 1:12] Match one");
}

}  // namespace
