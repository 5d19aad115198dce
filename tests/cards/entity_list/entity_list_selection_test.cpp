// The selection rules of the entity list: clicks with and without the left Ctrl key, check boxes,
// the rubber band in both directions, right clicks with and without a listener, double clicks and
// a click listener that consumes. The list's rows are built from records filled in by hand.

#include <functional>

#include "entity_list_test_support.h"
#include "gui/key_state.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "util/sdl/window_event.h"

namespace {

using entity_list_test::SignalLog;

EntityId playerId(long row) { return EntityId(std::in_place_index<entity_id_index::Player>, row); }

class EntityListSelection : public entity_list_test::ListFixture {
protected:
    void TearDown() override {
        gui::setLeftCtrlQuery({});
        list.reset();
        ListFixture::TearDown();
    }

    // Four players in a column of rows, the given ids selected beforehand.
    void build(bool multiSelect, const std::vector<long>& selected) {
        EntityList::Params params;
        params.workspace = ws.get();
        params.parent = panel.get();
        params.multiSelect = multiSelect;
        list = std::make_unique<EntityList::P>(std::move(params));
        Shared<gui::Flow> rows = gui::makeChild<gui::Flow>(*panel);
        rows->setDirection(gui::FlowDirection::Down);
        rows->setDimensions({400, 0});
        rows->setSpacing(4);
        list->container = rows;
        for (long row = 1; row <= 4; ++row) {
            EntityList::ItemRecord record;
            record.id = playerId(row);
            record.name = "Player " + std::to_string(row);
            list->itemRecords.push_back({record, static_cast<u64>(row), true});
        }
        list->rebuildView();
        for (long row : selected) list->selection.insert(playerId(row));
        list->updateSelectionLook();
        log.attach(list->signals, watchers);
        frame();
    }

    // The on-screen rectangle of a player's row.
    Vec4f rowRect(long row) {
        for (const auto& [key, widget] : list->itemWidgets) {
            if (list->itemRecords[key.slot].record.id == playerId(row))
                return {widget.button->cachedPosition.x, widget.button->cachedPosition.y, widget.button->dimensions.x,
                        widget.button->dimensions.y};
        }
        return {};
    }

    std::vector<long> selectedRows() const {
        std::vector<long> rows;
        for (long row = 1; row <= 4; ++row)
            if (list->selection.contains(playerId(row))) rows.push_back(row);
        return rows;
    }

