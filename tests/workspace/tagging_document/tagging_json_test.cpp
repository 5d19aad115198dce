// The tagging document JSON: the version 3 round trip, the older forms read through a resolver,
// every refusal, the export form with its "uuid", and the location's XML form.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <tinyxml2.h>

#include "../entity_test_support.h"
#include "support/log_capture.h"
#include "support/test_paths.h"
#include "util/json/json.h"
#include "workspace/export3/uuid_resolver.h"
#include "workspace/tagging_document/location_io.h"
#include "workspace/tagging_document/null_uuid_resolver.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using tagging_data::EntityHandle;
using tagging_data::LabelRef;
using tagging_data::TagEntity;
using ws_test::filledUuid;

constexpr const char* kNewer = "The data was saved in a newer version. Please update your software.";

// Legacy row ids of the fixtures: tag 10 and 11, player 1, label 2 and 3, team 4.
class MapResolver final : public exporter3::UuidResolver {
public:
    std::map<std::pair<std::size_t, long>, Uuid> known = {
        {{entity_id_index::Tag, 10}, filledUuid(0x10)},   {{entity_id_index::Tag, 11}, filledUuid(0x11)},
        {{entity_id_index::Player, 1}, filledUuid(0x01)}, {{entity_id_index::Label, 2}, filledUuid(0x02)},
        {{entity_id_index::Label, 3}, filledUuid(0x03)},  {{entity_id_index::Team, 4}, filledUuid(0x04)},
    };
    Optional<exporter3::EntityUuid> resolve(const EntityId& id) const override {
        const long rowId = std::visit([](const auto& typed) { return static_cast<long>(typed.value); }, id);
        const auto found = known.find({id.index(), rowId});
        if (found == known.end()) return {};
        return exporter3::EntityUuid(entityIdKind(id), found->second);
    }
};

TagEntity eventAt(u8 tag, float start, float end) {
    TagEntity entity;
    entity.tag = filledUuid(tag);
    entity.timeStart = start;
    entity.timeEnd = end;
    return entity;
}

std::unique_ptr<ojson::Object> parseObject(std::string_view text) {
    ojson::ValuePtr value = ojson::parse(text);
    if (!value || !value->asObject()) return nullptr;
    return std::unique_ptr<ojson::Object>(static_cast<ojson::Object*>(value.release()));
}

