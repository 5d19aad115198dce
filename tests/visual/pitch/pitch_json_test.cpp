#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "util/json/json.h"
#include "visual/pitch/football_pitch.h"
#include "visual/pitch/pitch.h"
#include "visual/pitch/pitch_test_support.h"

namespace {

using pitch_test::parseObject;
using visual::Pitch;

std::vector<std::string> keysOf(const ojson::Object& object) {
    std::vector<std::string> keys;
    for (const ojson::Member& member : object) keys.push_back(member.key);
    return keys;
}

std::string written(const Pitch& pitch, bool withTypeAndVersion = false) {
    ojson::Object object;
    Pitch::toJson(pitch, object, withTypeAndVersion);
    return object.write();
}

std::vector<std::pair<float, float>> positions(const Pitch& pitch) {
    std::vector<std::pair<float, float>> out;
    for (const auto& p : pitch.points()) out.emplace_back(p->position.x, p->position.y);
    return out;
}

std::string readError(std::string_view text, bool check) {
    Pitch pitch;
    try {
        Pitch::fromJson(pitch, parseObject(text), check);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

TEST(PitchJson, ANewPitchWritesExactlyItsSixKeys) {
    Pitch pitch;
    pitch.setWidth(105.0f);
    pitch.setHeight(68.0f);
    ojson::Object object;
    Pitch::toJson(pitch, object, false);
    EXPECT_EQ(keysOf(object), (std::vector<std::string>{"formation", "height", "hgrid",
                                                        "outline_texture_generation_mode", "vgrid", "width"}));
    EXPECT_EQ(object.getString("outline_texture_generation_mode").payload(), "automatic");
    EXPECT_EQ(object.getString("formation").payload(), "");
    EXPECT_EQ(object.getArray("hgrid").payload().size(), 7u);
    EXPECT_FLOAT_EQ(object.getArray("vgrid").floatAt(1), 0.1666f);

    ojson::Object withHeader;
    Pitch::toJson(pitch, withHeader, true);
    EXPECT_EQ(withHeader.getString("type").payload(), "pitch");
    EXPECT_EQ(withHeader.getNumber("version").toInt64(), 1);
}

TEST(PitchJson, SettersClampAndGroundColourFallsBackToTheType) {
    Pitch pitch;
    pitch.setWidth(0.5f);
    pitch.setHeight(5000.0f);
    EXPECT_EQ(pitch.width(), 1.0f);
    EXPECT_EQ(pitch.height(), 2000.0f);
    pitch.setGroundType(visual::GroundType::wood);
    EXPECT_EQ(pitch.groundColor(), (Vec3f{0.698f, 0.431f, 0.141f}));
    // The reader stores the size unclamped.
    ASSERT_TRUE(Pitch::fromJson(pitch, parseObject(R"({"width": 5000, "height": 0.25, "points": []})"), false));
    EXPECT_EQ(pitch.width(), 5000.0f);
    EXPECT_EQ(pitch.height(), 0.25f);
}

struct ReadCase {
    const char* name;
    const char* json;
    std::function<void(const Pitch&)> check;
};

TEST(PitchJson, ReaderCases) {
    const ReadCase cases[] = {
        {"only a size and empty points", R"({"width": 10, "height": 5, "points": []})",
         [](const Pitch& p) {
             EXPECT_EQ(p.name, "<unnamed>");
             EXPECT_EQ(p.width(), 10.0f);
             EXPECT_TRUE(p.points().empty());
         }},
        {"an empty name stays empty", R"({"width": 10, "height": 5, "points": [], "name": ""})",
         [](const Pitch& p) { EXPECT_EQ(p.name, ""); }},
        {"name_b64 when name is not a string", R"({"width": 1, "height": 1, "points": [], "name": 3,
            "name_b64": "SGFsbCDDpA=="})",
         [](const Pitch& p) { EXPECT_EQ(p.name, "Hall \xc3\xa4"); }},
        {"invalid base64 gives <unnamed>", R"({"width": 1, "height": 1, "points": [], "name_b64": "!!"})",
         [](const Pitch& p) { EXPECT_EQ(p.name, "<unnamed>"); }},
        {"bad point elements are skipped",
         R"({"width": 1, "height": 1, "points": [[0.1, 0.2, 7], [0.3], "x", [0.5, 0.6]],
             "lines": [[0, 1], [1, 1], [0, 5], [-1, 0], ["s", 1]]})",
         [](const Pitch& p) {
             EXPECT_EQ(positions(p), (std::vector<std::pair<float, float>>{{0.1f, 0.2f}, {0.5f, 0.6f}}));
             ASSERT_EQ(p.points()[0]->lines.size(), 1u);
             EXPECT_EQ(p.points()[1]->lines.size(), 1u);
         }},
        {"duplicate lines join once", R"({"width": 1, "height": 1, "points": [[0, 0], [1, 1]],
            "lines": [[0, 1], [1, 0], [0, 1]]})",
         [](const Pitch& p) {
             EXPECT_EQ(p.points()[0]->lines.size(), 1u);
             EXPECT_EQ(p.points()[1]->lines.size(), 1u);
         }},
        {"extras need all five", R"({"width": 1, "height": 1, "points": [[0, 0]], "hlines": [0.5],
            "matchSegments": [], "snapToLinesPointsIdxs": [0], "snapToIntersectionsPointsIdxs": [],
            "is_symmetrical": true})",
         [](const Pitch& p) {
             EXPECT_FALSE(p.supportsAutoMapping);
             EXPECT_TRUE(p.hlines.empty());
             EXPECT_FALSE(p.isSymmetrical);
             EXPECT_FALSE(p.points()[0]->snapToLines);
             EXPECT_EQ(written(p).find("hlines"), std::string::npos);
         }},
        {"all five extras", R"({"width": 1, "height": 1, "points": [[0, 0], [1, 0]], "hlines": [0.5, 0.5],
            "vlines": [0.25], "matchSegments": [[0, 0, 1, 0]], "snapToLinesPointsIdxs": [1, "x"],
            "snapToIntersectionsPointsIdxs": [0], "is_symmetrical": "yes"})",
         [](const Pitch& p) {
             EXPECT_TRUE(p.supportsAutoMapping);
             EXPECT_EQ(p.hlines.values(), std::vector<float>{0.5f});
             ASSERT_EQ(p.matchSegments.size(), 1u);
             EXPECT_EQ(p.matchSegments[0], (visual::MatchSegmentJSON{0, 0, 1, 0}));
             EXPECT_FALSE(p.points()[0]->snapToLines);
             EXPECT_TRUE(p.points()[1]->snapToLines);
             EXPECT_TRUE(p.points()[0]->snapToIntersections);
             EXPECT_FALSE(p.isSymmetrical);
         }},
        {"a bad segment list adds nothing", R"({"width": 1, "height": 1, "points": [], "hlines": [],
            "vlines": [], "matchSegments": [[0, 0, 1, 1], [0, 0]], "snapToLinesPointsIdxs": [],
            "snapToIntersectionsPointsIdxs": []})",
         [](const Pitch& p) {
             EXPECT_TRUE(p.supportsAutoMapping);
             EXPECT_TRUE(p.matchSegments.empty());
         }},
        {"Grass is no ground type", R"({"width": 1, "height": 1, "points": [], "ground_type": "Grass"})",
         [](const Pitch& p) { EXPECT_EQ(p.groundType(), visual::GroundType::none); }},
        {"grass", R"({"width": 1, "height": 1, "points": [], "ground_type": "grass"})",
         [](const Pitch& p) { EXPECT_EQ(p.groundType(), visual::GroundType::grass); }},
        {"hex ground colour", R"({"width": 1, "height": 1, "points": [], "ground_color": "#5bad4a"})",
         [](const Pitch& p) {
             EXPECT_TRUE(p.hasGroundColor());
             EXPECT_EQ(p.groundColor(), (Vec3f{91.0f / 255.0f, 173.0f / 255.0f, 74.0f / 255.0f}));
         }},
        {"numbers are clamped", R"({"width": 1, "height": 1, "points": [], "ground_color": "2 -1 0.5"})",
         [](const Pitch& p) {
             EXPECT_EQ(p.groundColor(), (Vec3f{1.0f, 0.0f, 0.5f}));
         }},
        {"an unparsable colour is not set", R"({"width": 1, "height": 1, "points": [], "ground_color": "green"})",
         [](const Pitch& p) { EXPECT_FALSE(p.hasGroundColor()); }},
        {"grid duplicates dropped", R"({"width": 1, "height": 1, "points": [], "hgrid": [0.5, 0.5, 0.25]})",
         [](const Pitch& p) {
             EXPECT_EQ(p.hgrid.values(), (std::vector<float>{0.5f, 0.25f}));
             EXPECT_EQ(p.vgrid, Pitch::defaultGrid());
         }},
        {"a grid with a string keeps the defaults", R"({"width": 1, "height": 1, "points": [], "hgrid": [0.5, "x"],
            "vgrid": 0.5})",
         [](const Pitch& p) {
             EXPECT_EQ(p.hgrid, Pitch::defaultGrid());
             EXPECT_EQ(p.vgrid, Pitch::defaultGrid());
         }},
        {"mode and textures", R"({"width": 1, "height": 1, "points": [], "outline_texture": "a.webp",
            "ground_texture": "g.webp", "outline_texture_generation_mode": "from_match_segments", "formation": "rugby"})",
         [](const Pitch& p) {
             EXPECT_EQ(p.outlineTexture, "a.webp");
             EXPECT_EQ(p.groundTextureName, "g.webp");
             EXPECT_EQ(p.outlineGenerationMode(), visual::OutlineGenerationMode::fromMatchSegments);
             EXPECT_EQ(p.formation, "rugby");
         }},
        // Pitches arrive in workspaces and exchange files: their archive names must be plain.
        {"names that leave the folder are ignored", R"({"width": 1, "height": 1, "points": [],
            "outline_texture": "../../etc/passwd", "ground_texture": "/tmp/x.webp", "formation": "a\u0000b"})",
         [](const Pitch& p) {
             EXPECT_EQ(p.outlineTexture, "");
             EXPECT_EQ(p.groundTextureName, "");
             EXPECT_EQ(p.formation, "");
         }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Pitch pitch;
        ASSERT_TRUE(Pitch::fromJson(pitch, parseObject(c.json), false));
        c.check(pitch);
    }
}

