#include <map>
#include <string>

#include <gtest/gtest.h>

#include "util/json/json.h"
#include "util/programdata/test_archive.h"
#include "visual/pitch/formation.h"
#include "visual/pitch/pitch.h"
#include "visual/pitch/pitch_store.h"
#include "visual/pitch/pitch_test_support.h"

namespace {

using pitch_test::parseObject;
using visual::Pitch;
using visual::PitchRef;

// A workspace's pitches table in memory.
class FakePitchStore final : public visual::PitchStore {
public:
    std::vector<visual::PitchStoreRow> pitchRows() override {
        std::vector<visual::PitchStoreRow> rows;
        for (const auto& [id, row] : rows_) rows.push_back({id, row});
        return rows;
    }
    bool pitchDocument(i64 id, std::string& bytes) override {
        const auto found = documents.find(id);
        if (found == documents.end()) return false;
        bytes = found->second;
        return true;
    }
    std::map<i64, std::string> documents;
    std::map<i64, std::string> rows_;
};

TEST(PitchRefText, TextFormsAndJsonKeys) {
    struct Case {
        std::string_view text;
        Optional<std::string> filename;
        Optional<i64> id;
    };
    const Case cases[] = {
        {"#12", {}, 12},
        {"#-3", {}, -3},
        {"", {}, {}},
        {"futsal_40_20.json", std::string("futsal_40_20.json"), {}},
        // A "#" text without a valid number is no reference.
        {"#", {}, {}},
        {"#abc", {}, {}},
        {"#12x", {}, {}},
        {"#99999999999", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PitchRef ref = PitchRef::fromText(c.text);
        EXPECT_EQ(ref.filename, c.filename);
        EXPECT_EQ(ref.id, c.id);
    }
    EXPECT_EQ((PitchRef{{}, 12}).toText(), "#12");

    const PitchRef both{std::string("a.json"), 7};
    ojson::Object object;
    both.toJson(object);
    EXPECT_EQ(object.write(), R"({"pitch_filename":"a.json","pitch_id":7})");
    EXPECT_EQ(PitchRef::fromJson(object), (PitchRef{std::string("a.json"), {}}));
    EXPECT_EQ(PitchRef::fromJson(parseObject(R"({"pitch_id": "7"})")), Optional<PitchRef>{});
}

class PitchLoading : public ArchiveFixture {
protected:
    void SetUp() override {
        add("pitches/hall.json", test_archive::bytesOf(R"({"width": 40.5, "height": 20, "name": "Hall",
            "formation": "handball", "points": [[0, 0], [1, 1]], "lines": [[0, 1]]})"));
        add("pitches/no_points.json", test_archive::bytesOf(R"({"width": 40, "height": 20})"));
        add("pitches/broken.json", test_archive::bytesOf(R"({"width": 40,)"));
        add("pitches/array.json", test_archive::bytesOf("[1, 2]"));
        add("pitches/bad_snap.json", test_archive::bytesOf(R"({"width": 1, "height": 1, "points": [[0, 0]],
            "hlines": [], "vlines": [], "matchSegments": [], "snapToLinesPointsIdxs": [4],
            "snapToIntersectionsPointsIdxs": []})"));
        add("formations/football_a.json", test_archive::bytesOf(R"({"name": "4-4-2", "points": [[0.5, 0.1], [1],
            ["s", 2], [0.2, 0.3, 9]]})"));
        add("formations/footballx.json", test_archive::bytesOf(R"({"name": "X", "points": []})"));
        add("formations/handball_b.json", test_archive::bytesOf(R"({"name": "B", "points": []})"));
        add("formations/my_football.json", test_archive::bytesOf(R"({"name": "M", "points": []})"));
        add("formations/football_nopoints.json", test_archive::bytesOf(R"({"name": "N"})"));
        add("formations/list.json",
            test_archive::bytesOf(R"(["football_a.json", 3, "footballx.json", "handball_b.json", "my_football.json",
                "football_nopoints.json", "football_missing.json"])"));
        open();
        store.documents[12] = R"({"width": 105, "height": 68, "name": "Row", "points": []})";
        store.documents[13] = R"({"width": 105, "height": 68})";
    }

    bool load(const PitchRef& ref, visual::PitchStore* workspace = nullptr) {
        pitch = std::make_shared<Pitch>();
        return Pitch::loadFrom(*pitch, workspace, ref);
    }

    FakePitchStore store;
    Shared<Pitch> pitch;
};

TEST_F(PitchLoading, ByFileNameOrRowId) {
    ASSERT_TRUE(load(PitchRef::fromText("hall.json")));
    EXPECT_EQ(pitch->name, "Hall");
    EXPECT_EQ(pitch->width(), 40.5f);
    EXPECT_EQ(pitch->ref, (PitchRef{std::string("hall.json"), {}}));

    ASSERT_TRUE(load(PitchRef::fromText("#12"), &store));
    EXPECT_EQ(pitch->name, "Row");
    EXPECT_EQ(pitch->ref, (PitchRef{{}, 12}));

    EXPECT_FALSE(load(PitchRef::fromText("#12")));  // no workspace
    EXPECT_FALSE(load(PitchRef::fromText("#14"), &store));
    EXPECT_FALSE(load(PitchRef::fromText("#13"), &store));
    EXPECT_FALSE(load(PitchRef::fromText("no_points.json")));
    EXPECT_FALSE(load(PitchRef::fromText("missing.json")));
    EXPECT_FALSE(load(PitchRef::fromText("broken.json")));
    EXPECT_FALSE(load(PitchRef::fromText("array.json")));
    EXPECT_FALSE(load(PitchRef::fromText("../pitches/hall.json")));
    EXPECT_FALSE(load(PitchRef{}));
    EXPECT_THROW(load(PitchRef::fromText("bad_snap.json")), std::runtime_error);

    // Both keys: the file name alone is used.
    Shared<Pitch> both = PitchRef::loadPitch(parseObject(R"({"pitch_filename": "hall.json", "pitch_id": 12})"), &store);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->name, "Hall");
    EXPECT_FALSE(both->ref.id);
    EXPECT_EQ(PitchRef::loadPitch(parseObject(R"({"pitch_id": "12"})"), &store), nullptr);
    ASSERT_TRUE(PitchRef::loadPitch(parseObject(R"({"pitch_id": 12})"), &store));
}