std::string fixtureText(const char* name) {
    std::ifstream in(std::string(test_paths::sourceDir()) + "/tests/workspace/tagging_document/fixtures/" + name);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The document's events in time order, as values (slot positions differ after a rebuild).
std::vector<TagEntity> eventsByTime(db::TaggingData& doc) {
    std::vector<TagEntity> events;
    for (const auto& ref : doc.entitiesByTime()) events.push_back(*ref.entity);
    return events;
}

Expected<db::TaggingData> readText(std::string_view text, const tagging_data::ReadOptions& options) {
    auto object = parseObject(text);
    if (!object) return makeError("test input is not a JSON object");
    return db::TaggingData::fromJsonObject(*object, options);
}

db::TaggingData fullDocument() {
    db::TaggingData doc;
    doc.name = "not in the JSON";
    doc.mediaUuid = filledUuid(0xA0);
    doc.matchId = MatchID{42};
    doc.tagOrder = {filledUuid(0x20), filledUuid(0x10)};
    doc.pitch = std::make_shared<const visual::PitchRef>(visual::PitchRef{std::string("futsal.json"), {}});
    doc.comments = {{0, "first"}, {4, "line\nbreak \"quoted\""}};
    doc.viewMode = tagging_data::StreamViewMode::grid;
    doc.attachedStreams = {{filledUuid(0xB0), "Behind the goal", -1.25f}, {filledUuid(0xB1), "Tribune", 0.0f}};
    doc.autocut.finishedAt = 12.5f;
    doc.autocut.cells = {{0.0f, {1.0f, 0.5f, 0.0f}}, {3.25f, {0.0f, 0.0f, 1.0f}}};

    TagEntity rich;
    rich.tag = filledUuid(0x10);
    rich.timeStart = 10.5f;
    rich.timeEnd = 12.25f;
    rich.players = {filledUuid(0x01), filledUuid(0x05)};
    rich.labels = {{filledUuid(0x02), ""}, {filledUuid(0x03), "left foot"}};
    rich.team = filledUuid(0x04);
    rich.commentId = 4;
    rich.location = tagging_data::Location{
        tagging_data::PitchLocation{{0.25f, -3.5f}, GenericVec::Vec2<float>{1.0f, 2.0f}, tagging_data::LocationIcon::hexagon},
        tagging_data::GoalLocation{{0.5f, 0.75f}, true}};
    doc.addEntity(rich);
    TagEntity plain;
    plain.tag = filledUuid(0x20);
    plain.timeStart = 1.0f;
    plain.timeEnd = 2.0f;
    plain.commentId = 0;
    plain.location = tagging_data::Location{};
    doc.addEntity(plain);
    plain.timeStart = 0.5f;
    plain.commentId.reset();
    plain.location.reset();
    plain.location = tagging_data::Location{{}, tagging_data::GoalLocation{}};
    doc.addEntity(plain);
    return doc;
}

// Uuid texts write each byte low nibble first: "01010101-..." is filledUuid(0x10).
class TaggingJsonTest : public ws_test::EntityFixture {
protected:
    MapResolver resolver;
    tagging_data::ReadOptions options(bool withWorkspace = false) {
        tagging_data::ReadOptions read;
        read.resolver = &resolver;
        read.workspace = withWorkspace ? ws.get() : nullptr;
        return read;
    }
};

TEST_F(TaggingJsonTest, Version3RoundTripKeepsEverythingTheDocumentStores) {
    db::TaggingData doc = fullDocument();
    const std::string text = doc.writeJson({})->write();
    EXPECT_EQ(text.find("not in the JSON"), std::string::npos);

    auto read = readText(text, options(true));
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->mediaUuid, doc.mediaUuid);
    EXPECT_EQ(read->matchId, doc.matchId);
    EXPECT_EQ(read->tagOrder, doc.tagOrder);
    ASSERT_TRUE(read->pitch);
    EXPECT_EQ(*read->pitch, *doc.pitch);
    EXPECT_EQ(read->comments, doc.comments);
    EXPECT_EQ(read->viewMode, doc.viewMode);
    EXPECT_EQ(read->attachedStreams, doc.attachedStreams);
    EXPECT_EQ(read->autocut, doc.autocut);
    EXPECT_EQ(eventsByTime(*read), eventsByTime(doc));
    EXPECT_EQ(read->entities.lastGeneration(), 3u) << "the reader restarts the generations";

    // The portable form leaves the workspace's match and pitch out, and reading it ignores them.
    tagging_data::WriteOptions portable;
    portable.portable = true;
    const std::string portableText = doc.writeJson(portable)->write();
    EXPECT_EQ(portableText.find("match_id"), std::string::npos);
    EXPECT_EQ(portableText.find("pitch_filename"), std::string::npos);
    auto workspaceText = parseObject(text);
    tagging_data::ReadOptions portableRead = options(true);
    portableRead.portable = true;
    auto fromWorkspaceForm = db::TaggingData::fromJsonObject(*workspaceText, portableRead);
    ASSERT_TRUE(fromWorkspaceForm);
    EXPECT_FALSE(fromWorkspaceForm->matchId);
    EXPECT_FALSE(fromWorkspaceForm->pitch);
}

TEST_F(TaggingJsonTest, AnEmptyDocumentWritesOnlyItsRequiredKeys) {
    db::TaggingData doc;
    doc.matchId.reset();
    EXPECT_EQ(doc.writeJson({})->write(),
              R"({"media_uuid":"00000000-0000-0000-0000-000000000000","rows":[],"version":3})");
    const EntityHandle kept = doc.addEntity(eventAt(1, 1, 2));
    doc.addEntity(eventAt(2, 1, 2));
    const EntityHandle third = doc.addEntity(eventAt(3, 5, 6));

    // A selection writes every row, the unselected ones with empty entities.
    tagging_data::WriteOptions selected;
    selected.selection = {kept, third};
    auto object = doc.writeJson(selected);
    const ojson::Array& rows = object->getArray("rows");
    ASSERT_EQ(rows.payload().size(), 3u);
    std::size_t written = 0;
    for (const auto& row : rows.payload()) written += row->asObject()->getArray("entities").payload().size();
    EXPECT_EQ(written, 2u);
}

