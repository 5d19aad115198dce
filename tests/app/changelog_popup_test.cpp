// The changelog popup: versions become group boxes with only the newest open, and without an
// update service the popup says it failed instead of loading forever.

#include <gtest/gtest.h>

#include "app/services/changelog_popup.h"
#include "app_test_support.h"
#include "gui/root.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"

namespace {

class ChangelogPopupTest : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        startProgram();
    }

    gui::Flow& shown(std::string_view text) {
        gui::Flow& flow = *gui::makeChild<gui::Flow>(*program->guiRoot());
        app::showChangelog(flow, text);
        settle();
        return flow;
    }
};

std::string textOf(const Shared<gui::Widget>& widget) {
    auto* text = dynamic_cast<gui::Text*>(widget.get());
    return text ? text->getText() : "<not a text>";
}

// The body texts inside a group box's content.
std::vector<std::string> bodyOf(gui::GroupBox& group) {
    std::vector<std::string> texts;
    for (const auto& child : group.getContent()->children) texts.push_back(textOf(child));
    return texts;
}

TEST_F(ChangelogPopupTest, VersionsBecomeGroupsWithOnlyTheFirstOpen) {
    gui::Flow& flow = shown("== 2.4.0 ==\nfirst\n\nsecond\n=== 2.3.1 = beta ===\nthird\n==2.0==\n");
    ASSERT_EQ(flow.children.size(), 4u);
    EXPECT_EQ(textOf(flow.children[0]), "");
    auto* newest = dynamic_cast<gui::GroupBox*>(flow.children[1].get());
    auto* older = dynamic_cast<gui::GroupBox*>(flow.children[2].get());
    auto* last = dynamic_cast<gui::GroupBox*>(flow.children[3].get());
    ASSERT_TRUE(newest && older && last);
    EXPECT_EQ(newest->title()->getText(), "2.4.0");
    EXPECT_FALSE(newest->isFolded());
    // Empty lines inside a section stay.
    EXPECT_EQ(bodyOf(*newest), std::vector<std::string>{"first\n\nsecond\n"});
    // An inner "=" goes; the spaces around it stay.
    EXPECT_EQ(older->title()->getText(), "2.3.1  beta");
    EXPECT_TRUE(older->isFolded());
    EXPECT_EQ(bodyOf(*older), std::vector<std::string>{"third\n"});
    // A changelog ending with a header leaves that group empty.
    EXPECT_TRUE(last->isFolded());
    EXPECT_TRUE(bodyOf(*last).empty());
}

TEST_F(ChangelogPopupTest, WithoutHeaderOneTextHoldsEveryLine) {
    gui::Flow& flow = shown("a\nb");
    ASSERT_EQ(flow.children.size(), 1u);
    EXPECT_EQ(textOf(flow.children[0]), "a\nb\n");
}

TEST_F(ChangelogPopupTest, TextBeforeTheFirstVersionComesFirst) {
    gui::Flow& flow = shown("intro\n= 1.0 =\nx\n");
    ASSERT_EQ(flow.children.size(), 2u);
    EXPECT_EQ(textOf(flow.children[0]), "intro\n");
}

TEST_F(ChangelogPopupTest, WithoutAnUpdateServiceThePopupShowsTheFailure) {
    auto popup = std::make_unique<app::PopupChangelog>(*program->guiRoot(), *program);
    settle();
    ASSERT_NE(popup->window(), nullptr);
    // Search the popup window for the failure text; LOADING is gone.
    bool failure = false;
    bool loading = false;
    std::function<void(gui::Widget&)> walk = [&](gui::Widget& widget) {
        if (auto* text = dynamic_cast<gui::Text*>(&widget)) {
            failure |= text->getText() == app::kChangelogFailure;
            loading |= text->translationKey() == "LOADING";
        }
        for (const auto& child : widget.children) walk(*child);
    };
    walk(*popup->window());
    EXPECT_TRUE(failure);
    EXPECT_FALSE(loading);
    popup.reset();
    settle();
}

}  // namespace
