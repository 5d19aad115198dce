// The rich view's details over a real workspace: kit chips moved by their drop slots and removed
// by their menu with the stored order following, read-only kits without slots or handlers, the
// timing, activation and description texts of tags and tag groups, and a report's failure text.

#include <gtest/gtest.h>

#include "entity_list_test_support.h"
#include "gui/drag_drop.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "workspace/kit_entries.h"
#include "workspace/reports.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"

namespace {

using exporter3::EntityKind;

void collectRichCellTexts(gui::Widget& widget, std::vector<std::string>& out) {
    if (widget.getType() == gui::WidgetType::Text) out.push_back(static_cast<gui::Text&>(widget).getText());
    for (const Shared<gui::Widget>& child : widget.children) collectRichCellTexts(*child, out);
}

class RichCells : public entity_list_test::ListFixture {
protected:
    void TearDown() override {
        EntityList::destroy(list);
        ListFixture::TearDown();
    }

    db::TagData addTag(const std::string& name) {
        db::TagData tag;
        tag.name = name;
        EXPECT_TRUE(workspace::tagSave(*ws, tag));
        return tag;
    }

    TagGroupID addKit(const std::vector<db::TagData>& tags) {
        db::TagGroupData kit;
        kit.name = "Home";
        kit.variant = TagGroupVariant::kit;
        for (const db::TagData& tag : tags) kit.entries.push_back({TagGroupEntryType::tag, tag.uuid});
        EXPECT_TRUE(workspace::tagGroupSave(*ws, kit));
        return *kit.id;
    }

    std::vector<std::string> kitOrder(TagGroupID kit) {
        std::vector<std::string> names;
        for (const db::TagGroupEntry& entry : workspace::tagGroupReadEntries(*ws, kit)) {
            db::TagData tag;
            auto id = workspace::tagIdFromUuid(*ws, entry.uuid);
            if (id && workspace::tagGet(*ws, *id, tag)) names.push_back(tag.name);
        }
        return names;
    }

    void makeRichList(EntityKind kind, bool readOnly = false) {
        EntityList::destroy(list);
        EntityList::Params params;
        params.workspace = ws.get();
        params.parent = panel.get();
        params.disableMenus = readOnly;
        params.fixedViewMode = EntityList::ViewMode::rich;
        params.setKind(kind);
        list = EntityList::create(std::move(params));
        frame();
    }

    // The texts of the item's button, name first.
    std::vector<std::string> itemTexts(const EntityId& id) {
        EntityList::P& p = list.state();
        std::vector<std::string> texts;
        const Optional<EntityListItemKey> key = p.findItem(id);
        if (!key || !p.itemWidgets.contains(*key)) return texts;
        collectRichCellTexts(*p.itemWidgets.at(*key).button, texts);
        return texts;
    }

    EntityList list;
};

TEST_F(RichCells, KitChipsMoveByTheirSlots) {
    const db::TagData a = addTag("A"), b = addTag("B"), c = addTag("C");
    struct Case {
        i64 from;
        i64 to;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {0, 2, {"B", "A", "C"}},  // A onto the slot before C
        {2, 0, {"C", "A", "B"}},  // C onto the slot before A
        {0, 0, {"A", "B", "C"}},  // onto its own slot
        {0, 1, {"A", "B", "C"}},  // onto the slot right after it
        {1, 7, {"A", "B", "C"}},  // a stale position moves nothing
    };
    for (const Case& move : cases) {
        const TagGroupID kit = addKit({a, b, c});
        makeRichList(EntityKind::Kit);
        EntityList::P& p = list.state();
        std::size_t chips = 0;
        for (const EntityList::P::KitChip& chip : p.kitChips) chips += chip.kit == kit;
        EXPECT_EQ(chips, 3u);
        p.moveKitEntry(kit, move.from, move.to);
        EXPECT_EQ(kitOrder(kit), move.order) << move.from << " -> " << move.to;
        ASSERT_TRUE(workspace::tagGroupRemove(*ws, kit));
    }
}

// What the widgets do: each chip has a drop slot before it in its kit's own drag group (none after
// the last), a payload dropped there moves the entry, a payload without a position is ignored,
// and the chip's menu removes its entry.
TEST_F(RichCells, SlotsAndMenusOfTheChips) {
    const db::TagData a = addTag("A"), b = addTag("B"), c = addTag("C");
    const TagGroupID kit = addKit({a, b, c});
    const TagGroupID other = addKit({a});
    makeRichList(EntityKind::Kit);
    const auto slots = [this](TagGroupID id) {
        std::vector<gui::DropCallback> found;
        gui::forEachDropTarget(*root->dropTargets(), entity_list::kitEntriesDragType(id),
                               [&found](const gui::DropTargetRecord& record) { found.push_back(record.onDrop); });
        return found;
    };
    ASSERT_EQ(slots(kit).size(), 3u);
    EXPECT_EQ(slots(other).size(), 1u) << "a kit's slots take only its own entries";

    ojson::Object partial;
    partial.setInt64("id", kit.value);
    slots(kit)[2](partial);
    EXPECT_EQ(kitOrder(kit), (std::vector<std::string>{"A", "B", "C"}));
    ojson::Object payload;
    payload.setInt64("id", kit.value);
    payload.setInt64("index", 0);
    slots(kit)[2](payload);  // A onto the slot before C
    EXPECT_EQ(kitOrder(kit), (std::vector<std::string>{"B", "A", "C"}));

    EntityList::P& p = list.state();
    Shared<gui::Button> chipOfC;
    for (const EntityList::P::KitChip& chip : p.kitChips)
        if (chip.kit == kit && chip.position == 2) chipOfC = chip.button.lock();
    ASSERT_TRUE(chipOfC);
    p.openKitEntryMenu(kit, {TagGroupEntryType::tag, c.uuid}, *chipOfC);
    auto* menu = dynamic_cast<gui::ContextMenu*>(p.openMenu.lock().get());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->entries().size(), 1u);
    EXPECT_EQ(menu->entries()[0].id, 1u);
    menu->entries()[0].button->click();
    runQueues();
    EXPECT_EQ(kitOrder(kit), (std::vector<std::string>{"B", "A"}));
}