TEST_F(PitchLoading, FormationsByFileAndPrefix) {
    visual::Formation formation;
    ASSERT_TRUE(formation.load("football_a.json"));
    EXPECT_EQ(formation.name, "4-4-2");
    EXPECT_EQ(formation.points, (std::vector<GenericVec::Vec2<float>>{{0.5f, 0.1f}, {0.2f, 0.3f}}));
    EXPECT_FALSE(visual::Formation{}.load("football_nopoints.json"));
    EXPECT_FALSE(visual::Formation{}.load("../formations/football_a.json"));

    struct Case {
        std::string_view prefix;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"football", {"football_a.json", "footballx.json"}},
        {"handball", {"handball_b.json"}},
        {"", {"football_a.json", "footballx.json", "handball_b.json", "my_football.json"}},
        {"rugby", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        std::vector<visual::FormationEntry> entries;
        ASSERT_TRUE(visual::listFormations(c.prefix, entries));
        std::vector<std::string> names;
        for (const auto& entry : entries) names.push_back(entry.fileName);
        EXPECT_EQ(names, c.names);
    }

    EXPECT_EQ(visual::placeOnPitch({0.5f, 0.0f}, 105.0f, 68.0f), (GenericVec::Vec2<float>{-52.5f, 0.0f}));
    EXPECT_EQ(visual::placeOnPitch({0.5f, 1.0f}, 105.0f, 68.0f), (GenericVec::Vec2<float>{52.5f, 0.0f}));
}

TEST(PitchOutlineSize, FromTheAspectInMultiplesOfEightClampedToTheFramebuffer) {
    struct Case {
        float width;
        float height;
        GenericVec::Vec2<u32> size;
    };
    const Case cases[] = {
        {105.0f, 68.0f, {1576, 1024}},
        {10.0f, 2000.0f, {48, 1024}},
        {160.0f, 10.0f, {16384, 1024}},
        // Wider than 16 times its height: clamped to what a framebuffer holds.
        {170.0f, 10.0f, {16384, 1024}},
        {2000.0f, 1.0f, {16384, 1024}},
    };
    for (const Case& c : cases) {
        Pitch pitch;
        pitch.setSizeUnclamped(c.width, c.height);
        EXPECT_EQ(pitch.outlineImageSize(), c.size) << c.width << " x " << c.height;
    }
}

}  // namespace