    uniqptr<EntityList::P> list;
    SignalLog log;
};

struct SelectionCase {
    const char* name;
    bool multiSelect;
    bool leftCtrl;
    std::vector<long> before;
    std::function<void(EntityList::P&, Vec4f firstRow, Vec4f secondRow)> action;
    std::vector<long> after;
    std::vector<std::string> signals;
    std::vector<long> itemMenu;
};

TEST_F(EntityListSelection, RulesTable) {
    const auto release = [](long row, int button) {
        return [row, button](EntityList::P& p, Vec4f, Vec4f) { p.onRowReleased(playerId(row), button); };
    };
    const auto checkBox = [](long row, bool state) {
        return [row, state](EntityList::P& p, Vec4f, Vec4f) { p.onRowCheckBox(playerId(row), state); };
    };
    // A band over the first two rows, drawn from its top-left or from its bottom-right corner.
    const auto bandDown = [](EntityList::P& p, Vec4f a, Vec4f b) {
        p.selectInRectangle({a.x + 10, a.y + 5}, {50, b.y + b.w - a.y - 10});
    };
    const auto bandUp = [](EntityList::P& p, Vec4f a, Vec4f b) {
        p.selectInRectangle({a.x + 60, b.y + b.w - 5}, {-50, -(b.y + b.w - a.y - 10)});
    };
    const SelectionCase cases[] = {
        {"plain click with three selected",
         false,
         false,
         {1, 2, 3},
         release(4, MouseButton::Left),
         {4},
         {"click 4", "clear", "+4"},
         {}},
        {"plain click on a selected row",
         false,
         false,
         {1, 2},
         release(1, MouseButton::Left),
         {2},
         {"click 1", "-1"},
         {}},
        {"left Ctrl adds", true, true, {1}, release(2, MouseButton::Left), {1, 2}, {"click 2", "+2"}, {}},
        // Only the left Ctrl key is read: with the right one held the query says no.
        {"right Ctrl is a plain click",
         true,
         false,
         {1},
         release(2, MouseButton::Left),
         {2},
         {"click 2", "clear", "+2"},
         {}},
        {"left Ctrl without multiple selection",
         false,
         true,
         {1},
         release(2, MouseButton::Left),
         {2},
         {"click 2", "clear", "+2"},
         {}},
        {"clear on an empty selection still signals",
         false,
         false,
         {},
         release(3, MouseButton::Left),
         {3},
         {"click 3", "clear", "+3"},
         {}},
        {"check box on a selected row", true, false, {1}, checkBox(1, true), {}, {"-1"}, {}},
        {"check box on an unselected row", true, false, {}, checkBox(2, true), {2}, {"+2"}, {}},
        {"check box cleared", true, false, {2}, checkBox(2, false), {}, {"-2"}, {}},
        {"band drawn down and right", true, false, {4}, bandDown, {1, 2}, {"+1", "+2", "-4"}, {}},
        {"band drawn up and left", true, false, {4}, bandUp, {1, 2}, {"+1", "+2", "-4"}, {}},
        {"band with left Ctrl keeps the others", true, true, {4}, bandDown, {1, 2, 4}, {"+1", "+2"}, {}},
        {"right click on a selected row", true, false, {1, 2}, release(1, MouseButton::Right), {1, 2}, {}, {1, 2}},
        {"right click on an unselected row", true, false, {1, 2}, release(3, MouseButton::Right), {1, 2}, {}, {3}},
        {"double click",
         false,
         false,
         {},
         [](EntityList::P& p, Vec4f, Vec4f) { p.onRowDoubleClicked(playerId(2)); },
         {},
         {"double 2"},
         {}},
        {"left press",
         false,
         false,
         {},
         [](EntityList::P& p, Vec4f, Vec4f) {
             p.onRowPressed(playerId(2), MouseButton::Left);
             p.onRowPressed(playerId(2), MouseButton::Right);
         },
         {},
         {"press 2"},
         {}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        build(c.multiSelect, c.before);
        gui::setLeftCtrlQuery([held = c.leftCtrl] { return held; });
        c.action(*list, rowRect(1), rowRect(2));
        EXPECT_EQ(selectedRows(), c.after);
        EXPECT_EQ(log.lines, c.signals);
        std::vector<long> menu;
        for (const EntityId& id : list->itemMenuIds) menu.push_back(static_cast<long>(entityListRowId(id)));
        EXPECT_EQ(menu, c.itemMenu);
        // The rows show the selection: check boxes ticked and the selected background.
        for (const auto& [key, widget] : list->itemWidgets) {
            const bool selected = list->selection.contains(list->itemRecords[key.slot].record.id);
            EXPECT_FLOAT_EQ(widget.button->backgroundColor().w, selected ? 0.5f : 0.05f);
            if (widget.checkBox) {
                EXPECT_EQ(widget.checkBox->getState(), selected);
            }
        }
        gui::setLeftCtrlQuery({});
        panel->clearChildren();
        list.reset();
    }
}

TEST_F(EntityListSelection, RightClickListenerTakesTheClick) {
    build(true, {1});
    std::vector<long> heard;
    list->signals.rightClicked.subscribe(watchers,
                                         [&heard](const EntityId& id) { heard.push_back(entityListRowId(id)); });
    list->onRowReleased(playerId(3), MouseButton::Right);
    EXPECT_EQ(heard, std::vector<long>{3});
    EXPECT_TRUE(list->itemMenuIds.empty());
    EXPECT_EQ(selectedRows(), std::vector<long>{1});
}

// A listener connected before the log's subscription consumes the click: nothing after it runs
// and the selection stays.
TEST_F(EntityListSelection, ConsumedClickSelectsNothing) {
    build(false, {1});
    SignalConnection<bool(EntityId)> consumer;
    list->signals.clicked.connect(consumer, [](const EntityId&) { return true; });
    list->onRowReleased(playerId(2), MouseButton::Left);
    EXPECT_EQ(selectedRows(), std::vector<long>{1});
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
