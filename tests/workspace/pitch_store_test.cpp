#include <gtest/gtest.h>

#include "util/json/json.h"
#include "visual/pitch/pitch.h"
#include "workspace/entity_test_support.h"
#include "workspace/pitches.h"

namespace {

Shared<visual::Pitch> pitchNamed(std::string_view name) {
    auto pitch = std::make_shared<visual::Pitch>();
    pitch->setWidth(105.0f);
    pitch->setHeight(68.0f);
    pitch->name = std::string(name);
    pitch->addPoint(0.5f, 0.5f);
    return pitch;
}

class PitchStore : public ws_test::EntityFixture {
protected:
    i64 save(std::string_view name) {
        Optional<i64> id;
        workspace::pitchSave(*ws, *pitchNamed(name), id);
        EXPECT_TRUE(id);
        return id.value_or(0);
    }

    std::vector<std::string> listedNames() {
        std::vector<std::string> names;
        for (const PitchListEntry& entry : workspace::pitchList(*ws)) names.push_back(entry.name);
        return names;
    }
};

TEST_F(PitchStore, SavesLoadsAndNeverGivesAnIdAgain) {
    const i64 first = save("Futsal");
    const i64 second = save("Hall");
    EXPECT_TRUE(workspace::pitchRemove(*ws, second));
    EXPECT_FALSE(workspace::pitchRemove(*ws, second));
    const i64 third = save("Beach");
    EXPECT_GT(third, second);

    uniqdata<unsigned char> data;
    std::string name;
    ASSERT_TRUE(workspace::pitchLoad(*ws, first, data, name));
    EXPECT_EQ(name, "Futsal");
    ojson::Object stored;
    stored.parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    // The stored document is the pitch's JSON form, read back by the pitch library.
    EXPECT_EQ(stored.getNumber("width").toInt64(), 105);
    visual::Pitch read;
    ASSERT_TRUE(visual::Pitch::fromJson(read, stored, false));
    EXPECT_EQ(read.name, "Futsal");
    EXPECT_EQ(ws->pitchRows().back().name, "Futsal");
    std::string bytes;
    EXPECT_TRUE(ws->pitchDocument(first, bytes));
    EXPECT_FALSE(ws->pitchDocument(second, bytes));
    EXPECT_FALSE(stored.find("type"));
    EXPECT_FALSE(stored.find("version"));

    // A later save with the id rewrites the same row.
    Optional<i64> id = first;
    workspace::pitchSave(*ws, *pitchNamed("Futsal 2"), id);
    EXPECT_EQ(*id, first);
    EXPECT_EQ(value("SELECT COUNT(*) FROM pitches"), "2");

    name = "untouched";
    EXPECT_FALSE(workspace::pitchLoad(*ws, second, data, name));
    EXPECT_EQ(name, "untouched");
}

TEST_F(PitchStore, ListsByNameInByteOrderWithEmptyAndRepeatedNames) {
    for (const char* name : {"a", "B", "", "Hall", "Hall", "Ha"}) save(name);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"", "B", "Ha", "Hall", "Hall", "a"}));
    const i64 unnamed = workspace::pitchList(*ws).front().id;
    uniqdata<unsigned char> data;
    std::string name;
    ASSERT_TRUE(workspace::pitchLoad(*ws, unnamed, data, name));
    EXPECT_EQ(name, "<unnamed>");
}

TEST_F(PitchStore, AFailedFirstSaveLeavesNoRowAndNoId) {
    exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON pitches BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Optional<i64> id;
    EXPECT_ANY_THROW(workspace::pitchSave(*ws, *pitchNamed("Broken"), id));
    EXPECT_FALSE(id);
    EXPECT_EQ(value("SELECT COUNT(*) FROM pitches"), "0");
}

}  // namespace
