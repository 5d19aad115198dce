// The clip cutting category's arithmetic: the first range of a selection, the texts of a range
// and the tagging copy reduced to one range.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "categories/clip_cutting/cut_range_rules.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using category::RangeSeconds;

TEST(ClipCuttingInitialRange, FollowsTheChoiceAndTheOpeningParameters) {
    struct Case {
        const char* what;
        Optional<float> start;
        Optional<float> end;
        bool isCut;
        Optional<RangeSeconds> expected;
    };
    const Case cases[] = {
        {"file with parameters", 2.0f, 5.0f, false, RangeSeconds{2.0f, 5.0f}},
        {"file without parameters", {}, {}, false, {}},
        {"file with only a start", 2.0f, {}, false, {}},
        {"cut with parameters", 2.0f, 5.0f, true, RangeSeconds{102.0f, 105.0f}},
        {"cut without parameters", {}, {}, true, RangeSeconds{100.0f, 130.0f}},
        {"cut with only an end", {}, 5.0f, true, RangeSeconds{100.0f, 130.0f}},
    };
    for (const Case& c : cases) {
        const Optional<RangeSeconds> got = category::initialRangeOf(c.start, c.end, c.isCut, 100.0f, 130.0f);
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        if (got && c.expected) {
            EXPECT_EQ(*got, *c.expected) << c.what;
        }
    }
}

TEST(ClipCuttingRangeTexts, ListRowClipNameAndDurationLine) {
    EXPECT_EQ(category::rangeListText(65.0f, 150.0f), "1:05 - 2:30");
    EXPECT_EQ(category::rangeListText(-3.0f, 9.99f), "0:00 - 0:09");
    EXPECT_EQ(category::rangeClipName(40.0f, 50.0f, "Goal"), "[0:40 - 0:50] Goal");

    category::RangeInfoWords words;
    words.translate = [](std::string_view key) {
        if (key == "CLIP_CUTTING.CURRENTLY_SELECTED_RANGE") return std::string("Selected range");
        if (key == "CLIP_CUTTING.FROM") return std::string("from");
        if (key == "CLIP_CUTTING.TO") return std::string("to");
        return std::string(key);
    };
    words.translatePlural = [](std::string_view key, u32 count) {
        const bool minutes = key == "CLIP_CUTTING.MINUTES";
        return std::string(count == 1 ? (minutes ? "minute" : "second") : (minutes ? "minutes" : "seconds"));
    };
    // 60.3 s of duration truncates to one minute and no seconds.
    EXPECT_EQ(category::rangeInfoText(59.9f, 120.2f, words), "Selected range: 1 minute 00 seconds (from 0:59 to 2:00)");
    EXPECT_EQ(category::rangeInfoText(0.0f, 7.5f, words), "Selected range: 0 minutes 07 seconds (from 0:00 to 0:07)");

    words.translate = [](std::string_view) { return std::string(300, 'x'); };
    EXPECT_EQ(category::rangeInfoText(0.0f, 1.0f, words).size(), 255u) << "the line is cut at 255 bytes";
}

TEST(ClipCuttingTaggingCopy, KeepsTheEventsTouchingTheRangeMovedToItsStart) {
    struct Case {
        float start;
        float end;
        bool kept;
        float newStart;
        float newEnd;
    };
    // The range 10-30 s of the source video.
    const Case fileCases[] = {
        {5.0f, 12.0f, true, -5.0f, 2.0f},    // began before: keeps a negative start
        {31.0f, 40.0f, false, 0, 0},         // wholly after
        {30.0f, 35.0f, true, 20.0f, 25.0f},  // touches the end
        {2.0f, 10.0f, true, -8.0f, 0.0f},    // touches the start
        {0.0f, 9.9f, false, 0, 0},           // wholly before
        {25.0f, 50.0f, true, 15.0f, 40.0f},  // ends after: not clipped
    };
    auto run = [](const Case* cases, std::size_t count, float offset, float rangeStart, float rangeEnd) {
        db::TaggingData doc;
        std::vector<tagging_data::EntityHandle> handles;
        for (std::size_t i = 0; i < count; ++i) {
            tagging_data::TagEntity event;
            event.timeStart = cases[i].start;
            event.timeEnd = cases[i].end;
            handles.push_back(doc.addEntity(event));
        }
        std::size_t removed = category::reduceTaggingToRange(doc, rangeStart, rangeEnd, offset);
        std::size_t expectedRemoved = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const tagging_data::TagEntity* event = doc.entities.find(handles[i]);
            ASSERT_EQ(event != nullptr, cases[i].kept) << "event " << cases[i].start << "-" << cases[i].end;
            if (!event) {
                ++expectedRemoved;
                continue;
            }
            EXPECT_FLOAT_EQ(event->timeStart, cases[i].newStart) << "event " << cases[i].start;
            EXPECT_FLOAT_EQ(event->timeEnd, cases[i].newEnd) << "event " << cases[i].start;
        }
        EXPECT_EQ(removed, expectedRemoved);
    };
    run(fileCases, std::size(fileCases), 0.0f, 10.0f, 30.0f);

    // A chosen cut beginning at 100 s: its events count in the video's time, 3-4 s being 103-104 s.
    const Case cutCases[] = {
        {3.0f, 4.0f, true, 1.0f, 2.0f},
        {0.0f, 1.0f, false, 0, 0},
    };
    run(cutCases, std::size(cutCases), 100.0f, 102.0f, 110.0f);
}

}  // namespace
