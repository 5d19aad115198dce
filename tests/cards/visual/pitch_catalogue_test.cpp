// The pitch catalogue over archives of its own and a pitches table in memory: sport order, keys
// and labels, pitches that do not load, and a list.json that does not parse.

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "cards/visual/pitch_dropdown.h"
#include "util/programdata/test_archive.h"
#include "visual/pitch/pitch.h"
#include "visual/pitch/pitch_store.h"

namespace {

class RowsInMemory final : public visual::PitchStore {
public:
    std::vector<visual::PitchStoreRow> pitchRows() override { return rows; }
    bool pitchDocument(i64 id, std::string& bytes) override {
        const auto found = documents.find(id);
        if (found == documents.end()) return false;
        bytes = found->second;
        return true;
    }
    std::vector<visual::PitchStoreRow> rows;
    std::map<i64, std::string> documents;
};

std::string pitchJson(std::string_view formation, std::string_view name, float width, float height) {
    return fmt::format(R"({{"width": {}, "height": {}, "name": "{}", "formation": "{}", "points": [[0, 0]]}})", width,
                       height, name, formation);
}

class PitchCatalogue : public ArchiveFixture {
protected:
    void SetUp() override {
        store.rows = {{12, "Hall"}, {3, "Missing"}, {-4, "Yard"}, {5, "Bad snap"}};
        store.documents[12] = pitchJson("handball", "Hall", 40.5f, 20.0f);
        store.documents[-4] = pitchJson("", "Yard", 30.0f, 15.0f);
        store.documents[5] = R"({"width": 1, "height": 1, "points": [[0, 0]], "hlines": [], "vlines": [],
            "matchSegments": [], "snapToLinesPointsIdxs": [7], "snapToIntersectionsPointsIdxs": []})";
    }

    void addPitches() {
        add("pitches/hand.json", test_archive::bytesOf(pitchJson("handball", "PITCH_NAME.HANDBALL", 40, 20)));
        add("pitches/foot_a.json", test_archive::bytesOf(pitchJson("football", "PITCH_NAME.FOOTBALL", 105, 68)));
        add("pitches/basket.json", test_archive::bytesOf(pitchJson("basketball", "PITCH_NAME.BASKETBALL", 28, 15)));
        add("pitches/foot_b.json", test_archive::bytesOf(pitchJson("football", "Small", 100, 64)));
        add("pitches/nopoints.json", test_archive::bytesOf(R"({"width": 1, "height": 1})"));
    }

    std::vector<std::string> listed(bool builtIn = true, bool workspace = true) {
        std::vector<std::string> out;
        visual::enumeratePitches(
            &store,
            [&](const visual::Pitch& pitch, std::string_view key, std::string_view label) {
                out.push_back(fmt::format("{}|{}|{}", pitch.formation, key, label));
            },
            builtIn, workspace);
        return out;
    }

    RowsInMemory store;
};

TEST_F(PitchCatalogue, BuiltInBySportInListOrderThenTheWorkspaceByName) {
    addPitches();
    add("pitches/list.json", test_archive::bytesOf(R"(["hand.json", "foot_a.json", 7, "basket.json", "nopoints.json",
        "missing.json", "foot_b.json"])"));
    open();
    EXPECT_EQ(listed(), (std::vector<std::string>{
                            "basketball|basket.json|PITCH_NAME.BASKETBALL (28m x 15m)",
                            "football|foot_a.json|PITCH_NAME.FOOTBALL (105m x 68m)",
                            "football|foot_b.json|Small (100m x 64m)",
                            "handball|hand.json|PITCH_NAME.HANDBALL (40m x 20m)",
                            "handball|#12|Hall (40.5m x 20m)",
                            "|#-4|Yard (30m x 15m)",
                        }));
    EXPECT_EQ(listed(false, true).size(), 2u);
    EXPECT_EQ(listed(true, false).size(), 4u);
    visual::enumeratePitches(
        nullptr, [](const visual::Pitch&, std::string_view key, std::string_view) { EXPECT_NE(key[0], '#'); }, true,
        true);
}

TEST_F(PitchCatalogue, AListThatDoesNotParseStillListsTheWorkspace) {
    addPitches();
    add("pitches/list.json", test_archive::bytesOf(R"(["hand.json", )"));
    open();
    EXPECT_EQ(listed(), (std::vector<std::string>{"handball|#12|Hall (40.5m x 20m)", "|#-4|Yard (30m x 15m)"}));
}

TEST_F(PitchCatalogue, AListThatIsNoArrayStillListsTheWorkspace) {
    addPitches();
    add("pitches/list.json", test_archive::bytesOf(R"({"hand.json": 1})"));
    open();
    EXPECT_EQ(listed().size(), 2u);
}

TEST_F(PitchCatalogue, WithoutAListOnlyTheWorkspace) {
    addPitches();
    open();
    EXPECT_EQ(listed().size(), 2u);
}

TEST(PitchLabel, SizesInTheirShortestForm) {
    EXPECT_EQ(visual::pitchLabel("Hall", 40.5f, 20.0f), "Hall (40.5m x 20m)");
    EXPECT_EQ(visual::pitchLabel("X", 105.0f, 68.2f), "X (105m x 68.2m)");
}

}  // namespace
