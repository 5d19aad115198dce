// The name builder popup on a headless root: confirm and cancel, the preset stored when the
// handle goes, the custom text, the burn-out box, the group-directory choices, row toggles and
// moves in the preview, and the brackets box showing the stored flags.

#include <optional>

#include "cards/name_builder/name_builder_popup.h"
#include "cards/encoding/burnout_text.h"
#include "cards/encoding/render_window_test_support.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"

namespace {

class NameBuilderPopup : public render_test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        shipLayout("layouts/card/name_builder.xml");
        contracts.add(nameBuilderLayoutContract());
    }
    void TearDown() override {
        handle.reset();
        WindowFixture::TearDown();
    }

    NameBuilderRules actionsRules() {
        NameBuilderRules rules;
        rules.initForActions(*ws);
        return rules;
    }

    // Opens with a preview of the worked example's event and the running number 1.
    NameBuilderCard& open(NameBuilderRules rules, bool allowGroupDirs = true) {
        handle = std::make_unique<NameBuilderHandle>();
        handle->open(
            *root, *ws, {std::move(rules), allowGroupDirs},
            [this] {
                ++closed;
                handle.reset();
            },
            [](const NameBuilderRules& r) {
                NameBuilderEventTexts event;
                event.tagName = "Goal";
                event.startSeconds = 12.0;
                event.endSeconds = 20.0;
                event.playerNames = {"Player 7"};
                event.mediaName = "Match 1";
                return r.compose(event, true, 1);
            },
            [this](NameBuilderRules r) { confirmedRules.push_back(std::move(r)); });
        settle();
        return *handle->card();
    }

    NameBuilderRules stored(NameBuilderContext context) {
        NameBuilderRules rules;
        rules.context = context;
        rules.loadState(*ws, context);
        return rules;
    }

    std::vector<std::string> dropdownKeys(NameBuilderCard& card) {
        std::vector<std::string> keys;
        for (const auto& item : card.dropdownGroupDirs->items()) keys.push_back(item.key);
        return keys;
    }

    uniqptr<NameBuilderHandle> handle;
    int closed = 0;
    std::vector<NameBuilderRules> confirmedRules;
};

TEST_F(NameBuilderPopup, ConfirmHandsTheRulesThenClosesOnce) {
    NameBuilderCard& card = open(actionsRules());
    EXPECT_EQ(card.textPreview->getText(), "1 [Goal] \n[0:12 - 0:20] Player 7 [Match 1]");
    card.setTokenEnabled(0, false);
    card.butConfirm->click();
    drain();
    ASSERT_EQ(confirmedRules.size(), 1u);
    EXPECT_FALSE(confirmedRules[0].args[0].enabled);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(handle);
    const NameBuilderRules saved = stored(NameBuilderContext::actions);
    ASSERT_EQ(saved.args.size(), 10u);
    EXPECT_FALSE(saved.args[0].enabled) << "the handle's end stored the edits";
}

TEST_F(NameBuilderPopup, CancelAndTheTitleBarCloseStoreButNeverConfirm) {
    for (bool viaTitleBar : {false, true}) {
        closed = 0;
        NameBuilderCard& card = open(actionsRules());
        card.ebCustomText->setText("", true);
        drain();
        if (viaTitleBar) {
            auto window = std::dynamic_pointer_cast<gui::Window>(handle->window());
            ASSERT_TRUE(window && window->closeButton());
            window->closeButton()->click();
        } else {
            handle->card()->butCancel->click();
        }
        drain();
        EXPECT_TRUE(confirmedRules.empty());
        EXPECT_EQ(closed, 1) << viaTitleBar;
        EXPECT_FALSE(handle);
        NameBuilderRules saved = stored(NameBuilderContext::actions);
        auto custom = std::find_if(saved.args.begin(), saved.args.end(),
                                   [](const auto& t) { return t.name == "__custom_text__"; });
        ASSERT_NE(custom, saved.args.end());
        EXPECT_EQ(custom->custom, " ") << "an emptied box stores one space";
    }
}

