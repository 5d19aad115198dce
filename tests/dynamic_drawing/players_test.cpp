// Tracked players: their JSON, the stored positions resource in its three layouts, lazy loading
// and writing only what changed, interpolation, the player list's ids and the document's player
// operations.

#include <gtest/gtest.h>

#include <cstring>

#include "drawing_test_support.h"
#include "dynamic_drawing/document/player.h"
#include "dynamic_drawing/document/player_list.h"
#include "util/co/watcher.h"
#include "visual/camera_pose.h"
#include "workspace/media_resources.h"
#include "workspace/workspace_test_support.h"

namespace {

using dynamic_drawing::Player;
using dynamic_drawing::PlayerPosition;

constexpr MediaID kDrawing{901};

std::vector<u8> records(const std::vector<std::vector<float>>& rows, std::size_t extraBytes = 0) {
    std::vector<u8> bytes;
    for (const std::vector<float>& row : rows) {
        const auto frame = static_cast<i32>(row[0]);
        const std::size_t at = bytes.size();
        bytes.resize(at + 4 + (row.size() - 1) * 4);
        std::memcpy(bytes.data() + at, &frame, 4);
        std::memcpy(bytes.data() + at + 4, row.data() + 1, (row.size() - 1) * 4);
    }
    bytes.resize(bytes.size() + extraBytes, 0xAB);
    return bytes;
}

class PlayerPositions : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        dd_test::registerOnce();
        ws = openWorkspace();
        document = std::make_unique<dynamic_drawing::DrawingDocument>(ws.get(), kDrawing);
    }

    i64 storeRow(const std::vector<u8>& bytes, MediaID owner = kDrawing) {
        Workspace* w = ws.get();
        Optional<i64> row;
        workspace::mediaResourceSave(w, owner, "player_positions", row, bytes.data(), bytes.size(), 5);
        return *row;
    }
    std::size_t rowSize(i64 row) {
        Workspace* w = ws.get();
        uniqdata<unsigned char> out;
        EXPECT_TRUE(workspace::mediaResourceLoad(w, "player_positions", row, out));
        return out.size();
    }
    Shared<Player> loaded(const std::string& json) {
        Shared<Player> player = document->addPlayer(false);
        EXPECT_TRUE(player->load(*dd_test::parse(json)->asObject()));
        return player;
    }

    Shared<Workspace> ws;
    uniqptr<dynamic_drawing::DrawingDocument> document;
};

TEST_F(PlayerPositions, EveryLayoutReadsItsRecords) {
    struct Case {
        const char* version;  // the "positions_ver" member, or empty
        std::vector<u8> bytes;
        PlayerPosition expected;
    };
    const Case cases[] = {
        {"", records({{4, 1, 2, 3, 0.5f, 0.25f}}), {{1, 2, 3}, 0.0f, {0.5f, 0.25f}, {0, 0}}},
        {R"(,"positions_ver":2)", records({{4, 1, 2, 3, 0.5f, 0.25f, 1.8f}}), {{1, 2, 3}, 1.8f, {0.5f, 0.25f}, {0, 0}}},
        {R"(,"positions_ver":3)",
         records({{4, 1, 2, 3, 0.5f, 0.25f, 0.1f, 0.2f, 1.8f}}, 1),
         {{1, 2, 3}, 1.8f, {0.5f, 0.25f}, {0.1f, 0.2f}}},
    };
    for (const Case& c : cases) {
        const i64 row = storeRow(c.bytes);
        Shared<Player> player = loaded(fmt::format(R"({{"id":1,"name":"","positions_id":{}{}}})", row, c.version));
        EXPECT_FALSE(player->positionsLoaded());
        ASSERT_EQ(player->positions().size(), 1u) << c.version;
        EXPECT_EQ(player->positions().at(4), c.expected) << c.version;
    }
}