TEST_F(TaggingJsonTest, Version2FixtureResolvesLegacyIdsAndDecodesComments) {
    LogCapture log;
    auto read = readText(fixtureText("tagging_v2.json"), options(true));
    const std::string lines = log.take();
    ASSERT_TRUE(read) << read.error().message;

    EXPECT_EQ(read->matchId, MatchID{12});
    EXPECT_EQ(read->tagOrder, (std::vector{filledUuid(0x10), filledUuid(0x11)}));
    EXPECT_EQ(read->comments, (std::map<i32, std::string>{{0, "hello world"}, {1, ""}}));

    std::vector<TagEntity> events = eventsByTime(*read);
    ASSERT_EQ(events.size(), 3u) << "the unknown tag's row and the entity without numeric times are left out";
    const TagEntity& scored = events[0];
    EXPECT_EQ(scored.tag, filledUuid(0x11));
    const TagEntity& commentless = events[1];
    EXPECT_EQ(commentless.commentId, 1);
    EXPECT_FALSE(commentless.team) << "team 79 is unknown";
    EXPECT_TRUE(commentless.players.empty()) << "version 2 has no uuid references";
    const TagEntity& rich = events[2];
    EXPECT_EQ(rich.tag, filledUuid(0x10));
    EXPECT_EQ(rich.timeStart, 5.5f);
    EXPECT_EQ(rich.players, std::vector{filledUuid(0x01)});
    EXPECT_EQ(rich.labels, (std::vector<LabelRef>{{filledUuid(0x02), ""}, {filledUuid(0x03), "left"}}));
    EXPECT_EQ(rich.team, filledUuid(0x04));
    EXPECT_EQ(rich.commentId, 0);

    for (const char* expected : {"failed to find player by ID 77", "failed to find label by ID 78",
                                 "failed to find team by ID 79"})
        EXPECT_NE(lines.find(expected), std::string::npos) << expected << "\n" << lines;

    // The score markers became the labels "Smile" and "Heart", created once and reused.
    ASSERT_EQ(scored.labels.size(), 2u);
    EXPECT_EQ(value("SELECT group_concat(name) FROM (SELECT name FROM labels ORDER BY id)"), "Smile,Heart");
    auto again = readText(fixtureText("tagging_v2.json"), options(true));
    ASSERT_TRUE(again);
    EXPECT_EQ(eventsByTime(*again)[0].labels, scored.labels);
    EXPECT_EQ(value("SELECT count(*) FROM labels"), "2");

    // Without a workspace the markers are not read.
    auto detached = readText(fixtureText("tagging_v2.json"), options(false));
    ASSERT_TRUE(detached);
    EXPECT_TRUE(eventsByTime(*detached)[0].labels.empty());
}

TEST_F(TaggingJsonTest, Version0FixtureReadsLegacyStreamUuids) {
    auto read = readText(fixtureText("tagging_v0.json"), options(true));
    ASSERT_TRUE(read) << read.error().message;
    Uuid legacy;
    ASSERT_TRUE(Uuid::parseLegacy("12345678-1234-0234-0234-123456789abc", legacy));
    Uuid strict;
    ASSERT_TRUE(Uuid::parse("12345678-1234-0234-0234-123456789abc", strict));
    ASSERT_NE(legacy, strict);
    ASSERT_EQ(read->attachedStreams.size(), 1u) << "a stream without a name and one without a uuid are skipped";
    EXPECT_EQ(read->attachedStreams[0], (tagging_data::AttachedStream{legacy, "Behind the goal", 1.5f}));
    EXPECT_EQ(read->viewMode, tagging_data::StreamViewMode::grid);
    ASSERT_EQ(read->entities.liveCount(), 1u);
    EXPECT_EQ(eventsByTime(*read)[0].labels.size(), 1u) << "the frown marker";
    EXPECT_EQ(value("SELECT name FROM labels"), "Frown");
}

TEST_F(TaggingJsonTest, OnlyVersions0And1RepairLegacyStreamUuids) {
    const char* legacyText = "12345678-1234-0234-0234-123456789abc";
    Uuid legacy;
    Uuid strict;
    ASSERT_TRUE(Uuid::parseLegacy(legacyText, legacy));
    ASSERT_TRUE(Uuid::parse(legacyText, strict));
    for (const auto& [version, expected] : std::vector<std::pair<int, Uuid>>{{0, legacy}, {1, legacy}, {2, strict}, {3, strict}}) {
        const std::string text = fmt::format(
            R"({{"version":{},"rows":[],"attached_streams":[{{"media_uuid":"{}","time_shift":0,"name":"a"}}]}})", version,
            legacyText);
        auto read = readText(text, options(false));
        ASSERT_TRUE(read) << text;
        ASSERT_EQ(read->attachedStreams.size(), 1u);
        EXPECT_EQ(read->attachedStreams[0].mediaUuid, expected) << "version " << version;
    }
}

