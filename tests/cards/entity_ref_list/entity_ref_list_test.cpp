// The entity reference list: rows with names (and an entry's own text in yellow), the limits per
// kind and the exclusions when chosen entities are added, the callbacks of a change, and the
// ADD button that opens one kind's popup directly or disappears when nothing more fits.

#include "cards/entity_ref_list/entity_ref_list.h"
#include "../entity_list/entity_list_test_support.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/menus/context_menu.h"
#include "gui/widget_handle.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "workspace/players.h"
#include "workspace/tags.h"

namespace {

using gui::EntityRefEntry;
using gui::EntityRefKind;
using gui::EntityRefLimit;

class EntityRefListTest : public entity_list_test::ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        for (const char* name : {"Smith", "Jones", "Brown", "Green", "White"}) {
            db::PlayerData player;
            player.name = name;
            workspace::playerSave(*ws, player);
            players.push_back(player.id->value);
        }
        db::TagData tag;
        tag.name = "Shot";
        workspace::tagSave(*ws, tag);
        shot = tag.id->value;
        flow = gui::makeChild<gui::Flow>(*panel);
    }
    void TearDown() override {
        list.reset();
        flow.reset();
        ListFixture::TearDown();
    }

    void make(gui::EntityRefLimits limits, std::vector<EntityRefEntry> entries = {},
              std::vector<std::pair<i64, EntityRefKind>> excluded = {}) {
        limits_ = limits;
        gui::EntityRefListParams params;
        params.workspace = ws.get();
        params.container = flow.get();
        params.limits = &limits_;
        params.entries = std::move(entries);
        params.excluded = std::move(excluded);
        params.onChanged = [this](std::vector<EntityRefEntry>& all) { log.push_back("changed " + std::to_string(all.size())); };
        params.onAdded = [this](const EntityRefEntry& e) { log.push_back("added " + std::to_string(e.id) + " " + e.name); };
        params.onRemoved = [this](const EntityRefEntry& e) { log.push_back("removed " + std::to_string(e.id)); };
        list = std::make_unique<gui::EntityRefList>(std::move(params));
    }

    std::vector<i64> players;
    i64 shot = 0;
    gui::EntityRefLimits limits_{};
    Shared<gui::Flow> flow;
    uniqptr<gui::EntityRefList> list;
    std::vector<std::string> log;
};

TEST_F(EntityRefListTest, AddsWithinTheLimitSkippingExcludedAndListedOnes) {
    gui::EntityRefLimits limits{};
    limits[static_cast<std::size_t>(EntityRefKind::player)] = EntityRefLimit{3, false};
    make(limits, {{players[0], EntityRefKind::player, {}}}, {{players[1], EntityRefKind::player}});
    EXPECT_TRUE(list->canAdd());

    // Listed, excluded, then four new ones with two places left: the first two are taken.
    list->addIds(EntityRefKind::player, {players[0], players[1], players[2], players[3], players[4]});
    ASSERT_EQ(list->entries().size(), 3u);
    EXPECT_EQ(list->entries()[1].id, players[2]);
    EXPECT_EQ(list->entries()[2].id, players[3]);
    EXPECT_EQ(log, (std::vector<std::string>{"added " + std::to_string(players[2]) + " ",
                                             "added " + std::to_string(players[3]) + " ", "changed 3"}));
    EXPECT_FALSE(list->canAdd()) << "the kind is full";

    // Nothing that fits: no callback at all; a kind without a limit takes nothing.
    log.clear();
    list->addIds(EntityRefKind::player, {players[4]});
    list->addIds(EntityRefKind::tag, {shot});
    EXPECT_TRUE(log.empty());

    list->removeEntry(0);
    EXPECT_EQ(log, (std::vector<std::string>{"removed " + std::to_string(players[0]), "changed 2"}));
    list->removeEntry(7);
    EXPECT_EQ(log.size(), 2u) << "a row beyond the list does nothing";
    EXPECT_TRUE(list->canAdd());
}

