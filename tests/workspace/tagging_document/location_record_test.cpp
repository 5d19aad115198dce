// An event's location as the document stores it: the reading rules of the JSON and XML forms
// (what rejects a whole location, what is ignored, what stays unchanged) and the two frames the
// location editor maps onto (goal mouth and pitch view).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <tinyxml2.h>

#include "util/json/json.h"
#include "workspace/tagging_document/location_frames.h"
#include "workspace/tagging_document/location_io.h"

namespace {

using tagging_data::GoalLocation;
using tagging_data::Location;
using tagging_data::LocationIcon;
using tagging_data::PitchLocation;
using V2 = GenericVec::Vec2<float>;

// The JSON form read from text; none when the reader rejects it.
Optional<Location> readJson(const std::string& text) {
    ojson::ValuePtr value = ojson::parse(text);
    const ojson::Object* object = value ? value->asObject() : nullptr;
    if (!object) return {};
    Location location;
    if (!tagging_data::readLocation(*object, location)) return {};
    return location;
}

std::string writeJson(const Location& location) {
    ojson::Object object;
    tagging_data::writeLocation(location, object);
    return object.write(false);
}

Optional<Location> readXml(const std::string& text) {
    tinyxml2::XMLDocument xml;
    if (xml.Parse(text.c_str()) != tinyxml2::XML_SUCCESS) return {};
    Location location;
    if (!tagging_data::readLocationXml(*xml.RootElement(), location)) return {};
    return location;
}

Optional<Location> roundTripXml(const Location& location) {
    tinyxml2::XMLDocument xml;
    tinyxml2::XMLElement* element = xml.NewElement("location");
    xml.InsertEndChild(element);
    tagging_data::writeLocationXml(location, *element);
    tinyxml2::XMLPrinter printer(nullptr, true);
    xml.Print(&printer);
    return readXml(printer.CStr());
}

TEST(LocationRecord, APlainPointWritesNoTargetAndReadsBackWithout) {
    const Location point{PitchLocation{{0.5f, 0.25f}, {}, LocationIcon::square}, {}};
    const std::string text = writeJson(point);
    EXPECT_EQ(text, R"({"pitch_view":{"icon_name":"square","pos":"0.5 0.25"}})");
    EXPECT_EQ(readJson(text), Optional<Location>(point));
    EXPECT_EQ(roundTripXml(point), Optional<Location>(point));
}

// A "pos" that is not two finite numbers rejects the whole location, also beside a valid goal
// part, in both stored forms; a target of that kind is only ignored.
TEST(LocationRecord, AnUnreadablePositionRejectsTheWholeLocation) {
    for (const char* pos : {"1", "a b", "", "nan nan", "0.5 nan", "inf 0", "-inf 1", "1e39 0"}) {
        const std::string json = std::string(R"({"pitch_view":{"pos":")") + pos +
                                 R"("},"goal_view":{"pos":"0.5 0.5","defended":true}})";
        EXPECT_FALSE(readJson(json)) << json;
        const std::string goalJson = std::string(R"({"goal_view":{"pos":")") + pos + R"("}})";
        EXPECT_FALSE(readJson(goalJson)) << goalJson;
        const std::string xml = std::string("<location><pitch_view><pos>") + pos +
                                "</pos></pitch_view><goal_view><pos>0.5 0.5</pos></goal_view></location>";
        EXPECT_FALSE(readXml(xml)) << xml;
        const std::string goalXml = std::string("<location><goal_view><pos>") + pos + "</pos></goal_view></location>";
        EXPECT_FALSE(readXml(goalXml)) << goalXml;

        const std::string target = std::string(R"({"pitch_view":{"pos":"1 2","target":")") + pos + R"("}})";
        const Optional<Location> withTarget = readJson(target);
        ASSERT_TRUE(withTarget) << target;
        EXPECT_FALSE(withTarget->pitchView->target) << target;
        const std::string targetXml = std::string("<location><pitch_view><pos>1 2</pos><target>") + pos +
                                      "</target></pitch_view></location>";
        const Optional<Location> withTargetXml = readXml(targetXml);
        ASSERT_TRUE(withTargetXml) << targetXml;
        EXPECT_FALSE(withTargetXml->pitchView->target) << targetXml;
    }
}