TEST_F(NameBuilderPopup, RowsPreviewAndTheDropdownFollowTheEdits) {
    NameBuilderRules rules = actionsRules();
    rules.group_dirs_by = GroupDirsBy::tags;
    NameBuilderCard& card = open(rules);
    EXPECT_EQ(dropdownKeys(card), (std::vector<std::string>{"none", "tags", "players", "teams", "labels"}));
    EXPECT_EQ(card.dropdownGroupDirs->getSelectedKey(), "tags");
    EXPECT_FALSE(host.settings.name_builder_burnout_enabled) << "building the card runs no callback";

    // A toggle keeps the rows, a move rebuilds them.
    const Shared<gui::CheckBox> firstCheck = card.rowChecks[0];
    firstCheck->setState(false, true);
    drain();
    EXPECT_EQ(card.rowChecks[0], firstCheck);
    EXPECT_EQ(card.textPreview->getText(), "[Goal] \n[0:12 - 0:20] Player 7 [Match 1]");
    card.moveToken(1, 3);
    EXPECT_NE(card.rowChecks[0], firstCheck);
    EXPECT_EQ(card.textPreview->getText(), "[0:12 - 0:20] [Goal] Player 7 [Match 1]");

    card.setGroupDirsBy("sideways");
    EXPECT_EQ(card.rules().group_dirs_by, GroupDirsBy::tags);
    card.setGroupDirsBy("players");
    EXPECT_EQ(card.rules().group_dirs_by, GroupDirsBy::players);

    handle.reset();
    NameBuilderCard& reduced = open(rules, false);
    EXPECT_EQ(dropdownKeys(reduced), (std::vector<std::string>{"none"}));
    EXPECT_EQ(reduced.rules().group_dirs_by, GroupDirsBy::tags) << "the rule set's choice stays";
}

// Each row's check box, icon and label stand in columns of their own: no icon over the first
// letters of its label, the labels line up, and all three share the row's middle.
TEST_F(NameBuilderPopup, IconsAndLabelsHaveTheirOwnColumns) {
    NameBuilderCard& card = open(actionsRules());
    ASSERT_FALSE(card.flowList->children.empty());
    std::optional<float> labelLeft;
    for (const Shared<gui::Widget>& row : card.flowList->children) {
        ASSERT_GE(row->children.size(), 3u);
        const gui::Widget& check = *row->children[0];
        const gui::Widget& icon = *row->children[1];
        auto* label = dynamic_cast<gui::Text*>(row->children[2].get());
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->getText());
        EXPECT_LE(check.cachedPosition.x + check.dimensions.x, icon.cachedPosition.x);
        EXPECT_GE(label->cachedPosition.x, icon.cachedPosition.x + icon.dimensions.x + 4.0f) << "a gap after the icon";
        if (!labelLeft) labelLeft = label->cachedPosition.x;
        EXPECT_FLOAT_EQ(label->cachedPosition.x, *labelLeft) << "the labels line up";
        const float iconMiddle = icon.cachedPosition.y + icon.dimensions.y / 2;
        const float labelMiddle = label->cachedPosition.y + label->dimensions.y / 2;
        EXPECT_NEAR(labelMiddle, iconMiddle, 1.5f);
        EXPECT_GT(label->dimensions.y, 0.0f);
    }
}

TEST_F(NameBuilderPopup, TheBurnoutBoxOpensTheStylePopupAndTheSetting) {
    NameBuilderCard& card = open(actionsRules());
    card.cbBurnoutText->setState(true, true);
    drain();
    EXPECT_TRUE(host.settings.name_builder_burnout_enabled);
    EXPECT_TRUE(card.rules().burnout_text_enabled);
    ASSERT_TRUE(card.burnoutText());
    EXPECT_TRUE(card.burnoutText()->isOpen());
    card.cbBurnoutText->setState(false, true);
    drain();
    EXPECT_FALSE(host.settings.name_builder_burnout_enabled);
    EXPECT_TRUE(card.burnoutText()->isOpen()) << "unchecking leaves it open";
}

TEST_F(NameBuilderPopup, TheBracketsBoxShowsTheStoredFlags) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, bool>> disabledBrackets;  // token, still enabled
        bool checked;
    };
    const Case cases[] = {
        {"no token refuses brackets", {}, true},
        {"an enabled token refuses them", {{"tag_name", true}}, false},
        {"only a disabled token refuses them", {{"tag_name", false}}, true},
    };
    for (const Case& c : cases) {
        NameBuilderRules rules = actionsRules();
        for (const auto& [name, enabled] : c.disabledBrackets)
            for (auto& t : rules.args)
                if (t.name == name) {
                    t.brackets_disabled = true;
                    t.enabled = enabled;
                }
        NameBuilderCard& card = open(rules);
        EXPECT_EQ(card.cbBrackets->getState(), c.checked) << c.what;
        handle.reset();
    }
    // Each card above stored its rule set on going; start again from every token enabled.
    NameBuilderRules all = actionsRules();
    for (auto& t : all.args) {
        t.enabled = true;
        t.brackets_disabled = false;
    }
    NameBuilderCard& card = open(all);
    card.cbBrackets->setState(false, true);
    drain();
    for (const auto& t : card.rules().args) EXPECT_TRUE(t.brackets_disabled) << t.name;
    EXPECT_EQ(card.textPreview->getText(), "1 Goal \n0:12 - 0:20 Player 7 Match 1");
}

}  // namespace
