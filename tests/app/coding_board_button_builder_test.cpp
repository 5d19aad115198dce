// The coding board button builder and its settings panel in a program window: every control
// writes its field and announces it (the shape through shapeChanged), building announces nothing,
// the titles for a new and an existing button, accept and close, and the three requests.

#include <gtest/gtest.h>

#include <functional>

#include "app/program.h"
#include "app_test_support.h"
#include "cards/entity_list/entity_cache.h"
#include "cards/entity_list/select_entity_popup.h"
#include "categories/coding_board/coding_board_button_builder.h"
#include "gui/color/color_selector.h"
#include "gui/menus/dropdown_list.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/text.h"
#include "workspace/players.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"

namespace {

using categories::coding_board::CodingBoardButtonBuilder;
using categories::coding_board::CodingBoardObjectSettings;

class CodingBoardButtonBuilderWindow : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        startProgram();
        run(program->openWorkspace(makeWorkspaceDir("ws"), workspace::InitSettings{true, false, true}));
        ASSERT_NE(program->workspace(), nullptr);
        cache = std::make_unique<EntityCache>(EntityCache::create(*program->workspace()));
    }
    void TearDown() override {
        cache.reset();
        ProgramFixture::TearDown();
    }

    template <class T>
    Shared<T> element(CodingBoardObjectSettings& panel, std::string_view id) {
        Shared<T> typed = std::dynamic_pointer_cast<T>(panel.element(id));
        EXPECT_TRUE(typed) << id;
        return typed;
    }
    void click(CodingBoardObjectSettings& panel, std::string_view id) {
        if (Shared<gui::Button> button = element<gui::Button>(panel, id)) button->click();
        settle();
    }

    // The header switch of a group box: the first check box below it.
    static gui::CheckBox* headerSwitch(gui::Widget& widget) {
        for (const auto& child : widget.children) {
            if (auto* box = dynamic_cast<gui::CheckBox*>(child.get())) return box;
            if (gui::CheckBox* found = headerSwitch(*child)) return found;
        }
        return nullptr;
    }
    void clickBuilder(CodingBoardButtonBuilder& builder, std::string_view id) {
        auto button = std::dynamic_pointer_cast<gui::Button>(builder.element(id));
        ASSERT_TRUE(button) << id;
        button->click();
        settle();
    }

    uniqptr<EntityCache> cache;
    categories::coding_board::UsedStrokes strokes;
};