TEST_F(PlayerPositions, RowsOfOtherDrawingsAndOversizedStreamsAreRefused) {
    const i64 foreign = storeRow(records({{1, 1, 1, 1, 0, 0}}), MediaID{555});
    Shared<Player> player = loaded(fmt::format(R"({{"id":1,"name":"","positions_id":{}}})", foreign));
    EXPECT_FALSE(player->hasPositions());
    EXPECT_FALSE(player->positionsLoaded());

    const i64 row = storeRow(std::vector<u8>(2000, 0));
    Workspace* w = ws.get();
    uniqdata<unsigned char> out;
    EXPECT_FALSE(workspace::mediaResourceLoadOwned(w, kDrawing, "player_positions", row, 1999, out));
    EXPECT_TRUE(workspace::mediaResourceLoadOwned(w, kDrawing, "player_positions", row, 2000, out));
    EXPECT_EQ(out.size(), 2000u);
    EXPECT_FALSE(workspace::mediaResourceLoadOwned(w, kDrawing, "thumbnail", row, 2000, out));
}

TEST_F(PlayerPositions, OnlyChangedPositionsAreWritten) {
    const i64 row = storeRow(records({{4, 1, 2, 3, 0.5f, 0.25f}}));
    Shared<Player> player = loaded(fmt::format(R"({{"id":1,"name":"","positions_id":{}}})", row));
    ojson::Object json;
    player->save(json, false);
    EXPECT_FALSE(player->positionsLoaded());  // nothing read, nothing written
    EXPECT_EQ(rowSize(row), 24u);

    player->setPositionAt(5, PlayerPosition{});
    ojson::Object again;
    player->save(again, false);
    EXPECT_EQ(rowSize(row), 72u);
    EXPECT_EQ(again.write(), fmt::format(R"({{"color":"1 1 1","id":1,"marker_name":"circle","marker_size":6,)"
                                         R"("name":"","positions_id":{},"positions_ver":3,"visible":true}})",
                                         row));

    // A copy gets a row of its own; the original's row stays.
    ojson::Object copy;
    player->save(copy, true);
    EXPECT_NE(*player->positionsId(), row);
    EXPECT_EQ(rowSize(*player->positionsId()), 72u);
    EXPECT_EQ(rowSize(row), 72u);

    // A new player without positions writes an empty row.
    Shared<Player> fresh = document->addPlayer(true);
    ojson::Object freshJson;
    fresh->save(freshJson, false);
    ASSERT_TRUE(fresh->positionsId());
    EXPECT_EQ(rowSize(*fresh->positionsId()), 0u);
}

TEST_F(PlayerPositions, ADuplicateReadsTheOriginalsRowsOnceAndWritesItsOwn) {
    Shared<Player> player = document->addPlayer(true);
    player->setPositionAt(3, PlayerPosition{{1, 0, 1}, 1.8f, {}, {}});
    ojson::Object scene;
    document->save(scene, {});

    for (bool fromDuplicate : {true, false}) {
        dynamic_drawing::DrawingDocument copy(ws.get(), MediaID{902});
        if (fromDuplicate) copy.setCopyOrigin(kDrawing);
        ASSERT_TRUE(copy.load(scene));
        ojson::Object copied;
        copy.save(copied, media::FillJSONParams{.asCopy = true});
        const Optional<i64> row = copy.playerAt(0)->positionsId();
        ASSERT_TRUE(row);
        EXPECT_NE(*row, *player->positionsId());
        EXPECT_EQ(rowSize(*row), fromDuplicate ? 36u : 0u) << fromDuplicate;
    }
}

TEST(PlayerJson, KeysReadAndWritten) {
    dd_test::registerOnce();
    dynamic_drawing::DrawingDocument document(nullptr, MediaID{1});
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {R"({"id":4294967295,"name":"TmluZQ==","number":0,"team_group":"Hosts"})",
         R"({"color":"1 1 1","id":4294967295,"marker_name":"circle","marker_size":6,"name":"TmluZQ==","visible":true})"},
        {R"({"id":3,"name":"","number":7,"team_group":"guests","variant":"ball","visible_virt_pitch":false,"color":"1 0"})",
         R"({"color":"1 1 1","id":3,"marker_name":"circle","marker_size":6,"name":"","number":7,)"
         R"("team_group":"guests","variant":"ball","visible":false})"},
        {R"({"id":3,"name":"","variant":"players","visible_virt_pitch":false,"visible":true,"color":"0 0.5 1"})",
         R"({"color":"0 0.5 1","id":3,"marker_name":"circle","marker_size":6,"name":"","visible":true})"},
    };
    for (const Case& c : cases) {
        Player player(document);
        ASSERT_TRUE(player.load(*dd_test::parse(c.in)->asObject())) << c.in;
        ojson::Object out;
        player.save(out, false);
        EXPECT_EQ(out.write(), c.out) << c.in;
    }
    Player minusOne(document);
    minusOne.load(*dd_test::parse(R"({"id":4294967295,"name":""})")->asObject());
    EXPECT_EQ(minusOne.id(), -1);
    for (const char* refused : {R"({"name":""})", R"({"id":1})", R"({"id":"1","name":""})"}) {
        Player player(document);
        EXPECT_FALSE(player.load(*dd_test::parse(refused)->asObject())) << refused;
    }
}

