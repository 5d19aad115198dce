#include <gtest/gtest.h>

#include <limits>

#include "support/log_capture.h"
#include "util/base64.h"
#include "util/json/json.h"
#include "workspace/coding_boards.h"
#include "workspace/export3/dependency_list.h"
#include "workspace/players.h"
#include "workspace/teams.h"
#include "entity_test_support.h"

namespace {

using ws_test::filledUuid;

ojson::ValuePtr parseBoardText(const std::string& text) {
    ojson::ValuePtr value = ojson::parse(text);
    EXPECT_TRUE(value && value->asObject()) << text;
    return value;
}

// The board's buttons ordered by key, as (key, name) pairs.
std::vector<std::pair<u32, std::string>> buttonsByKey(const db::CodingBoardData& board) {
    std::vector<std::pair<u32, std::string>> buttons;
    for (const auto& [key, object] : board.objects) buttons.emplace_back(key, object.name);
    std::sort(buttons.begin(), buttons.end());
    return buttons;
}

class CodingBoardsTest : public ws_test::EntityFixture {
protected:
    // Stores the document text as the data column of a new row and returns its id.
    CodingBoardID insertRow(const std::string& data, const Uuid& uuid = filledUuid(9)) {
        exec(fmt::format("INSERT INTO coding_boards (uuid, name, data) VALUES ({}, 'column', CAST('{}' AS BLOB))",
                         ws_test::blobLiteral(uuid), data));
        return CodingBoardID{ws->database().getLastInsertRowid()};
    }
};

db::CodingBoardObject sampleButton() {
    db::CodingBoardObject button;
    button.position = {10, 20};
    button.dimensions = {100, 40};
    button.name = "Shot";
    button.tooltip = "On target";
    button.tagUuid = filledUuid(1);
    button.teamUuid = filledUuid(4);
    button.stroke = KeyStroke::of(getKeyCode("s"), true);
    button.icon.absolutePath = "/boards/icons/shot.png";
    button.icon.relativePath = "icons/shot.png";
    button.iconAlign = CodingBoardIconAlign::top;
    button.shape = CodingBoardShape::circle;
    button.order = -3;
    button.textColor = Vec3f{0.25f, 0.5f, 1};
    button.counter = db::CodingBoardCounter{CodingBoardCounterAlign::bottom, 12};
    return button;
}

// Saving stores a version 3 document with the background path and icon paths, and reading it
// back gives the same board; the export form leaves every path out.
TEST_F(CodingBoardsTest, SaveReadRoundTripAndExportFormWithoutPaths) {
    ws_test::ChangeRecorder<CodingBoardID> changes(ws->codingBoardsChanged);
    db::CodingBoardData board;
    board.name = "Attack";
    board.backgroundImagePath = "/boards/pitch.png";
    board.backgroundColor = {0.1f, 0.2f, 0.3f};
    board.addObject(sampleButton());
    ASSERT_TRUE(workspace::codingBoardSave(*ws, board));
    ASSERT_TRUE(board.id);
    EXPECT_FALSE(board.uuid.isNull());
    ASSERT_TRUE(workspace::codingBoardSave(*ws, board));
    ASSERT_EQ(changes.seen.size(), 2u);
    EXPECT_EQ(changes.seen[0].second, EntityChange::created);
    EXPECT_EQ(changes.seen[1].second, EntityChange::changed);

    const ojson::ValuePtr stored = parseBoardText(value("SELECT CAST(data AS TEXT) FROM coding_boards"));
    EXPECT_EQ(stored->asObject()->getNumber("version").toInt64(), 3);
    EXPECT_EQ(stored->asObject()->getString("bgpath_absolute").payload(), "/boards/pitch.png");

    db::CodingBoardData read;
    ASSERT_TRUE(workspace::codingBoardGet(*ws, *board.id, read));
    EXPECT_EQ(read.name, "Attack");
    EXPECT_EQ(read.uuid, board.uuid);
    EXPECT_EQ(read.backgroundImagePath, "/boards/pitch.png");
    ASSERT_EQ(read.objects.size(), 1u);
    const db::CodingBoardObject& button = read.objects.at(1);
    const db::CodingBoardObject expected = sampleButton();
    EXPECT_EQ(button.name, "Shot");
    EXPECT_EQ(button.tooltip, "On target");
    EXPECT_EQ(button.position.y, 20);
    EXPECT_EQ(button.tagUuid, expected.tagUuid);
    EXPECT_EQ(button.teamUuid, expected.teamUuid);
    EXPECT_TRUE(button.playerUuid.isNull());
    ASSERT_TRUE(button.stroke);
    EXPECT_EQ(*button.stroke, *expected.stroke);
    EXPECT_EQ(button.icon.absolutePath, "/boards/icons/shot.png");
    EXPECT_EQ(button.icon.relativePath, "icons/shot.png");
    EXPECT_EQ(button.iconAlign, CodingBoardIconAlign::top);
    EXPECT_EQ(button.shape, CodingBoardShape::circle);
    EXPECT_EQ(button.order, -3);
    ASSERT_TRUE(button.textColor);
    EXPECT_EQ(button.textColor->z, 1);
    ASSERT_TRUE(button.counter);
    EXPECT_EQ(button.counter->align, CodingBoardCounterAlign::bottom);
    EXPECT_EQ(button.counter->pointSize, 12u);

    ojson::Object exported;
    ASSERT_TRUE(read.toJSON(exported));
    EXPECT_FALSE(exported.find("bgpath_absolute"));
    const ojson::Object& exportedButton = *exported.getArray("objects").payload().at(0)->asObject();
    EXPECT_FALSE(exportedButton.find("icon"));
    db::CodingBoardData imported;
    ASSERT_TRUE(imported.fromJSON(exported));
    EXPECT_EQ(imported.uuid, board.uuid);
    EXPECT_TRUE(imported.objects.at(1).icon.absolutePath.empty());

    exec("DELETE FROM coding_boards");
    ASSERT_TRUE(workspace::codingBoardRemove(*ws, *board.id));
    EXPECT_EQ(changes.seen.back().second, EntityChange::removed);
}

// Documents of versions 1 and 2 name bound entities by row id and keep texts in Base64: read
// from a row, the ids become this workspace's uuids; an unknown id is logged and stays nil.
// Read as foreign JSON, no id is found.
TEST_F(CodingBoardsTest, LegacyDocumentsLookUpIdsAndDecodeTexts) {
    db::PlayerData player;
    player.name = "Ada";
    workspace::playerSave(*ws, player);
    db::TeamData team;
    team.name = "Reds";
    workspace::teamSave(*ws, team);

    const std::string name = base64::encodeView("Board one");
    const std::string button = base64::encodeView("Pass");
    const std::string document = fmt::format(
        R"({{"version":2,"name":"{}","bgcolor":"0.2 0.3 0.4","objects":[)"
        R"({{"position":"1 2","dimensions":"30 40","bgcolor":"1 1 1","name":"{}","ptsize":15,"shape":"hexagon",)"
        R"("player_id":{},"team_id":{},"label_id":77,"shortcut":"a"}},)"
        R"({{"position":"1 2","dimensions":"30 40","bgcolor":"1 1 1","name":"x","ptsize":15,"shape":"Circle",)"
        R"("shortcut":"a","stroke":{{"key":"b","shift":true}}}}]}})",
        name, button, player.id->value, team.id->value);
    const CodingBoardID id = insertRow(document);

    db::CodingBoardData board;
    {
        LogCapture log;
        ASSERT_TRUE(workspace::codingBoardGet(*ws, id, board));
        EXPECT_NE(log.take().find("Label by ID 77 not found"), std::string::npos);
    }
    EXPECT_EQ(board.name, "Board one");
    const db::CodingBoardObject& first = board.objects.at(1);
    EXPECT_EQ(first.name, "Pass");
    EXPECT_EQ(first.playerUuid, player.uuid);
    EXPECT_EQ(first.teamUuid, team.uuid);
    EXPECT_TRUE(first.labelUuid.isNull());
    EXPECT_EQ(first.shape, CodingBoardShape::hexagon);
    ASSERT_TRUE(first.stroke);
    EXPECT_EQ(*first.stroke, KeyStroke::of(getKeyCode("a")));
    // "Circle" is no shape word: the default stays; the stroke object wins over "shortcut".
    const db::CodingBoardObject& second = board.objects.at(2);
    EXPECT_EQ(second.shape, CodingBoardShape::rectangle);
    EXPECT_EQ(*second.stroke, KeyStroke::of(getKeyCode("b"), false, true));

    // Foreign JSON carries no ids of this workspace; version 3 keeps Base64 texts as they are.
    ojson::ValuePtr parsed = parseBoardText(document);
    parsed->asObject()->setString("uuid", filledUuid(3).toString());
    db::CodingBoardData foreign;
    {
        LogCapture log;
        ASSERT_TRUE(foreign.fromJSON(*parsed->asObject()));
        EXPECT_NE(log.take().find(fmt::format("Player by ID {} not found", player.id->value)), std::string::npos);
    }
    EXPECT_TRUE(foreign.objects.at(1).playerUuid.isNull());
    parsed->asObject()->setInt32("version", 3);
    ASSERT_TRUE(foreign.fromJSON(*parsed->asObject()));
    EXPECT_EQ(foreign.name, name);
}

// What a row must hold to read: a uuid and a JSON object with "name" and "bgcolor". Every refusal
// leaves the caller's record as it was; only a document that does not read is logged.
TEST_F(CodingBoardsTest, UnreadableRowsLeaveTheRecordUnchanged) {
    struct Case {
        const char* data;
        bool logged;
    };
    const Case cases[] = {
        {"{}", true},
        {R"({"name":"n"})", true},
        {"[1,2]", false},
        {"not json", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const CodingBoardID id = insertRow(c.data);
        db::CodingBoardData board;
        board.name = "kept";
        LogCapture log;
        EXPECT_FALSE(workspace::codingBoardGet(*ws, id, board));
        EXPECT_EQ(board.name, "kept");
        EXPECT_EQ(!log.take().empty(), c.logged);
    }
    exec("INSERT INTO coding_boards (uuid, name, data) VALUES (NULL, 'n', CAST('{\"name\":\"n\",\"bgcolor\":\"1 1 1\"}' AS BLOB))");
    db::CodingBoardData board;
    EXPECT_FALSE(workspace::codingBoardGet(*ws, CodingBoardID{ws->database().getLastInsertRowid()}, board));
    EXPECT_FALSE(workspace::codingBoardGetByUuid(*ws, Uuid{}, board));
}

// A button that fails to read uses up its key; the others are read. Missing required members
// and damaged optional members of a button.
TEST(CodingBoardDocument, FailedButtonsUseUpTheirKeys) {
    const char* document =
        R"({"version":3,"name":"b","bgcolor":"1 1 1","objects":[)"
        R"({"position":"0 0","dimensions":"1 1","bgcolor":"1 1 1","name":"one","ptsize":15,"shape":"none",)"
        R"("tag_uuid":"not a uuid","counter":{}},)"
        R"({"position":"0 0","dimensions":"1 1","bgcolor":"1 1 1","name":"two","shape":"none"},)"
        R"(7,)"
        R"({"position":"0 0","dimensions":"1 1","bgcolor":"1 1 1","name":"three","ptsize":15,"shape":"none",)"
        R"("border":{"thickness":1e300},"text_color":"1 2"}]})";
    ojson::ValuePtr parsed = ojson::parse(document);
    ASSERT_TRUE(parsed);
    db::CodingBoardData board;
    LogCapture log;
    ASSERT_TRUE(board.readJSON(*parsed->asObject(), true, db::IdLookup()));
    log.take();
    EXPECT_EQ(buttonsByKey(board), (std::vector<std::pair<u32, std::string>>{{1, "one"}, {3, "three"}}));
    EXPECT_EQ(board.nextObjectKey, 4u);
    const db::CodingBoardObject& one = board.objects.at(1);
    EXPECT_TRUE(one.tagUuid.isNull());
    ASSERT_TRUE(one.counter);
    EXPECT_EQ(one.counter->align, CodingBoardCounterAlign::right);
    EXPECT_EQ(one.counter->pointSize, 15u);
    const db::CodingBoardObject& three = board.objects.at(3);
    EXPECT_EQ(three.borderThickness, std::numeric_limits<float>::max());
    EXPECT_FALSE(three.textColor);

    const char* refused[] = {"position", "dimensions", "bgcolor", "name", "ptsize", "shape"};
    for (const char* member : refused) {
        SCOPED_TRACE(member);
        ojson::ValuePtr button =
            ojson::parse(R"({"position":"0 0","dimensions":"1 1","bgcolor":"1 1 1","name":"n","ptsize":1,"shape":"none"})");
        button->asObject()->set(member, ojson::ValuePtr());
        db::CodingBoardObject object;
        EXPECT_FALSE(object.fromJSON(db::IdLookup(), 3, *button->asObject(), true));
    }
    db::CodingBoardObject shortPosition;
    ojson::ValuePtr button =
        ojson::parse(R"({"position":"0","dimensions":"1 1","bgcolor":"1 1 1","name":"n","ptsize":1,"shape":"none"})");
    EXPECT_FALSE(shortPosition.fromJSON(db::IdLookup(), 3, *button->asObject(), true));
}

TEST(CodingBoardOperations, FreePositionCornersKeysAndOrders) {
    db::CodingBoardData board;
    EXPECT_EQ(board.maxOrder(), std::numeric_limits<i32>::min());
    EXPECT_EQ(board.minOrder(), std::numeric_limits<i32>::max());
    db::CodingBoardObject placed;
    placed.position = {10, 10};
    placed.dimensions = {100, 40};
    placed.order = 4;
    board.addObject(placed);
    // 10, 18, 26, 34 and 42 still overlap; 50 only touches.
    const Vec2f free = board.findFreePosition({10, 10}, {100, 40});
    EXPECT_EQ(free.x, 10);
    EXPECT_EQ(free.y, 50);
    EXPECT_EQ(board.findFreePosition({200, 10}, {100, 40}).y, 10);
    // A button too tall for steps of 8 to pass (y + 8 == y once y is large): the search still ends.
    db::CodingBoardData tall;
    db::CodingBoardObject pillar;
    pillar.dimensions = {100, 1e30f};
    tall.addObject(pillar);
    EXPECT_EQ(tall.findFreePosition({0, 0}, {10, 10}).x, 0);
    EXPECT_EQ(board.maxOrder(), 4);
    EXPECT_EQ(board.minOrder(), 4);

    struct Corner {
        Optional<CodingBoardCounterAlign> counter;
        float x, y;
    };
    const Corner corners[] = {
        {std::nullopt, 100, 40},
        {CodingBoardCounterAlign::right, 116, 40},
        {CodingBoardCounterAlign::bottom, 100, 64},
        {CodingBoardCounterAlign::left, 100, 40},
        {CodingBoardCounterAlign::top, 100, 40},
    };
    for (const Corner& corner : corners) {
        db::CodingBoardObject button;
        button.dimensions = {100, 40};
        if (corner.counter) button.counter = db::CodingBoardCounter{*corner.counter, 15};
        EXPECT_EQ(button.bottomRight().x, corner.x);
        EXPECT_EQ(button.bottomRight().y, corner.y);
    }

    db::CodingBoardData keys;
    keys.nextObjectKey = 4;
    EXPECT_EQ(keys.addObject({}), 4u);
    EXPECT_EQ(keys.nextObjectKey, 5u);
    keys.removeObject(4);
    EXPECT_EQ(keys.addObject({}), 5u);
    // A taken key keeps its button and is still used up.
    keys.objectAt(6).name = "taken";
    db::CodingBoardObject other;
    other.name = "other";
    EXPECT_EQ(keys.addObject(other), 6u);
    EXPECT_EQ(keys.objects.at(6).name, "taken");
    EXPECT_EQ(keys.nextObjectKey, 7u);
}

// The board lists itself and then every button's bindings; a board already listed stops there.
TEST(CodingBoardOperations, Dependencies) {
    db::CodingBoardData board;
    board.uuid = filledUuid(10);
    db::CodingBoardObject button;
    button.labelUuid = filledUuid(3);
    button.teamUuid = filledUuid(4);
    board.addObject(button);
    exporter3::DependencyList list;
    EXPECT_EQ(board.collectDependencies(list), exporter3::AddResult::added);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.entries()[0].kind(), exporter3::EntityKind::CodingBoard);
    EXPECT_EQ(list.entries()[1], exporter3::EntityUuid(exporter3::EntityKind::Label, filledUuid(3)));
    EXPECT_EQ(list.entries()[2], exporter3::EntityUuid(exporter3::EntityKind::Team, filledUuid(4)));
    EXPECT_EQ(board.collectDependencies(list), exporter3::AddResult::alreadyListed);
}

TEST(CodingBoardVocabulary, WordsIconsAndKeys) {
    EXPECT_EQ(codingBoardShapeName(CodingBoardShape::shirt), "shirt");
    EXPECT_EQ(codingBoardShapeName(static_cast<CodingBoardShape>(7)), "");
    EXPECT_EQ(codingBoardShapeFromName("trapezoid"), CodingBoardShape::trapezoid);
    EXPECT_FALSE(codingBoardShapeFromName("Trapezoid"));
    EXPECT_FALSE(codingBoardShapeIcon(CodingBoardShape::none));
    EXPECT_EQ(codingBoardShapeIcon(CodingBoardShape::shirt), "icons/shirt.webp");
    EXPECT_EQ(codingBoardShapeIcon(static_cast<CodingBoardShape>(99)), "coding_board/icon_hexagon.webp");
    EXPECT_EQ(codingBoardShapeLabelKey(static_cast<CodingBoardShape>(99)), "CODING_BOARD.SHAPE.HEXAGON");
    EXPECT_EQ(codingBoardIconAlignFromName("bottom"), CodingBoardIconAlign::bottom);
    EXPECT_EQ(codingBoardIconAlignName(static_cast<CodingBoardIconAlign>(5)), "");
    EXPECT_EQ(codingBoardCounterAlignFromName("top"), CodingBoardCounterAlign::top);
    EXPECT_FALSE(codingBoardCounterAlignFromName("inside"));
}

}  // namespace