TEST_F(CodingBoardButtonBuilderWindow, EveryControlWritesItsFieldAndAnnouncesIt) {
    db::CodingBoardObject record;
    record.name = "Shot";
    record.tagUuid = Uuid::random();  // a tag the workspace does not know
    CodingBoardButtonBuilder builder(*program->categoryPanel(), *cache, strokes, &record, 7);
    EXPECT_EQ(builder.titleKey(), "CODING_BOARD.EDIT_BUTTON");
    CodingBoardObjectSettings& panel = builder.panel();
    std::vector<u32> changes;
    int shapeChanges = 0;
    WatcherMaster watchers;
    panel.changed.subscribe(watchers, [&](u32 key) { changes.push_back(key); });
    panel.shapeChanged.subscribe(watchers, [&] { ++shapeChanges; });
    EXPECT_TRUE(changes.empty()) << "building announces nothing";
    EXPECT_TRUE(element<gui::EditBox>(panel, "eb_custom_text")->getText() == "Shot");
    EXPECT_FALSE(element<gui::ColorSelector>(panel, "cs_text_color")->isVisible()) << "no own text colour";

    struct Case {
        std::string name;
        std::function<void()> act;
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {"text", [&] { element<gui::EditBox>(panel, "eb_custom_text")->setText("Pass", true); },
         [&] { return record.name == "Pass"; }},
        {"tooltip", [&] { element<gui::EditBox>(panel, "eb_tooltip")->setText("Long ball", true); },
         [&] { return record.tooltip == "Long ball"; }},
        {"exclusive", [&] { element<gui::CheckBox>(panel, "cb_custom_text_exclusive")->setState(true, true); },
         [&] { return record.nameExclusive; }},
        {"stroke shown", [&] { element<gui::CheckBox>(panel, "cb_shortcut_shown")->setState(false, true); },
         [&] { return !record.strokeShown; }},
        {"text size", [&] { click(panel, "but_18"); }, [&] { return record.pointSize == 18u; }},
        {"colour",
         [&] {
             element<gui::ColorSelector>(panel, "cs")->setColor({1, 0, 0}, true);
         },
         [&] {
             return record.backgroundColor == Vec3f{1, 0, 0};
         }},
        {"border colour",
         [&] {
             element<gui::ColorSelector>(panel, "cs_border")->setColor({0, 1, 0}, true);
         },
         [&] {
             return record.borderColor == Vec3f{0, 1, 0};
         }},
        {"border", [&] { element<gui::Drag>(panel, "drag_border_thickness")->setValue(4, true); },
         [&] { return record.borderThickness == 4; }},
        {"icon colour",
         [&] {
             element<gui::ColorSelector>(panel, "cs_icon")->setColor({0, 0, 1}, true);
         },
         [&] {
             return record.iconColor == Vec3f{0, 0, 1};
         }},
        {"icon align", [&] { click(panel, "but_img_top"); },
         [&] { return record.iconAlign == CodingBoardIconAlign::top; }},
        {"icon size", [&] { element<gui::Drag>(panel, "drag_img_size")->setValue(0.5f, true); },
         [&] { return record.iconSize == 0.5f; }},
        {"counter align while off", [&] { click(panel, "but_counter_top"); }, [&] { return !record.counter; }},
        {"counter on",
         [&] {
             gui::CheckBox* box = headerSwitch(*element<gui::GroupBox>(panel, "gb_counter"));
             ASSERT_NE(box, nullptr);
             box->setState(true, true);
         },
         [&] { return record.counter && record.counter->align == CodingBoardCounterAlign::top; }},
        {"counter size", [&] { click(panel, "but_counter_20"); },
         [&] { return record.counter && record.counter->pointSize == 20u; }},
        {"own text colour", [&] { element<gui::CheckBox>(panel, "cb_custom_text_color")->setState(true, true); },
         [&] {
             return record.textColor == Optional<Vec3f>(Vec3f{1, 1, 1});
         }},
        {"text colour",
         [&] {
             element<gui::ColorSelector>(panel, "cs_text_color")->setColor({1, 0, 0}, true);
         },
         [&] {
             return record.textColor == Optional<Vec3f>(Vec3f{1, 0, 0});
         }},
        {"remove tag", [&] { click(panel, "but_rm_tag"); }, [&] { return record.tagUuid == Uuid{}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changes.clear();
        c.act();
        settle();
        EXPECT_TRUE(c.holds());
        EXPECT_EQ(changes, std::vector<u32>{7}) << "one announcement with the key";
    }
    EXPECT_TRUE(element<gui::ColorSelector>(panel, "cs_text_color")->isVisible());
    EXPECT_EQ(record.backgroundColor, (Vec3f{1, 0, 0})) << "removing a binding keeps the colour";

    changes.clear();
    element<gui::DropdownList>(panel, "dropdown_shape")->select("shirt", true, true);
    settle();
    EXPECT_EQ(record.shape, CodingBoardShape::shirt);
    EXPECT_EQ(shapeChanges, 1);
    EXPECT_TRUE(changes.empty()) << "the shape announces itself through shapeChanged only";
}

// The warning under the capture over a sequence of captures in one editor session.
TEST_F(CodingBoardButtonBuilderWindow, WarnsAboutStrokesCapturedBeforeInTheSession) {
    db::CodingBoardObject first;
    db::CodingBoardObject second;
    CodingBoardButtonBuilder one(*program->categoryPanel(), *cache, strokes, &first, 1);
    CodingBoardButtonBuilder two(*program->categoryPanel(), *cache, strokes, &second, 2);
    auto warning = [&](CodingBoardButtonBuilder& builder) {
        bool isKey = false;
        std::string text = element<gui::Text>(builder.panel(), "shortcut_warning_text")->getText(&isKey);
        return isKey ? text : (text.empty() ? std::string() : "plain: " + text);
    };
    const KeyStroke ctrlK = KeyStroke::of(30, true);
    const KeyStroke ctrlJ = KeyStroke::of(29, true);
    one.panel().strokeCaptured(ctrlK);
    EXPECT_EQ(warning(one), "");
    two.panel().strokeCaptured(ctrlK);
    EXPECT_EQ(warning(two), "TAG_EDIT.DUPLICATE_DETECTED");
    EXPECT_EQ(second.stroke, Optional<KeyStroke>(ctrlK)) << "stored all the same";
    two.panel().strokeCaptured(ctrlJ);
    EXPECT_EQ(warning(two), "");
    two.panel().strokeCaptured(ctrlJ);
    EXPECT_EQ(warning(two), "TAG_EDIT.DUPLICATE_DETECTED");
    two.panel().strokeCaptured(std::nullopt);
    EXPECT_EQ(warning(two), "");
    EXPECT_FALSE(second.stroke);
}

TEST_F(CodingBoardButtonBuilderWindow, NewButtonAcceptsCloseAndRequests) {
    CodingBoardButtonBuilder builder(*program->categoryPanel(), *cache, strokes, nullptr, 0);
    EXPECT_EQ(builder.titleKey(), "CODING_BOARD.NEW_BUTTON");
    std::vector<std::optional<db::CodingBoardObject>> results;
    std::vector<std::string> requests;
    WatcherMaster watchers;
    builder.finished.subscribe(watchers, [&](const std::optional<db::CodingBoardObject>& r) { results.push_back(r); });
    builder.panel().removeRequested.subscribe(watchers,
                                              [&](u32 key) { requests.push_back("remove " + std::to_string(key)); });
    builder.panel().duplicateRequested.subscribe(
        watchers, [&](u32 key) { requests.push_back("duplicate " + std::to_string(key)); });
    builder.panel().orderRequested.subscribe(watchers, [&](u32 key, bool toBottom) {
        requests.push_back("order " + std::to_string(key) + (toBottom ? " bottom" : " top"));
    });

    element<gui::EditBox>(builder.panel(), "eb_custom_text")->setText("Corner", true);
    settle();
    clickBuilder(builder, "but_duplicate");
    clickBuilder(builder, "but_remove");
    EXPECT_EQ(requests, (std::vector<std::string>{"duplicate 0", "remove 0"}));

    builder.accept();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->name, "Corner");
    EXPECT_EQ(results[0]->shape, CodingBoardShape::rectangle);
    EXPECT_EQ(results[0]->pointSize, 15u);

    builder.closedSignal.emit();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1]) << "a close through the window brings no button";
}