TEST_F(RichCells, RemovingAnEntryTakesTheFirstOfItsEntity) {
    const db::TagData a = addTag("A"), b = addTag("B");
    const TagGroupID kit = addKit({b, a, b});
    makeRichList(EntityKind::Kit);
    list.state().removeKitEntry(kit, {TagGroupEntryType::tag, b.uuid});
    EXPECT_EQ(kitOrder(kit), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(list.state().kitChips.size(), 2u) << "the list was rebuilt";

    // The workspace's own kit accessors refuse a tag group, and a kit that went away stays gone.
    db::TagGroupData group;
    group.name = "Group";
    ASSERT_TRUE(workspace::tagGroupSave(*ws, group));
    EXPECT_FALSE(workspace::addKitEntry(*ws, *group.id, TagGroupEntryType::tag, a.uuid));
    EXPECT_TRUE(workspace::tagGroupReadEntries(*ws, *group.id).empty());
    ASSERT_TRUE(workspace::tagGroupRemove(*ws, kit));
    EXPECT_FALSE(workspace::addKitEntry(*ws, kit, TagGroupEntryType::tag, a.uuid));
    db::TagGroupData gone;
    EXPECT_FALSE(workspace::tagGroupGet(*ws, kit, gone));
}

TEST_F(RichCells, ReadOnlyKitsShowChipsWithoutSlots) {
    const TagGroupID kit = addKit({addTag("A"), addTag("B")});
    makeRichList(EntityKind::Kit, true);
    EXPECT_TRUE(list.state().kitChips.empty()) << "no chip takes a click";
    int slots = 0;
    gui::forEachDropTarget(*root->dropTargets(), entity_list::kitEntriesDragType(kit),
                           [&slots](const gui::DropTargetRecord&) { ++slots; });
    EXPECT_EQ(slots, 0);
    const std::vector<std::string> texts = itemTexts(EntityId(std::in_place_index<entity_id_index::Kit>, kit));
    EXPECT_EQ(texts, (std::vector<std::string>{"Home", "A", "B"}));
}

TEST_F(RichCells, TagTimingTexts) {
    struct Case {
        bool continuous;
        float first;
        float second;
        const char* text;
    };
    const Case cases[] = {
        {true, 1.5f, 3.0f, "[1.5] [3]"},
        {false, 5.0f, 10.0f, "-5..10"},
        {false, 2.5f, 0.1f, "-2.5..0.1"},
        {false, 0.0f, 4.0f, "0..4"},
    };
    for (const Case& c : cases) {
        db::TagData tag;
        tag.cm = c.continuous;
        (c.continuous ? tag.continuous_cutoff_begin : tag.time_before) = c.first;
        (c.continuous ? tag.continuous_cutoff_end : tag.time_after) = c.second;
        EXPECT_EQ(entity_list::tagTimingText(tag), c.text);
    }
}

TEST_F(RichCells, TagAndTagGroupDetails) {
    db::TagData shot = addTag("Shot");
    shot.activation_tags = {Uuid::random(), Uuid::random()};
    shot.activation_labels = {Uuid::random()};
    ASSERT_TRUE(workspace::tagSave(*ws, shot));
    db::TagData pass = addTag("Pass");
    pass.cm = true;
    pass.continuous_cutoff_begin = 1.5f;
    pass.continuous_cutoff_end = 3.0f;
    pass.deactivation_tags = {Uuid::random()};
    pass.description = "Forward only";
    ASSERT_TRUE(workspace::tagSave(*ws, pass));
    makeRichList(EntityKind::Tag);
    EXPECT_EQ(itemTexts(EntityId(*shot.id)), (std::vector<std::string>{"Shot", "-5..10", "3"}));
    EXPECT_EQ(itemTexts(EntityId(*pass.id)), (std::vector<std::string>{"Pass", "[1.5] [3]", "1", "Forward only"}));

    db::TagGroupData corners, plain;
    corners.name = "Corners";
    corners.description = "Set pieces from the corner";
    plain.name = "Plain";
    ASSERT_TRUE(workspace::tagGroupSave(*ws, corners));
    ASSERT_TRUE(workspace::tagGroupSave(*ws, plain));
    makeRichList(EntityKind::TagGroup);
    const auto group = [](TagGroupID id) { return EntityId(std::in_place_index<entity_id_index::TagGroup>, id); };
    EXPECT_EQ(itemTexts(group(*corners.id)), (std::vector<std::string>{"Corners", "Set pieces from the corner"}));
    EXPECT_EQ(itemTexts(group(*plain.id)), (std::vector<std::string>{"Plain"}));
}

TEST_F(RichCells, AReportThatCannotBeLoadedSaysSo) {
    db::ReportData report;
    report.name = "Season";
    report.data = "not a report";
    workspace::reportSave(*ws, report);
    ASSERT_TRUE(report.id);
    makeRichList(EntityKind::Report);
    EXPECT_EQ(itemTexts(EntityId(*report.id)),
              (std::vector<std::string>{"Season", "Failed to load report: Invalid report document"}));
}

}  // namespace