TEST(PitchJson, FaultsRaiseThePartsTexts) {
    EXPECT_EQ(readError(R"({"width": 1, "height": 1, "points": [[0, 0], [1, 1]], "hlines": [], "vlines": [],
        "matchSegments": [], "snapToLinesPointsIdxs": [2], "snapToIntersectionsPointsIdxs": []})",
                        false),
              "Invalid snapped point index: 2");
    EXPECT_EQ(readError(R"({"height": 1, "points": []})", false), "Missing required key: width");
    EXPECT_EQ(readError(R"({"width": "5", "height": 1})", false),
              "Invalid element type: '\"5\"' for type 'oju2::Ref<float>'");
    EXPECT_EQ(readError(R"({"type": "pitch", "version": 2, "width": 1, "height": 1})", true),
              "Version 2 not supported, max supported version 1");
    EXPECT_EQ(readError(R"({"type": "pitch", "version": 0, "width": 1, "height": 1})", true),
              "Version 0 not supported, max supported version 1");
    EXPECT_EQ(readError(R"({"type": "drawing", "version": 1, "width": 1, "height": 1})", true),
              "Invalid file type drawing . This importer expect pitch file type.");
    EXPECT_EQ(readError(R"({"type": "drawing", "version": 2, "width": 1, "height": 1, "points": []})", false), "");

    // Without "points" the rest is not read.
    Pitch pitch;
    EXPECT_FALSE(Pitch::fromJson(pitch, parseObject(R"({"width": 3, "height": 2, "hgrid": [0.5]})"), false));
    EXPECT_EQ(pitch.width(), 3.0f);
    EXPECT_EQ(pitch.hgrid, Pitch::defaultGrid());
}

