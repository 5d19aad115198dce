// The pitches and formations the build packs into the resource archive.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_paths.h"
#include "util/json/json.h"
#include "util/programdata/program_data.h"
#include "util/programdata/program_data_file.h"
#include "visual/pitch/formation.h"
#include "visual/pitch/pitch.h"

namespace {

class ShippedPitches : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramData::shutdown();
        ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
    }
    void TearDown() override { ProgramData::shutdown(); }

    std::vector<std::string> listed(const std::string& path) {
        ProgramDataFile file;
        const uniqdata<unsigned char> data = programDataReadFile(file, path);
        const ojson::ValuePtr root = ojson::parse(reinterpret_cast<const char*>(data.data()), data.size());
        std::vector<std::string> names;
        if (!root || !root->asArray()) return names;
        for (const ojson::ValuePtr& element : root->asArray()->payload())
            names.push_back(element->castString().payload());
        return names;
    }
};

bool within(float v) { return v >= 0.0f && v <= 1.0f; }

TEST_F(ShippedPitches, EveryListedPitchLoadsWithItsMarkingsOnThePitch) {
    const std::vector<std::string> names = listed("pitches/list.json");
    ASSERT_GE(names.size(), 8u);
    std::vector<std::string> sports;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        visual::Pitch pitch;
        visual::PitchRef ref;
        ref.filename = name;
        ASSERT_TRUE(visual::Pitch::loadFrom(pitch, nullptr, ref));
        EXPECT_TRUE(pitch.name.starts_with("PITCH_NAME.")) << pitch.name;
        EXPECT_FALSE(pitch.formation.empty());
        EXPECT_GT(pitch.width(), pitch.height());
        EXPECT_TRUE(pitch.hasLines() || !pitch.matchSegments.empty());
        for (const auto& point : pitch.points()) {
            EXPECT_TRUE(within(point->position.x) && within(point->position.y))
                << point->position.x << " " << point->position.y;
        }
        for (const visual::MatchSegmentJSON& s : pitch.matchSegments)
            EXPECT_TRUE(within(s.x0) && within(s.y0) && within(s.x1) && within(s.y1));
        if (!pitch.outlineTexture.empty()) {
            EXPECT_TRUE(ProgramData::lookup("pitches/" + pitch.outlineTexture));
        }
        sports.push_back(pitch.formation);
    }
    for (const char* sport : {"football", "futsal", "handball", "basketball", "volleyball", "hockey", "rugby"})
        EXPECT_NE(std::find(sports.begin(), sports.end(), sport), sports.end()) << sport;
}

TEST_F(ShippedPitches, EveryListedFormationLoadsAndBelongsToASport) {
    const std::vector<std::string> names = listed("formations/list.json");
    ASSERT_FALSE(names.empty());
    std::vector<visual::FormationEntry> loaded;
    ASSERT_TRUE(visual::listFormations("", loaded));
    EXPECT_EQ(loaded.size(), names.size());
    for (const visual::FormationEntry& entry : loaded) {
        SCOPED_TRACE(entry.fileName);
        EXPECT_FALSE(entry.formation.points.empty());
        for (const auto& p : entry.formation.points) EXPECT_TRUE(within(p.x) && within(p.y));
    }
    std::vector<visual::FormationEntry> football;
    ASSERT_TRUE(visual::listFormations("football", football));
    EXPECT_GE(football.size(), 3u);
}

}  // namespace
