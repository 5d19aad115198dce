// Polygon triangulation: the small cases, bad input, and reference triangulations of polygons with
// holes matched index for index (written by tools/triangulation/write_reference.py).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "support/test_paths.h"
#include "util/json/json.h"
#include "visual/triangulation.h"

namespace {

using namespace visual;
using Rings = std::vector<std::vector<Vec2f>>;

double ringArea(const std::vector<Vec2f>& ring) {
    double sum = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += double(ring[j].x) * ring[i].y - double(ring[i].x) * ring[j].y;
    return std::abs(sum) / 2;
}

std::vector<Vec2f> concatenated(const Rings& rings) {
    std::vector<Vec2f> points;
    for (const auto& ring : rings) points.insert(points.end(), ring.begin(), ring.end());
    return points;
}

// Area covered by the triangles, and whether they all turn the same way.
double trianglesArea(const Rings& rings, const std::vector<u16>& indices, bool* oneOrientation = nullptr) {
    const std::vector<Vec2f> points = concatenated(rings);
    double sum = 0;
    int positive = 0;
    int negative = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2f a = points.at(indices[i]);
        const Vec2f b = points.at(indices[i + 1]);
        const Vec2f c = points.at(indices[i + 2]);
        const double cross = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y);
        sum += std::abs(cross) / 2;
        positive += cross > 0;
        negative += cross < 0;
    }
    if (oneOrientation) *oneOrientation = positive == 0 || negative == 0;
    return sum;
}

// The polygon's own area: the outer ring less its holes.
double polygonArea(const Rings& rings) {
    double area = ringArea(rings[0]);
    for (std::size_t i = 1; i < rings.size(); ++i)
        if (rings[i].size() >= 3) area -= ringArea(rings[i]);
    return area;
}

TEST(Triangulation, SmallPolygons) {
    const std::vector<Vec2f> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<Vec2f> reversed(square.rbegin(), square.rend());
    for (const auto& ring : {square, reversed}) {
        const std::vector<u16> indices = triangulateRings({ring});
        ASSERT_EQ(indices.size(), 6u);
        EXPECT_TRUE(std::all_of(indices.begin(), indices.end(), [](u16 i) { return i < 4; }));
        EXPECT_DOUBLE_EQ(trianglesArea({ring}, indices), 1);
    }

    // A repeated closing point is dropped: two triangles over four distinct indices.
    std::vector<Vec2f> closed = square;
    closed.push_back(square[0]);
    const std::vector<u16> closedIndices = triangulateRings({closed});
    ASSERT_EQ(closedIndices.size(), 6u);
    EXPECT_EQ(std::set<u16>(closedIndices.begin(), closedIndices.end()).size(), 4u);

    EXPECT_TRUE(triangulateRings({{{0, 0}, {1, 1}, {2, 2}}}).empty()) << "collinear points";

    // A square with a square hole: eight triangles over all eight points, the hole's being 4-7.
    const Rings holed{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 3}, {7, 3}, {7, 7}, {3, 7}}};
    const std::vector<u16> holedIndices = triangulateRings(holed);
    ASSERT_EQ(holedIndices.size(), 24u);
    const std::set<u16> used(holedIndices.begin(), holedIndices.end());
    EXPECT_EQ(used, (std::set<u16>{0, 1, 2, 3, 4, 5, 6, 7}));
    bool oneOrientation = false;
    EXPECT_DOUBLE_EQ(trianglesArea(holed, holedIndices, &oneOrientation), 100 - 16);
    EXPECT_TRUE(oneOrientation);
}

TEST(Triangulation, HashedPathCoversTheSameArea) {
    // 81 points take the z-order path; 80 the plain one. Both cover the whole polygon.
    for (const int count : {80, 81, 500}) {
        std::vector<Vec2f> ring;
        for (int i = 0; i < count; ++i) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
            const float radius = i % 2 == 0 ? 10.0f : 7.0f;  // a star: many reflex corners
            ring.push_back({radius * std::cos(angle), radius * std::sin(angle)});
        }
        const std::vector<u16> indices = triangulateRings({ring});
        EXPECT_EQ(indices.size(), 3u * (count - 2)) << count;
        bool oneOrientation = false;
        EXPECT_NEAR(trianglesArea({ring}, indices, &oneOrientation), polygonArea({ring}), 1e-3) << count;
        EXPECT_TRUE(oneOrientation) << count;
    }
}

