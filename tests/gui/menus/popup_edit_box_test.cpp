// The text popup headless: the limit in code points, submission after the popup has closed,
// cancellation by an empty text, CANCEL and Escape, allowEmpty, and masked text.

#include <string>
#include <vector>

#include "gui/dialogs/popup_edit_box.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "menu_test_support.h"

namespace {

using dialogs::PopupEditBox;

constexpr u8 KeyReturn = 58;
constexpr u8 KeyBackspace = 26;

class PopupEditBoxTest : public gui_test::MenuFixture {
protected:
    void openPopup(PopupEditBox::Params params) {
        params.onCancel = [this] { log.push_back("cancel"); };
        popup = std::make_unique<PopupEditBox>(*root, std::move(params));
        popup->onDone = [this] {
            log.push_back("done");
            popup.reset();
        };
        popup->setOnSubmit(card, [this](std::string_view text) { log.push_back("submit:" + std::string(text)); });
        settle();
    }

    std::string okLabel() { return popup->okButton()->label().getText(); }

    WatcherMaster card;
    std::unique_ptr<PopupEditBox> popup;
    std::vector<std::string> log;
};

TEST_F(PopupEditBoxTest, TheLimitCountsCodePointsNotBytes) {
    struct Case {
        std::string text;
        bool tooLong;
    };
    const std::string euro = "\xE2\x82\xAC";
    std::string euros;
    for (int i = 0; i < 49; ++i) euros += euro;
    const Case cases[] = {
        {std::string(49, 'a'), false},
        {std::string(50, 'a'), true},
        {euros, false},
        {euros + "\xC3\xA9", true},
    };
    for (const Case& c : cases) {
        openPopup({.maxLength = 50, .title = "NAME", .text = c.text});
        EXPECT_EQ(popup->isTooLong(), c.tooLong) << c.text;
        EXPECT_EQ(popup->okButton()->isEnabled(), !c.tooLong);
        EXPECT_EQ(okLabel(), c.tooLong ? "TOO_LONG_NAME" : "OK");
        popup.reset();
    }
    EXPECT_EQ(dialogs::countCodePoints("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 4u);
}

TEST_F(PopupEditBoxTest, DeletingBelowTheLimitReenablesOkAtOnceAndEnterSubmitsAfterClosing) {
    openPopup({.maxLength = 5, .title = "NAME", .text = "abcd"});
    type("e");
    EXPECT_EQ(okLabel(), "TOO_LONG_NAME");
    key(KeyReturn);
    runPosted();
    EXPECT_TRUE(log.empty()) << "a too-long text is not submitted";
    ASSERT_TRUE(popup);
    key(KeyBackspace);
    EXPECT_EQ(okLabel(), "OK");
    EXPECT_TRUE(popup->okButton()->isEnabled());
    key(KeyReturn);
    for (int i = 0; i < 3; ++i) runPosted();
    EXPECT_EQ(log, (std::vector<std::string>{"done", "submit:abcd"}));
}

TEST_F(PopupEditBoxTest, AnEmptyTextCancelsUnlessEmptyIsAllowed) {
    openPopup({.maxLength = 10, .title = "NAME"});
    key(KeyReturn);
    for (int i = 0; i < 3; ++i) runPosted();
    EXPECT_EQ(log, (std::vector<std::string>{"cancel", "done"}));

    log.clear();
    openPopup({.maxLength = 10, .title = "NAME", .text = "kept", .allowEmpty = true});
    clickAt(centreOf(*popup->cancelButton()));
    for (int i = 0; i < 3; ++i) runPosted();
    EXPECT_EQ(log, (std::vector<std::string>{"done", "submit:"}));
}

TEST_F(PopupEditBoxTest, EscapeCancelsAndTheWindowGoesWithThePopup) {
    openPopup({.maxLength = 10, .title = "NAME", .text = "x"});
    ASSERT_NE(popup->window(), nullptr);
    key(gui::KeyEscape);
    for (int i = 0; i < 3; ++i) runPosted();
    EXPECT_EQ(log, (std::vector<std::string>{"cancel", "done"}));
    for (const Shared<gui::Widget>& child : root->children)
        EXPECT_NE(child->getType(), gui::WidgetType::Window);
}

TEST_F(PopupEditBoxTest, AMaskedTextIsSubmittedInClear) {
    openPopup({.maxLength = 50, .title = "PASSWORD", .password = true});
    type("s3cret");
    clickAt(centreOf(*popup->okButton()));
    for (int i = 0; i < 3; ++i) runPosted();
    EXPECT_EQ(log, (std::vector<std::string>{"done", "submit:s3cret"}));
}

TEST_F(PopupEditBoxTest, ABoundSubmissionIsDroppedWhenItsOwnerIsGone) {
    openPopup({.maxLength = 50, .title = "NAME", .text = "name"});
    {
        WatcherMaster gone;
        popup->setOnSubmit(gone, [this](std::string_view) { log.push_back("late"); });
    }
    key(KeyReturn);
    for (int i = 0; i < 3; ++i) runPosted();
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

TEST_F(PopupEditBoxTest, WithoutATitleThereIsNoTitleBar) {
    openPopup({.maxLength = 50});
    EXPECT_FALSE(popup->window()->hasTitleBar());
    popup.reset();
    openPopup({.maxLength = 50, .title = "NAME"});
    EXPECT_TRUE(popup->window()->hasTitleBar());
}

}  // namespace