TEST_F(TaggingJsonTest, RefusalsAndInvalidJson) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"version":4,"rows":[]})", kNewer},
        {R"({"version":-1,"rows":[]})", kNewer},
        {R"({"version":4294967299,"rows":[]})", kNewer},
        {R"({"version":3})", "Invalid JSON"},
        {R"({"version":3,"rows":{}})", "Invalid JSON"},
        {R"({"version":3,"rows":[{"entities":[]}]})", "Invalid JSON"},
        {R"({"version":3,"rows":[{"tag_uuid":"nope","entities":[]}]})", "Invalid JSON"},
        {R"({"rows":[{"tag_uuid":"10101010-1010-1010-1010-101010101010","entities":[]}]})", "Invalid JSON"},
        {R"({"version":2,"rows":[{"tag_id":"10","entities":[]}]})", "Invalid JSON"},
        {R"({"version":2,"rows":[{"tag_id":10}]})", "Invalid JSON"},
        {R"({"version":3,"rows":[{"tag_uuid":"10101010-1010-1010-1010-101010101010","entities":[1]}]})",
         "Invalid JSON"},
        {R"({"version":3,"rows":[{"tag_uuid":"10101010-1010-1010-1010-101010101010","entities":{}}]})",
         "Invalid JSON"},
    };
    for (const auto& c : cases) {
        auto read = readText(c.text, options(true));
        ASSERT_FALSE(read) << c.text;
        EXPECT_EQ(read.error().message, c.error) << c.text;
    }
    // What is not refused: rows that are not objects, and numbers far outside the float range.
    auto tolerant = readText(R"({"version":3,"rows":[7,{"tag_uuid":"10101010-1010-1010-1010-101010101010",
        "entities":[{"time_start":1e300,"time_end":1},{"time_start":1,"time_end":2,"comment_id":1e300}]}],
        "attached_streams":[{"media_uuid":"10101010-1010-1010-1010-101010101010","time_shift":-1e39,"name":"x"}],
        "autocut_data":{"finished_at":1e308,"cells":[{"timestamp":1e40,"color":"1 1 1"}]}})",
                             options(true));
    ASSERT_TRUE(tolerant) << tolerant.error().message;
    EXPECT_EQ(tolerant->entities.liveCount(), 1u);
    EXPECT_TRUE(tolerant->attachedStreams.empty());
    EXPECT_TRUE(tolerant->autocut.empty());
}

TEST_F(TaggingJsonTest, AFailingResolverMakesTheDocumentUnreadableWithoutThrowing) {
    class FailingResolver final : public exporter3::UuidResolver {
    public:
        Optional<exporter3::EntityUuid> resolve(const EntityId&) const override {
            throw std::runtime_error("database disk image is malformed");
        }
    } failing;
    tagging_data::ReadOptions read;
    read.resolver = &failing;
    Expected<db::TaggingData> result = makeError("not run");
    EXPECT_NO_THROW(result = readText(fixtureText("tagging_v2.json"), read));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "database disk image is malformed");
}

TEST_F(TaggingJsonTest, Version3EdgeCases) {
    auto read = readText(R"({"version":3,
        "comments":[[0,"old"],[0,"new"],"x",[1,2]],
        "attached_streams":[{"media_uuid":"b0b0b0b0-b0b0-b0b0-b0b0-b0b0b0b0b0b0","time_shift":0}],
        "autocut_data":{"cells":[{"timestamp":1,"color":"1 0"},{"timestamp":2,"color":"0 1 0"},{"timestamp":2,"color":"1 1 1"}]},
        "rows":[{"tag_uuid":"10101010-1010-1010-1010-101010101010","entities":[
          {"time_start":1,"time_end":2,"comment_id":0,
           "label_uuids":[{"uuid":"02020202-0202-0202-0202-020202020202","metadata":"a"},
                          {"uuid":"03030303-0303-0303-0303-030303030303"},
                          {"uuid":"02020202-0202-0202-0202-020202020202","metadata":"b"},{"uuid":"bad"}],
           "player_uuids":["01010101-0101-0101-0101-010101010101","01010101-0101-0101-0101-010101010101",5],
           "location":{"pitch_view":{"target":"1 2"}}},
          {"time_start":3,"time_end":4,"comment_id":5,"location":{},"player_ids":[1]},
          {"time_start":5,"time_end":6,"location":{"pitch_view":{"pos":"1 2","target":"3","icon_name":"Square"},
                                                   "goal_view":{"pos":"0.5 0.5"}}}]}]})",
                         options(true));
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->comments, (std::map<i32, std::string>{{0, "new"}}));
    EXPECT_TRUE(read->attachedStreams.empty());
    EXPECT_EQ(read->autocut.cells, (std::map<float, GenericVec::Vec3<float>>{{2.0f, {0, 1, 0}}}));

    std::vector<TagEntity> events = eventsByTime(*read);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].commentId, 0);
    EXPECT_EQ(events[0].labels,
              (std::vector<LabelRef>{{filledUuid(0x30), ""}, {filledUuid(0x20), "b"}}));
    EXPECT_EQ(events[0].players, std::vector{filledUuid(0x10)});
    EXPECT_FALSE(events[0].location) << "a pitch view without pos drops the location, not the event";
    EXPECT_FALSE(events[1].commentId) << "comment 5 does not exist";
    EXPECT_TRUE(events[1].players.empty()) << "version 3 ignores legacy ids";
    ASSERT_TRUE(events[1].location);
    EXPECT_EQ(*events[1].location, tagging_data::Location{});
    ASSERT_TRUE(events[2].location);
    const auto& pitch = *events[2].location->pitchView;
    EXPECT_EQ(pitch.pos, (GenericVec::Vec2<float>{1, 2}));
    EXPECT_FALSE(pitch.target);
    EXPECT_EQ(pitch.icon, tagging_data::LocationIcon::circle_outline);
    EXPECT_EQ(*events[2].location->goalView, (tagging_data::GoalLocation{{0.5f, 0.5f}, false}));

    // An empty location is written back as an empty object.
    const std::string text = read->writeJson({})->write();
    EXPECT_NE(text.find(R"("location":{})"), std::string::npos) << text;
}