TEST(PitchJson, WriteThenReadGivesTheSamePitch) {
    const Shared<Pitch> football = visual::makeFootballPitch(true, {105.0f, 68.0f});
    football->setGroundColor({0.25f, 0.5f, 1.0f});
    football->name = "Stadion \xc3\xb6";
    football->addLine(football->points()[0], football->points()[1]);
    football->addLine(football->points()[1], football->points()[3]);
    const std::string text = written(*football, true);

    Pitch read;
    ASSERT_TRUE(Pitch::fromJson(read, parseObject(text), true));
    EXPECT_EQ(written(read, true), text);
    EXPECT_EQ(read.name, football->name);
    EXPECT_EQ(read.matchSegments, football->matchSegments);
    EXPECT_EQ(read.vgrid, football->vgrid);
    EXPECT_TRUE(read.points()[6]->snapToLines);
    EXPECT_FALSE(read.points()[5]->snapToIntersections);
}

TEST(PitchGraph, LinesPointsAndLookups) {
    Pitch pitch;
    const auto a = pitch.addPoint(0.1f, 0.1f);
    const auto b = pitch.addPoint(0.105f, 0.1f);
    const auto c = pitch.addPoint(0.5f, 0.5f);
    EXPECT_EQ(pitch.pointAt({0.1f, 0.1f}), a);
    EXPECT_EQ(pitch.pointAt({0.1f, 0.111f}), nullptr);

    EXPECT_EQ(pitch.addLine(a, a), nullptr);
    const auto ab = pitch.addLine(a, b);
    EXPECT_EQ(pitch.addLine(b, a), ab);
    pitch.addLine(b, c);
    EXPECT_EQ(pitch.findLine(*b, *a), ab);
    EXPECT_TRUE(pitch.removeLine(*b, *a));
    EXPECT_FALSE(pitch.removeLine(*a, *b));
    EXPECT_TRUE(a->lines.empty());

    pitch.addLine(a, c);
    pitch.removePoint(c);
    EXPECT_EQ(pitch.points().size(), 2u);
    EXPECT_TRUE(a->lines.empty());
    EXPECT_TRUE(b->lines.empty());
    EXPECT_FALSE(pitch.hasLines());
}

}  // namespace