TEST(PlayerVariants, NamesAndWordsBothWays) {
    using dynamic_drawing::TrackingVariant;
    EXPECT_EQ(dynamic_drawing::trackingVariantName(TrackingVariant::player), "player");
    EXPECT_EQ(dynamic_drawing::trackingVariantName(TrackingVariant::ball).size(), 4u);
    EXPECT_EQ(dynamic_drawing::trackingVariantName(TrackingVariant::manual), "manual");
    EXPECT_TRUE(dynamic_drawing::trackingVariantName(static_cast<TrackingVariant>(2)).empty());
    EXPECT_EQ(dynamic_drawing::parseTrackedEntityKind("ball"), 1);
    EXPECT_EQ(dynamic_drawing::parseTrackedEntityKind("manual"), -1);
    for (const char* other : {"players", "", "Ball"}) EXPECT_FALSE(dynamic_drawing::parseTrackedEntityKind(other));
    EXPECT_FALSE(dynamic_drawing::parseTeamGroup("Hosts"));
    EXPECT_EQ(dynamic_drawing::parseTeamGroup("hosts"), dynamic_drawing::TeamGroup::hosts);
}

struct PlayerTrack : dd_test::DocumentFixture {
    PlayerTrack() {
        player = document.addPlayer(true);
        player->setPositionAt(10, PlayerPosition{{0, 0, 0}, 1.0f, {0.2f, 0.4f}, {0.1f, 0.2f}});
        player->setPositionAt(20, PlayerPosition{{10, 0, 4}, 2.0f, {0.4f, 0.8f}, {0.3f, 0.4f}});
    }
    Shared<Player> player;
};

TEST_F(PlayerTrack, FramesBetweenTrackedOnesAreInterpolated) {
    PlayerPosition at;
    ASSERT_TRUE(player->trackedPositionAt(15, at, false));
    EXPECT_EQ(at.world, Vec3f(5, 0, 2));
    EXPECT_FLOAT_EQ(at.height, 1.5f);
    EXPECT_FLOAT_EQ(at.foot.x, 0.3f);
    EXPECT_FLOAT_EQ(at.foot.y, 0.6f);
    EXPECT_FLOAT_EQ(at.box.y, 0.3f);

    CameraPose pose;
    pose.setPosition(Vec3f(-20, 10, 2));
    pose.setVerticalAngle(-0.4f);
    ASSERT_TRUE(player->trackedPositionAt(15, at, false, &pose));
    const Vec2f projected = pose.worldToScreen(false, Vec3f(5, 0, 2));
    EXPECT_FLOAT_EQ(at.foot.x, projected.x);
    EXPECT_FLOAT_EQ(at.foot.y, projected.y);

    EXPECT_TRUE(player->trackedPositionAt(20, at, false));
    EXPECT_FALSE(player->trackedPositionAt(21, at, false));
    ASSERT_TRUE(player->trackedPositionAt(21, at, true));
    EXPECT_EQ(at.world, Vec3f(10, 0, 4));
    EXPECT_EQ(player->densePositions().size(), 11u);
    EXPECT_EQ(player->densePositions()[5].world, Vec3f(5, 0, 2));
}