TEST_F(TaggingJsonTest, ExportFormAddsTheUuid) {
    db::TaggingData doc = fullDocument();
    ojson::Object refused;
    auto written = doc.toJSON(refused);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message, "UUID not set");
    EXPECT_TRUE(refused.empty());

    doc.uuid = filledUuid(0xCC);
    ojson::Object object;
    ASSERT_TRUE(doc.toJSON(object));
    tagging_data::WriteOptions portable;
    portable.portable = true;
    auto document = doc.writeJson(portable);
    document->setString("uuid", doc.uuid.toString());
    EXPECT_EQ(object.write(), document->write()) << "the portable document plus \"uuid\"";

    db::TaggingData back;
    ASSERT_TRUE(back.fromJSON(object));
    EXPECT_EQ(back.uuid, doc.uuid);
    EXPECT_FALSE(back.matchId);
    EXPECT_EQ(eventsByTime(back), eventsByTime(doc));

    object.setString("uuid", "garbage");
    db::TaggingData noUuid;
    auto read = noUuid.fromJSON(object);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, "UUID not set");
}

TEST(TaggingLocationXml, DefendedCountsOnlyForTheTextOne) {
    for (const auto& [text, defended] : std::vector<std::pair<const char*, bool>>{
             {"1", true}, {"true", false}, {"0", false}, {" 1", false}, {"", false}}) {
        tinyxml2::XMLDocument xml;
        const std::string source = std::string("<location><goal_view><pos>1 2</pos><defended>") + text +
                                   "</defended></goal_view></location>";
        ASSERT_EQ(xml.Parse(source.c_str()), tinyxml2::XML_SUCCESS);
        tagging_data::Location location;
        ASSERT_TRUE(tagging_data::readLocationXml(*xml.RootElement(), location));
        EXPECT_EQ(location.goalView->defended, defended) << "'" << text << "'";
        EXPECT_FALSE(location.pitchView);
    }
}

TEST(TaggingLocationXml, RoundTripAndRequiredPositions) {
    tagging_data::Location location{
        tagging_data::PitchLocation{{0.5f, -2.0f}, GenericVec::Vec2<float>{3.0f, 4.0f}, tagging_data::LocationIcon::arrow},
        tagging_data::GoalLocation{{0.25f, 0.75f}, true}};
    tinyxml2::XMLDocument xml;
    tinyxml2::XMLElement* element = xml.NewElement("location");
    xml.InsertEndChild(element);
    tagging_data::writeLocationXml(location, *element);
    tinyxml2::XMLPrinter printer(nullptr, true);
    xml.Print(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              "<location><pitch_view><pos>0.5 -2</pos><target>3 4</target><icon_name>arrow</icon_name></pitch_view>"
              "<goal_view><pos>0.25 0.75</pos><defended>1</defended></goal_view></location>");
    tagging_data::Location back;
    ASSERT_TRUE(tagging_data::readLocationXml(*element, back));
    EXPECT_EQ(back, location);

    for (const char* broken : {"<location><pitch_view><icon_name>arrow</icon_name></pitch_view></location>",
                               "<location><goal_view><pos>1</pos></goal_view></location>"}) {
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.Parse(broken), tinyxml2::XML_SUCCESS);
        tagging_data::Location untouched;
        EXPECT_FALSE(tagging_data::readLocationXml(*doc.RootElement(), untouched)) << broken;
    }
}

}  // namespace