TEST(Triangulation, BadInputGivesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Vec2f> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case {
        const char* name;
        Rings rings;
    };
    const Case cases[] = {
        {"no rings", {}},
        {"empty outer ring", {{}}},
        {"two points", {{{0, 0}, {1, 1}}}},
        {"NaN point", {{{0, 0}, {nan, 0}, {1, 1}, {0, 1}}}},
        {"infinite point", {{{0, 0}, {1, 0}, {1, inf}}}},
        {"NaN in a hole", {square, {{0.2f, 0.2f}, {0.4f, nan}, {0.4f, 0.4f}}}},
    };
    for (const Case& c : cases) EXPECT_TRUE(triangulateRings(c.rings).empty()) << c.name;

    // 16-bit indices: 65,535 points in all are fine, one more is refused instead of wrapping.
    Rings large{square, std::vector<Vec2f>(MaxTriangulatedPoints - 4, Vec2f{0.5f, 0.5f})};
    EXPECT_FALSE(triangulateRings(large).empty());
    large[1].push_back({0.5f, 0.5f});
    EXPECT_TRUE(triangulateRings(large).empty());
}

Rings ringsOf(const ojson::Array& json) {
    Rings rings;
    for (const auto& ring : json.payload()) {
        rings.emplace_back();
        for (const auto& point : ring->castArray().payload()) {
            const auto& xy = point->castArray().payload();
            rings.back().push_back({static_cast<float>(xy.at(0)->castNumber().toDouble()),
                                    static_cast<float>(xy.at(1)->castNumber().toDouble())});
        }
    }
    return rings;
}

TEST(Triangulation, MatchesTheReferenceIndexForIndex) {
    const std::string path = std::string(test_paths::sourceDir()) + "/tests/visual/triangulation_reference.json";
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    std::stringstream text;
    text << file.rdbuf();
    const ojson::ValuePtr root = ojson::parse(text.str());
    ASSERT_TRUE(root && root->is(ojson::Type::Array));
    const auto& cases = root->castArray().payload();
    EXPECT_GE(cases.size(), 12u);
    for (const auto& entry : cases) {
        const ojson::Object& object = entry->castObject();
        const std::string name = object.getString("name").payload();
        const Rings rings = ringsOf(object.getArray("rings"));
        std::vector<u16> expected;
        for (const auto& index : object.getArray("indices").payload())
            expected.push_back(static_cast<u16>(index->castNumber().toInt64()));

        const std::vector<u16> indices = triangulateRings(rings);
        EXPECT_EQ(indices, expected) << name;
        bool oneOrientation = false;
        EXPECT_NEAR(trianglesArea(rings, indices, &oneOrientation), polygonArea(rings), 1e-6 * polygonArea(rings))
            << name;
        EXPECT_TRUE(oneOrientation) << name;
    }
}

TEST(Triangulation, SelfIntersectingRingsEndWithoutCrashing) {
    // Random rings cross themselves everywhere: every pass, the cures and the splits run.
    std::mt19937 random(83);
    std::uniform_real_distribution<float> coordinate(-100, 100);
    for (const int count : {50, 400}) {
        Rings rings(2);
        for (int i = 0; i < count; ++i) rings[0].push_back({coordinate(random), coordinate(random)});
        for (int i = 0; i < count / 10; ++i) rings[1].push_back({coordinate(random) / 4, coordinate(random) / 4});
        const std::vector<u16> indices = triangulateRings(rings);
        EXPECT_EQ(indices.size() % 3, 0u);
        const std::size_t total = rings[0].size() + rings[1].size();
        EXPECT_TRUE(std::all_of(indices.begin(), indices.end(), [&](u16 i) { return i < total; }));
        EXPECT_FALSE(indices.empty()) << count;
    }
}

}  // namespace
