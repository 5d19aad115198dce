// Coding board button shapes and the plain board rules: outlines, bounds, geometry caching,
// text colour, stacking order, fitting into a panel and the counter's count.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cards/coding_board/coding_board_rules.h"
#include "cards/coding_board/coding_board_shape.h"
#include "workspace/coding_boards.h"
#include "workspace/tagging_document/entity_store.h"

namespace {

Uuid uuidOf(u8 fill) {
    Uuid uuid;
    uuid.bytes.fill(fill);
    return uuid;
}

TEST(CodingBoardShape, OutlinesOfEveryShape) {
    const struct {
        i32 shape;
        std::size_t points;
    } cases[] = {{0, 0}, {1, 4}, {2, 48}, {3, 4}, {4, 5}, {5, 6}, {6, 27}, {7, 4}, {-1, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(codingBoardOutline(c.shape, {100, 50}, 2).size(), c.points) << c.shape;
    }
    // The rectangle lies the border thickness inside the box.
    const std::vector<Vec2f> rectangle = codingBoardOutline(1, {100, 50}, 2);
    EXPECT_EQ(rectangle[0], (Vec2f{-48, -23}));
    EXPECT_EQ(rectangle[2], (Vec2f{48, 23}));
    // A 100 x 50 circle with border 2 has a diameter of 46, starting at the bottom.
    const std::vector<Vec2f> circle = codingBoardOutline(2, {100, 50}, 2);
    for (const Vec2f& p : circle) EXPECT_NEAR(std::hypot(p.x, p.y), 23.0f, 1e-4f);
    EXPECT_NEAR(circle[0].y, 23.0f, 1e-5f);
    // A 100 x 50 trapezoid without border: sx 98, sy 50, o = 0.0196.
    const std::vector<Vec2f> trapezoid = codingBoardOutline(3, {100, 50}, 0);
    EXPECT_NEAR(trapezoid[0].x, -50.92f, 0.005f);
    EXPECT_NEAR(trapezoid[1].x, 47.08f, 0.005f);
    EXPECT_NEAR(trapezoid[2].x, 50.92f, 0.005f);
    EXPECT_NEAR(trapezoid[3].x, -47.08f, 0.005f);
    EXPECT_EQ(trapezoid[0].y, -25.0f);
    // The shirt's last point closes it onto the first.
    const std::vector<Vec2f> shirt = codingBoardOutline(6, {60, 80}, 0);
    EXPECT_EQ(shirt.front(), shirt.back());
    EXPECT_EQ(shirt[4], (Vec2f{30, 0})) << "scaled by the smaller side";
}

TEST(CodingBoardShape, BoundsUseTheBoxAndItsLargerSide) {
    auto bounds = [](i32 shape, Vec2f size) {
        CodingBoardShapeParams params;
        params.shape = shape;
        params.position = {10, 20};
        params.size = size;
        const CodingBoardShapeBounds b = codingBoardShapeBounds(params);
        return std::array<float, 4>{b.left, b.right, b.top, b.bottom};
    };
    EXPECT_EQ(bounds(0, {100, 50}), (std::array<float, 4>{10, 110, 20, 70}));
    EXPECT_EQ(bounds(1, {100, 50}), (std::array<float, 4>{10, 110, 20, 70}));
    // The circle: the 100 x 100 square about the box centre (60, 45).
    EXPECT_EQ(bounds(2, {100, 50}), (std::array<float, 4>{10, 110, -5, 95}));
    EXPECT_EQ(bounds(4, {100, 50}), (std::array<float, 4>{10, 110, -5, 95}));
    EXPECT_EQ(bounds(9, {100, 50}), (std::array<float, 4>{10, 110, -5, 95}));
    // The hexagon is 60 / 15 = 4 wider on each side, top and bottom on the box.
    EXPECT_EQ(bounds(5, {60, 60}), (std::array<float, 4>{6, 74, 20, 80}));
    EXPECT_EQ(bounds(3, {100, 50}), (std::array<float, 4>{9.98f, 110.02f, 20, 70}));
    EXPECT_EQ(bounds(6, {100, 50}), (std::array<float, 4>{10, 110, 30, 70}));
}

TEST(CodingBoardShape, GeometryIsRebuiltOnlyWhenItsKeyChanges) {
    CodingBoardShapeMesh mesh;
    CodingBoardShapeParams params;
    params.shape = 5;
    params.size = {60, 40};
    params.borderThickness = 2;
    EXPECT_TRUE(mesh.update(params));
    EXPECT_EQ(mesh.fillTriangles().size(), 6u * 3u) << "a fan closing on the first point";
    EXPECT_EQ(mesh.border().points().size(), 6u);

    params.position = {300, 200};
    params.fillColor = {0, 1, 0};
    params.borderColor = {1, 0, 0};
    EXPECT_FALSE(mesh.update(params)) << "moving or recolouring keeps the geometry";
    params.borderThickness = 3;
    EXPECT_TRUE(mesh.update(params));
    params.size = {61, 40};
    EXPECT_TRUE(mesh.update(params));
    params.shape = 2;
    EXPECT_TRUE(mesh.update(params));
    EXPECT_EQ(mesh.fillTriangles().size(), 48u * 3u);
    params.shape = 0;
    EXPECT_FALSE(mesh.update(params)) << "nothing is drawn for no shape";
}

TEST(CodingBoardRules, TextColourThreshold) {
    db::CodingBoardObject object;
    object.backgroundColor = {0.5f, 0.5f, 0.5f};
    EXPECT_EQ(codingBoardTextColor(object), (Vec3f{1, 1, 1})) << "a sum of exactly 1.5 is white";
    object.backgroundColor = {0.6f, 0.5f, 0.5f};
    EXPECT_EQ(codingBoardTextColor(object), (Vec3f{0, 0, 0}));
    object.textColor = Vec3f{0.2f, 0.3f, 0.4f};
    EXPECT_EQ(codingBoardTextColor(object), (Vec3f{0.2f, 0.3f, 0.4f}));
}

TEST(CodingBoardRules, ImportedSizesStaySane) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(codingBoardPointSize(15, 1.3f, 2), 39u);
    EXPECT_EQ(codingBoardPointSize(15, 1.25f, 1), 18u);
    EXPECT_EQ(codingBoardPointSize(4000000000.0f, 1, 1), 300u);
    EXPECT_EQ(codingBoardPointSize(nan, 1, 1), 1u);
    EXPECT_EQ(codingBoardPointSize(15, 1, 0), 1u);
    EXPECT_EQ(codingBoardFinite(Vec2f{inf, -nan}), (Vec2f{0, 0}));
    EXPECT_EQ(codingBoardFinite(Vec2f{-3, 4}), (Vec2f{-3, 4}));
}

TEST(CodingBoardRules, StackingOrderIsOrderThenShapeThenY) {
    db::CodingBoardData board;
    auto add = [&](i32 order, CodingBoardShape shape, float y) {
        db::CodingBoardObject object;
        object.order = order;
        object.shape = shape;
        object.position = {0, y};
        return board.addObject(object);
    };
    const u32 circle = add(0, CodingBoardShape::circle, 10);
    const u32 rectangle = add(0, CodingBoardShape::rectangle, 50);
    const u32 hexagon = add(-1, CodingBoardShape::hexagon, 0);
    EXPECT_EQ(codingBoardDrawOrder(board), (std::vector<u32>{hexagon, rectangle, circle}));

    // Equal in all three: the map's own order.
    db::CodingBoardData ties;
    for (int i = 0; i < 5; ++i) ties.addObject({});
    std::vector<u32> mapOrder;
    for (const auto& [key, object] : ties.objects) mapOrder.push_back(key);
    EXPECT_EQ(codingBoardDrawOrder(ties), mapOrder);
}

TEST(CodingBoardRules, FittingTheBoardIntoItsPanel) {
    db::CodingBoardData board;
    EXPECT_EQ(codingBoardExtent(board), (Vec2f{0, 0}));
    db::CodingBoardObject button;
    button.position = {50, 20};
    button.dimensions = {200, 80};
    board.addObject(button);
    EXPECT_EQ(codingBoardExtent(board), (Vec2f{250, 100}));

    const CodingBoardFit fit = codingBoardFitZoom({516, 316}, {250, 100}, true);
    EXPECT_EQ(fit.zoom, 2.0f);
    EXPECT_EQ(fit.boardPosition, (Vec2f{8, 58}));
    // Auto-zoom off: zoom 1, centred on the other axis the same way.
    const CodingBoardFit plain = codingBoardFitZoom({516, 316}, {250, 100}, false);
    EXPECT_EQ(plain.zoom, 1.0f);
    EXPECT_EQ(plain.boardPosition, (Vec2f{8, 108}));
    // A tall board is centred horizontally.
    EXPECT_EQ(codingBoardFitZoom({516, 316}, {100, 300}, true).boardPosition, (Vec2f{208, 8}));
    // An empty board has no extent to fit: zoom 1, not infinity.
    for (Vec2f panel : {Vec2f{516, 316}, Vec2f{10, 10}}) {
        const CodingBoardFit empty = codingBoardFitZoom(panel, {0, 0}, true);
        EXPECT_EQ(empty.zoom, 1.0f);
        EXPECT_TRUE(std::isfinite(empty.boardPosition.x) && std::isfinite(empty.boardPosition.y));
    }
    button.counter = db::CodingBoardCounter{CodingBoardCounterAlign::bottom, 15};
    board.objects.at(1) = button;
    EXPECT_EQ(codingBoardExtent(board), (Vec2f{250, 124})) << "room for a counter below";
}

TEST(CodingBoardRules, CounterCountsEntriesMatchingEveryBinding) {
    const Uuid shot = uuidOf(1), pass = uuidOf(2), nine = uuidOf(3), ten = uuidOf(4), reds = uuidOf(5),
               left = uuidOf(6);
    auto entry = [](Uuid tag, std::vector<Uuid> players, Optional<Uuid> team, std::vector<Uuid> labels) {
        tagging_data::EntitySlot slot;
        tagging_data::TagEntity entity;
        entity.tag = tag;
        entity.players = std::move(players);
        entity.team = team;
        for (const Uuid& label : labels) entity.labels.push_back({label, ""});
        slot.entity = std::move(entity);
        return slot;
    };
    const std::vector<tagging_data::EntitySlot> entries = {
        entry(shot, {nine}, reds, {left}),      entry(shot, {ten}, {}, {}),       tagging_data::EntitySlot{},
        entry(pass, {nine, ten}, reds, {left}), entry(shot, {nine, ten}, {}, {}),
    };
    const struct {
        Uuid tag, player, label, team;
        u32 count;
    } cases[] = {
        {shot, {}, {}, {}, 3}, {shot, nine, {}, {}, 2},    {{}, {}, {}, reds, 2},
        {{}, {}, left, {}, 2}, {pass, ten, left, reds, 1}, {uuidOf(9), {}, {}, {}, 0},
    };
    for (const auto& c : cases) {
        db::CodingBoardObject object;
        object.tagUuid = c.tag;
        object.playerUuid = c.player;
        object.labelUuid = c.label;
        object.teamUuid = c.team;
        EXPECT_EQ(codingBoardCount(object, entries), c.count) << c.count;
    }
    db::CodingBoardObject any;
    any.tagUuid = shot;
    const std::vector<tagging_data::EntitySlot> holes(3);
    EXPECT_EQ(codingBoardCount(any, holes), std::nullopt) << "only empty slots: no entries";
    EXPECT_EQ(codingBoardCount(any, {}), std::nullopt);
}

}  // namespace