TEST_F(EntityRefListTest, RowTextsAndOwnNamesOfEditableKinds) {
    gui::EntityRefLimits limits{};
    limits[static_cast<std::size_t>(EntityRefKind::player)] = EntityRefLimit{5, true};
    limits[static_cast<std::size_t>(EntityRefKind::tag)] = EntityRefLimit{5, false};
    make(limits, {{players[0], EntityRefKind::player, "Captain"}, {shot, EntityRefKind::tag, {}}, {999, EntityRefKind::tag, {}}});
    EXPECT_EQ(list->rowText(list->entries()[0]), "Smith: \u00a7#FFE000;Captain");
    EXPECT_EQ(list->rowText(list->entries()[1]), "Shot");
    EXPECT_EQ(list->rowText(list->entries()[2]), "") << "a vanished entity shows an empty row";

    list->setEntryName(0, "Keeper");
    EXPECT_EQ(list->entries()[0].name, "Keeper");
    EXPECT_EQ(log, (std::vector<std::string>{"removed " + std::to_string(players[0]),
                                             "added " + std::to_string(players[0]) + " Keeper", "changed 3"}));
    // Tags take no own text: the text popup is not opened for them.
    list->renameEntry(1);
    EXPECT_EQ(list->renamePopup(), nullptr);
    list->renameEntry(0);
    EXPECT_NE(list->renamePopup(), nullptr);
}

// The kind menu offers only kinds with something left to pick; with nothing at all it says so
// in one line and offers to make a tag, which lands in the workspace like the Tags panel's "+".
TEST_F(EntityRefListTest, AddOffersWhatCanBePickedOrSaysThereIsNothing) {
    gui::EntityRefLimits limits{};
    const EntityRefLimit unlimited{1000, false};
    for (EntityRefKind kind : {EntityRefKind::tag, EntityRefKind::player, EntityRefKind::team, EntityRefKind::label})
        limits[static_cast<std::size_t>(kind)] = unlimited;
    const auto menuTexts = [this] {
        std::vector<std::string> texts;
        Shared<gui::Widget> widget = list->addMenu().lock();
        auto* menu = dynamic_cast<gui::ContextMenu*>(widget.get());
        if (!menu) return texts;
        for (const gui::ContextMenu::Entry& entry : menu->entries())
            if (entry.button) texts.push_back(entry.button->label().getText());
        return texts;
    };

    make(limits);
    list->onAddClicked();
    EXPECT_EQ(menuTexts(), (std::vector<std::string>{"BOTTOM_BAR.CATEGORY_CELL.TAGS", "BOTTOM_BAR.CATEGORY_CELL.PLAYERS"}))
        << "no team and no label exists";

    // The one tag listed already, and no team or label: nothing to pick at all.
    limits[static_cast<std::size_t>(EntityRefKind::player)] = {};
    make(limits, {{shot, EntityRefKind::tag, {}}});
    list->onAddClicked();
    EXPECT_EQ(menuTexts(), std::vector<std::string>{"NEW_TAG"});
    Shared<gui::Widget> widget = list->addMenu().lock();
    auto* menu = dynamic_cast<gui::ContextMenu*>(widget.get());
    ASSERT_NE(menu, nullptr);
    frame();
    EXPECT_GT(menu->dimensions.x, 100.0f) << "a readable menu, not a sliver";
    ASSERT_EQ(menu->entries().back().id, gui::EntityRefList::NewTagMenuId);
    menu->entries().back().button->click();
    runQueues();
    ASSERT_NE(list->newTagPrompt(), nullptr);
    list->newTagPrompt()->finish("Pass");
    runQueues();
    EXPECT_EQ(workspace::tagListIds(*ws).size(), 2u) << "the new tag is in the workspace";
    EXPECT_EQ(list->entries().size(), 1u) << "and not added to the list by itself";
}

TEST_F(EntityRefListTest, AddWithOneKindOpensItsPopupAndMapsIdsBothWays) {
    gui::EntityRefLimits limits{};
    limits[static_cast<std::size_t>(EntityRefKind::player)] = EntityRefLimit{2, false};
    make(limits);
    list->onAddClicked();
    EXPECT_NE(list->selectPopup(EntityRefKind::player), nullptr) << "one kind: no menu";

    for (EntityRefKind kind : {EntityRefKind::tag, EntityRefKind::tagGroup, EntityRefKind::player, EntityRefKind::team,
                               EntityRefKind::label}) {
        const EntityId id = gui::EntityRefList::entityIdFromEntry(42, kind);
        const auto back = gui::EntityRefList::entryFromEntityId(id);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->first, 42);
        EXPECT_EQ(back->second, kind);
    }
    EXPECT_FALSE(gui::EntityRefList::entryFromEntityId(MatchID{3}).has_value());
}

}  // namespace