// The binding buttons open the entity selection popup of their kind, one at a time; a player
// chosen in it binds his team too; the panel takes its open popups with it when it goes.
TEST_F(CodingBoardButtonBuilderWindow, BindingButtonsOpenOneSelectionPopupEach) {
    Workspace& ws = *program->workspace();
    db::TeamData team;
    team.name = "Reds";
    ASSERT_TRUE(workspace::teamSave(ws, team));
    db::PlayerData player;
    player.name = "Nine";
    player.team_uuid = team.uuid;
    ASSERT_TRUE(workspace::playerSave(ws, player));

    db::CodingBoardObject record;
    auto builder = std::make_unique<CodingBoardButtonBuilder>(*program->categoryPanel(), *cache, strokes, &record, 3);
    CodingBoardObjectSettings& panel = builder->panel();
    int changes = 0;
    WatcherMaster listeners;
    panel.changed.subscribe(listeners, [&](u32 key) {
        EXPECT_EQ(key, 3u);
        ++changes;
    });
    using categories::coding_board::BindingKind;
    EXPECT_EQ(panel.selectionPopup(BindingKind::player), nullptr);
    click(panel, "but_player");
    SelectEntityPopup* first = panel.selectionPopup(BindingKind::player);
    ASSERT_NE(first, nullptr);
    click(panel, "but_tag");
    click(panel, "but_player");
    ASSERT_NE(panel.selectionPopup(BindingKind::player), nullptr);
    EXPECT_NE(panel.selectionPopup(BindingKind::tag), nullptr) << "popups of different kinds stay open together";

    panel.selectionPopup(BindingKind::player)->confirmOne(EntityId(*player.id));
    EXPECT_EQ(record.playerUuid, player.uuid);
    EXPECT_EQ(record.teamUuid, team.uuid) << "the player's team comes with him";
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(element<gui::Button>(panel, "but_team")->label().getText(), "Reds");
    ws.taskRunner()->poll();
    EXPECT_EQ(panel.selectionPopup(BindingKind::player), nullptr) << "closed at the runner's next turn";

    builder.reset();  // with the tag popup still open
    settle();
    ws.taskRunner()->poll();
}

// The icon's file picker writes the chosen file into the button's icon reference and announces it.
TEST_F(CodingBoardButtonBuilderWindow, IconPickerStoresThePathAndAnnouncesIt) {
    db::CodingBoardObject record;
    CodingBoardButtonBuilder builder(*program->categoryPanel(), *cache, strokes, &record, 4);
    CodingBoardObjectSettings& panel = builder.panel();
    int changes = 0;
    WatcherMaster listeners;
    panel.changed.subscribe(listeners, [&](u32) { ++changes; });
    gui::EditBox* path = nullptr;
    std::function<void(gui::Widget&)> find = [&](gui::Widget& widget) {
        if (auto* box = dynamic_cast<gui::EditBox*>(&widget)) path = box;
        for (const Shared<gui::Widget>& child : widget.children) find(*child);
    };
    find(*panel.element("browse_handler"));
    ASSERT_NE(path, nullptr);

    const std::string icon = std::string(program->workspace()->path()) + "/icons/shot.png";
    path->setText(icon);
    program->guiRoot()->setFocused(path);
    gui::Event enter = gui::Event::keyPress(58);
    program->guiRoot()->onEvent(enter);
    gui::runQueue(*program->guiRoot()->getPhysicalWindow()->eventQueue());
    settle();
    EXPECT_EQ(record.icon.absolutePath, icon);
    EXPECT_EQ(record.icon.relativePath, "icons/shot.png") << "relative to the workspace";
    EXPECT_EQ(changes, 1);
}

}  // namespace
