#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "util/json/json.h"
#include "visual/pitch/json_members.h"
#include "visual/pitch/match_segment.h"
#include "visual/pitch/pitch_test_support.h"
#include "visual/pitch/point_list.h"

namespace {

using pitch_test::parsed;

std::string errorOf(auto&& call) {
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

TEST(FloatSet, InsertKeepsOrderAndDropsEquals) {
    FlatSet<float> set{0.0f, 0.5f};
    EXPECT_EQ(set.insert(0.5f), (std::pair<std::size_t, bool>{1, false}));
    EXPECT_EQ(set.insert(0.25f), (std::pair<std::size_t, bool>{2, true}));
    EXPECT_EQ(set.values(), (std::vector<float>{0.0f, 0.5f, 0.25f}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    set.insert(nan);
    set.insert(nan);
    EXPECT_EQ(set.size(), 5u);
}

TEST(FloatSet, ReadsReplaceOnlyWhenEveryElementIsANumber) {
    struct Case {
        const char* json;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {R"({"s": [1, 0.5, 0.5]})", {1.0f, 0.5f}},
        {R"({"s": "1 2"})", {0.0f, 0.1666f}},
        {R"({"s": [1, "2"]})", {0.0f, 0.1666f}},
        {R"({"other": [1]})", {0.0f, 0.1666f}},
        {R"({"s": []})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        FlatSet<float> set{0.0f, 0.1666f};
        visual::readFloatSet(parsed(c.json)->castObject(), "s", set);
        EXPECT_EQ(set.values(), c.expected);
    }
    ojson::Object object;
    visual::writeFloatSet(object, "s", FlatSet<float>{0.0f, 1.0f, 0.5f});
    EXPECT_EQ(object.write(), R"({"s":[0,1,0.5]})");
}

TEST(MatchSegments, ReadCasesAndErrors) {
    EXPECT_EQ(visual::readMatchSegment(*parsed("[0, 1, 2, 3, 4]")), (visual::MatchSegmentJSON{0, 1, 2, 3}));
    EXPECT_EQ(errorOf([] { visual::readMatchSegment(*parsed("[0, 1, 2]")); }), "Array index of of range");
    EXPECT_EQ(errorOf([] { visual::readMatchSegment(*parsed("[0, 1, 2, \"3\"]")); }),
              "Invalid element type: '\"3\"' for type 'oju2::Ref<float>'");
    EXPECT_EQ(errorOf([] { visual::readMatchSegment(*parsed(R"({"a": 1})")); }),
              "Invalid element type: '{\"a\":1}' for type 'oju2::Ref<visual::MatchSegmentJSON>'");
    EXPECT_EQ(errorOf([] { visual::readMatchSegments(*parsed(R"({"a": 1})")); }),
              "Invalid element type: '{\"a\":1}' for type 'oju2::Ref<std::vector<visual::MatchSegmentJSON> >'");
    EXPECT_EQ(errorOf([] { visual::readMatchSegments(*parsed("[[0, 0, 1, 1], [0, 0]]")); }), "Array index of of range");
    EXPECT_EQ(visual::readMatchSegments(*parsed("[[0, 0, 1, 1], [1, 0, 1, 1]]")).size(), 2u);
}

TEST(PointLists, WriteAsPrintfAndReadLeniently) {
    const GenericVec::Vec2<float> points[] = {{0.1f, 2.0f}, {1e-5f, 100000.0f}, {1234567.0f, 0.5f}};
    ojson::Array array;
    visual::writePoints(array, points, 3);
    ASSERT_EQ(array.payload().size(), 3u);
    EXPECT_EQ(array.payload()[0]->castString().payload(), "0.1 2");
    EXPECT_EQ(array.payload()[1]->castString().payload(), "1e-05 100000");
    EXPECT_EQ(array.payload()[2]->castString().payload(), "1.23457e+06 0.5");
    const auto back = visual::readPoints(&array);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], (GenericVec::Vec2<float>{0.1f, 2.0f}));
    EXPECT_EQ(back[2].x, 1234570.0f);

    const ojson::ValuePtr mixed = parsed(R"(["3 4 5", "1", 7, null, "  -2 +1e1x"])");
    EXPECT_EQ(visual::readPoints(mixed->asArray()),
              (std::vector<GenericVec::Vec2<float>>{{3.0f, 4.0f}, {-2.0f, 10.0f}}));
    EXPECT_TRUE(visual::readPoints(nullptr).empty());
}

}  // namespace