TEST(LocationRecord, IconNamesAreExactAndDefaultToTheOutlinedCircle) {
    for (const auto& [name, icon] :
         std::vector<std::pair<const char*, LocationIcon>>{{"circle_filled", LocationIcon::circle_filled},
                                                           {"Circle_filled", LocationIcon::circle_outline},
                                                           {"arrow_thin", LocationIcon::arrow_thin},
                                                           {" arrow", LocationIcon::circle_outline},
                                                           {"pentagon", LocationIcon::pentagon}}) {
        const Optional<Location> json = readJson(std::string(R"({"pitch_view":{"pos":"0 0","icon_name":")") + name +
                                                 R"("}})");
        ASSERT_TRUE(json);
        EXPECT_EQ(json->pitchView->icon, icon) << name;
        const Optional<Location> xml = readXml(std::string("<location><pitch_view><pos>0 0</pos><icon_name>") + name +
                                               "</icon_name></pitch_view></location>");
        ASSERT_TRUE(xml);
        EXPECT_EQ(xml->pitchView->icon, icon) << name;
    }
    const Optional<Location> numeric = readJson(R"({"pitch_view":{"pos":"0 0","icon_name":3}})");
    ASSERT_TRUE(numeric);
    EXPECT_EQ(numeric->pitchView->icon, LocationIcon::circle_outline);
}

TEST(LocationRecord, MarginPointsAndMissesAreStoredUnchanged) {
    // The editor gives x from about -A/18 to 19·A/18 on a pitch of aspect A = 1.5.
    for (V2 pos : {V2{-0.05f, 0.5f}, V2{1.5833f, 1.0555f}, V2{1.6f, -0.0556f}}) {
        const Location location{PitchLocation{pos, V2{-0.0833f, 0.75f}, LocationIcon::arrow},
                                GoalLocation{{1.0001f, -0.7544f}, true}};
        EXPECT_EQ(readJson(writeJson(location)), Optional<Location>(location)) << pos.x;
        EXPECT_EQ(roundTripXml(location), Optional<Location>(location)) << pos.x;
    }
}

TEST(LocationRecord, NeitherPartGivesAnEmptyLocationWrittenAsAnEmptyObject) {
    const Optional<Location> read = readJson(R"({"pitch_view":"1 2","goal_view":[1]})");
    ASSERT_TRUE(read) << "parts of another kind count as absent";
    EXPECT_EQ(*read, Location{});
    EXPECT_EQ(writeJson(*read), "{}");
    EXPECT_EQ(readXml("<location/>"), Optional<Location>(Location{}));
}

TEST(LocationFrames, GoalMouthBothWaysAndTheOnTargetTest) {
    struct Case {
        V2 picture;
        V2 goal;
        bool onTarget;
    };
    for (const Case& c : {Case{{0.5f, 0.8575f}, {0.5f, 0.5f}, true}, Case{{0.098f, 0.715f}, {0.0f, 0.0f}, true},
                          Case{{0.902f, 1.0f}, {1.0f, 1.0f}, true}, Case{{0.05f, 0.9f}, {-0.0597f, 0.6491f}, false},
                          Case{{0.5f, 0.5f}, {0.5f, -0.7544f}, false}}) {
        const V2 goal = tagging_data::goalFrameFromPicture(c.picture);
        EXPECT_NEAR(goal.x, c.goal.x, 1e-4f) << c.picture.x << " " << c.picture.y;
        EXPECT_NEAR(goal.y, c.goal.y, 1e-4f) << c.picture.x << " " << c.picture.y;
        const V2 back = tagging_data::goalPictureFromFrame(goal);
        EXPECT_NEAR(back.x, c.picture.x, 1e-5f);
        EXPECT_NEAR(back.y, c.picture.y, 1e-5f);
        EXPECT_EQ(tagging_data::isOnTarget(GoalLocation{c.goal, false}), c.onTarget);
    }
    EXPECT_TRUE(tagging_data::isOnTarget(GoalLocation{{1.0f, 1.0f}, false}));
    EXPECT_FALSE(tagging_data::isOnTarget(GoalLocation{{1.0001f, 0.5f}, false}));
    EXPECT_FALSE(tagging_data::isOnTarget(GoalLocation{{NAN, 0.5f}, false}));
}

}  // namespace