TEST_F(PlayerTrack, SingleFrameDrawingsAndLiveOverridesAnswerEveryFrame) {
    PlayerPosition at;
    document.setSingleFrameModeIndex(0);
    ASSERT_TRUE(player->trackedPositionAt(3, at, false));
    EXPECT_EQ(at.world, Vec3f(0, 0, 0));
    document.setSingleFrameModeIndex({});

    auto live = std::make_shared<PlayerPosition>(PlayerPosition{{7, 0, 7}, 0, {}, {}});
    Shared<Player> empty = document.addPlayer(true);
    empty->setLiveOverride(live);
    ASSERT_TRUE(empty->positionAt(500, at, false));
    EXPECT_EQ(at.world, Vec3f(7, 0, 7));
    live.reset();
    EXPECT_FALSE(empty->positionAt(500, at, false));
}

TEST_F(PlayerTrack, ErasingMarksChangesOnlyWhenSomethingGoes) {
    ojson::Object json;
    player->save(json, false);  // no workspace: the mark stays, so check the path flag
    player->setPathChanged(false);
    player->erasePositionsBetween(11, 19);
    EXPECT_FALSE(player->pathChanged());
    player->erasePositionsFrom(15);
    EXPECT_TRUE(player->pathChanged());
    EXPECT_EQ(player->lastTrackedFrame(), 10);
}

TEST(PlayerList, AutomaticIdsFillTheSmallestGap) {
    dynamic_drawing::DrawingDocument document(nullptr, MediaID{1});
    dynamic_drawing::PlayerList list(document);
    struct Case {
        std::vector<i32> ids;
        i32 next;
    };
    for (const Case& c : {Case{{}, 0}, Case{{0, 1, 3}, 2}, Case{{1, 2}, 0}}) {
        dynamic_drawing::PlayerList players(document);
        for (i32 id : c.ids) players.add(false)->setId(id);
        Shared<Player> added = players.add(true);
        EXPECT_EQ(added->id(), c.next);
        EXPECT_EQ(added->name(), std::to_string(c.next));
    }
    list.add(true);
    EXPECT_THROW(list.at(1), std::out_of_range);
    list.removeAt(0);
    EXPECT_EQ(list.count(), 0u);
}

using DocumentPlayers = dd_test::DocumentFixture;

TEST_F(DocumentPlayers, AFailingPlayerIsAnnouncedOnceAndLeavesNoTrace) {
    std::vector<Player*> removed;
    WatcherMaster watchers;
    document.playerRemoved.subscribe(watchers, [&removed](Player* const& player) { removed.push_back(player); });
    dd_test::load(document, R"({"players":[{"id":2,"name":""},{"id":3},{"id":4,"name":""}],)"
                            R"("analysis_track_entities":[{"id":9,"name":""},{"name":""}]})");
    EXPECT_EQ(removed.size(), 1u);
    ASSERT_EQ(document.playerCount(), 2u);
    EXPECT_EQ(document.playerAt(1)->id(), 4);
    EXPECT_EQ(document.analysisTrackEntities().count(), 1u);
    EXPECT_FALSE(document.findPlayer(9));
    EXPECT_TRUE(document.findPlayer(4));
    EXPECT_THROW(document.playerAt(2), std::out_of_range);
}

TEST_F(DocumentPlayers, ChangingATeamColourRecoloursItsPlayers) {
    const Vec3f red(1, 0, 0);
    const Vec3f blue(0, 0, 1);
    Shared<Player> plain = document.addPlayer(true);
    Shared<Player> guest = document.addPlayer(true);
    Shared<Player> other = document.addPlayer(true);
    for (const Shared<Player>& p : {plain, guest}) p->color().set(red);
    guest->setTeamGroup(dynamic_drawing::TeamGroup::guests);
    other->color().set(Vec3f(0, 1, 0));

    document.setHostsColor(red);  // no colour before: nobody changes
    EXPECT_FALSE(plain->teamGroup());
    int announced = 0;
    WatcherMaster watchers;
    plain->color().changed.subscribe(watchers, [&announced](const Vec3f&) { ++announced; });
    document.setHostsColor(blue);
    EXPECT_EQ(plain->color().value, blue);
    EXPECT_EQ(plain->teamGroup(), dynamic_drawing::TeamGroup::hosts);
    EXPECT_EQ(guest->color().value, blue);
    EXPECT_EQ(guest->teamGroup(), dynamic_drawing::TeamGroup::guests);
    EXPECT_EQ(other->color().value, Vec3f(0, 1, 0));
    EXPECT_EQ(announced, 1);
}

}  // namespace
